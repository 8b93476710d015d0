#pragma once
// A knight's walk: to and fro at a fixed pace, turning when its front trigger touches something
// (other knights and what is tagged "DontTouch" aside). A red knight standing higher than the
// prince walks through hidden walls, so that it comes down to him. A dying knight shows its death
// and, on its 60th dying step, the 100 coins it brings.

#include <string>
#include <vector>

#include "platform/media/Animator.h"
#include "platform/scene/Behaviour.h"

namespace orv {

template <class T>
class BehaviourDescription;
class KnightMainScript;

class KnightMovementScript : public Behaviour {
 public:
  /// Walking to the right (+x); false: to the left.
  bool walkRight = false;

  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter2D(BoxCollider2D& other) override;
  /// Puts the front trigger and the walking flags on the side the knight walks to.
  void updatedirection();
  /// Turns the knight around.
  void OnTriggerCode();
  static void describe(BehaviourDescription<KnightMovementScript>& d);
  /// What the content check refuses: what would silently keep this behaviour from working.
  static std::vector<std::string> CheckContent(const KnightMovementScript& self);

 private:
  void Walk();
  void DyingStep();

  Ref<Animator> ani;
  Vec3 move{0.009f, 0.0f, 0.0f};
  Ref<GameObject> Player;
  bool GetDown = false;
  int ShowScoreCounter = 60;
  Ref<KnightMainScript> MainScript;

  friend class KnightProbe;  // lets tests read the private state
};

}  // namespace orv
