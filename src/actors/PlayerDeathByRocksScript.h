#pragma once
// The prince's rock crush trigger, on the top of his head: a rock on it while he stands on the
// ground kills him. A rock touching it while he is in the air does not.

#include "platform/scene/Behaviour.h"

namespace orv {

template <class T>
class BehaviourDescription;

class PlayerDeathByRocksScript : public Behaviour {
 public:
  void OnTriggerStay2D(BoxCollider2D& other) override;
  static void describe(BehaviourDescription<PlayerDeathByRocksScript>& d);
};

}  // namespace orv
