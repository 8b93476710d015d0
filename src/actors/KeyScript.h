#pragma once
// A key: the prince touching it takes it. It adds a little to the score and one to the key count
// of its colour, which a door of that colour uses up, and it never comes back, not even in the
// first room.

#include "platform/media/Animator.h"
#include "platform/scene/Behaviour.h"

namespace orv {

template <class T>
class BehaviourDescription;

class KeyScript : public Behaviour {
 public:
  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(BoxCollider2D& other) override;
  static void describe(BehaviourDescription<KeyScript>& d);

 private:
  void PlaySound();

  Ref<Animator> ani;
  int DestroyTimer = 60;
  bool StartDestroy = false;
};

}  // namespace orv
