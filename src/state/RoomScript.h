#pragma once
// The start of a room: the world freezes, objects already destroyed or collected in this room are
// removed, and the player is placed at the entry position.

#include "platform/scene/Behaviour.h"

namespace orv {

template <class T>
class BehaviourDescription;

class RoomScript : public Behaviour {
 public:
  Ref<GameObject> PlayerObject;

  void Start() override;
  /// Destroys every object of this room that the record of destroyed objects names.
  void DeleteObjectsAlreadyDestroyed();
  static void describe(BehaviourDescription<RoomScript>& d);
};

}  // namespace orv
