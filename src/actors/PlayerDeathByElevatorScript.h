#pragma once
// The prince's elevator crush trigger, deep inside him: an elevator's edge, a rock or any untagged
// collider reaching it squeezes him to death, on the ground or in the air.

#include "platform/scene/Behaviour.h"

namespace orv {

template <class T>
class BehaviourDescription;

class PlayerDeathByElevatorScript : public Behaviour {
 public:
  void OnTriggerStay2D(BoxCollider2D& other) override;
  static void describe(BehaviourDescription<PlayerDeathByElevatorScript>& d);
};

}  // namespace orv
