#pragma once
// The map: the prince touching it makes it vanish, and 20 frames later it counts as his. The map
// button then appears and the maps of the rooms open from it.

#include "platform/scene/Behaviour.h"

namespace orv {

template <class T>
class BehaviourDescription;

class MapScript : public Behaviour {
 public:
  void Update() override;
  void OnTriggerEnter2D(BoxCollider2D& other) override;
  static void describe(BehaviourDescription<MapScript>& d);

 private:
  int destroyCounter = 20;
  bool startDestroy = false;
  bool played = false;
};

}  // namespace orv
