#pragma once
// The trigger of a wreckable rock: whatever touches it, but for a few kinds of object, breaks the
// rock, which plays its wreck animation and sound and is gone 50 frames later. Its elevator-box
// variant is never destroyed and drives the room object named "ElevatorRoom" instead.

#include <memory>
#include <string>
#include <vector>

#include "platform/media/Audio.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace orv {

template <class T>
class BehaviourDescription;
class Animator;
class AudioSource;

class WreckRockScript : public Behaviour {
 public:
  /// The rock drives the object named "ElevatorRoom" and is never destroyed.
  bool IsElevatorBox = false;
  float EffectHightTop = 0.0f;
  float EffectHightButtom = 0.0f;
  float EffectLeftPoint = 0.0f;
  float EffectRightPoint = 0.0f;

  void Start() override;
  void Update() override;
  void OnTriggerStay2D(BoxCollider2D& other) override;
  static void describe(BehaviourDescription<WreckRockScript>& d);
  /// What the content check refuses: what would silently break this behaviour in its room.
  static std::vector<std::string> CheckContent(const WreckRockScript& w);

  /// Tags that never wreck a rock: hidden walls, electric floors, exits, kill areas, the rock's own
  /// bottom trigger and knights' parts.
  static bool IgnoresTag(const std::string& tag);

 private:
  friend class WreckRockScriptProbe;
  void ElevatorBox();
  void WreckCountdown();
  Vec3 rockPosition() const;
  AudioSource* source() const;

  bool WreckRock = false;
  int WreckRockTimer = 50;
  Ref<Animator> ani;
  Ref<GameObject> ElevatorRoom;
  float prevx = 0.0f;
  bool played = false;
  std::shared_ptr<const AudioClip> Wrecked;
};

}  // namespace orv
