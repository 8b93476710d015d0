#pragma once
// A rock's bottom trigger. The rock stops sinking while it rests on an electric barrier's floor or
// on a kill area, learns when it stands on a treadmill, and, on an elevator box, turns its
// sideways movement inside a zone into the rise and fall of the elevator rooms.

#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "state/Held.h"

namespace orv {

template <class T>
class BehaviourDescription;
class RockScript;
class Rigidbody2D;

/// The rock stands inside the zone: strictly between the four bounds.
bool InsideZone(Vec3 rock, float top, float buttom, float left, float right);

class RockElectricBC : public Behaviour {
 public:
  /// The rock drives every elevator room.
  bool IsElevatorBox = false;
  float EffectHightTop = 0.0f;
  float EffectHightButtom = 0.0f;
  float EffectLeftPoint = 0.0f;
  float EffectRightPoint = 0.0f;

  void Start() override;
  void FixedUpdate() override;
  void OnTriggerStay2D(BoxCollider2D& other) override;
  void OnTriggerExit2D(BoxCollider2D& other) override;
  static void describe(BehaviourDescription<RockElectricBC>& d);
  /// What the content check refuses: what would silently break this behaviour in its room.
  static std::vector<std::string> CheckContent(const RockElectricBC& b);

 private:
  friend class RockElectricBCProbe;
  static constexpr float kNotMeasured = -5000.0f;
  Rigidbody2D* body() const;
  Vec3 rockPosition() const;

  std::vector<Ref<GameObject>> ElevatorRoom;
  Ref<RockScript> RockMainScript;
  float prevx = kNotMeasured;
  mutable Held<Rigidbody2D*> heldBody;  // looked up every step; found again when the scene changes
};

}  // namespace orv
