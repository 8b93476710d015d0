#pragma once
// An exit: the player entering its trigger goes on to another room, which is marked visited, and
// the progress is saved when the exit says so.

#include <string>

#include "platform/scene/Behaviour.h"

namespace orv {

template <class T>
class BehaviourDescription;

class RoomExitScript : public Behaviour {
 public:
  std::string RoomToLoad;
  Vec3 PlayerPosition;
  /// The exit works while the player is in the air; otherwise only while he stands.
  bool AllowJump = true;
  bool saveprogress = true;

  void OnTriggerEnter2D(BoxCollider2D& other) override;
  static void describe(BehaviourDescription<RoomExitScript>& d);
};

}  // namespace orv
