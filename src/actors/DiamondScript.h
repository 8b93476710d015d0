#pragma once
// A diamond: the prince touching it adds its kind's worth to the score, and it sparkles away. It
// stays taken on later visits, except in the first room, whose diamond is there to learn from.

#include "platform/media/Animator.h"
#include "platform/scene/Behaviour.h"

namespace orv {

template <class T>
class BehaviourDescription;

class DiamondScript : public Behaviour {
 public:
  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(BoxCollider2D& other) override;
  static void describe(BehaviourDescription<DiamondScript>& d);

  /// What a diamond of that tag adds to the score; 0 for a tag that is no diamond kind.
  static int ScoreOf(const std::string& tag);

 private:
  void PlaySound();

  Ref<Animator> ani;
  int DestroyTimer = 60;
  bool StartDestroy = false;
};

}  // namespace orv
