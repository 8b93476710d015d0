#pragma once
// One side trigger of a rock (left or right). It blocks the rock against a neighbouring rock's
// side or an elevator bar, lets a prince standing on the ground push it, and holds it still, put
// back where it was, while a prince in the air touches it.

#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace orv {

template <class T>
class BehaviourDescription;
class RockScript;

class BoxRLColliderScript : public Behaviour {
 public:
  /// This trigger is the rock's right side; the left one sets it false.
  bool IsRightCollider = true;
  /// The rock's position in the last physics step before a prince in the air touched this side.
  Vec3 prevposition;

  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter2D(BoxCollider2D& other) override;
  void OnTriggerStay2D(BoxCollider2D& other) override;
  void OnTriggerExit2D(BoxCollider2D& other) override;
  static void describe(BehaviourDescription<BoxRLColliderScript>& d);
  /// What the content check refuses: what would silently break this behaviour in its room.
  static std::vector<std::string> CheckContent(const BoxRLColliderScript& s);

 private:
  friend class BoxRLColliderScriptProbe;
  void Blocking(const GameObject& other) const;
  void PushPermission(const GameObject& other) const;
  GameObject* rock() const;

  Ref<RockScript> RockMainScript;
  bool touchedwhileflying = false;
};

}  // namespace orv
