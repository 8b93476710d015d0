#pragma once
// The prince's brother, at the end of the castle: touching him shows the congratulation and holds
// the world still while the prince stays with him.

#include "platform/scene/Behaviour.h"

namespace orv {

template <class T>
class BehaviourDescription;

class BrotherScript : public Behaviour {
 public:
  void Start() override;
  void OnTriggerStay2D(BoxCollider2D& other) override;
  static void describe(BehaviourDescription<BrotherScript>& d);

 private:
  Ref<GameObject> Congratulations;
};

}  // namespace orv
