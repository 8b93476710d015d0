#pragma once
// A door of one of the six key colours. The prince standing against it with a key of its colour
// uses the key up and the door opens for good (and its other side, when it is seen from two
// rooms). Without a key it tells him whether his coins would buy one in the key shop.

#include <string>

#include "platform/scene/Behaviour.h"

namespace orv {

struct KeyColour;

template <class T>
class BehaviourDescription;

class DoorScript : public Behaviour {
 public:
  /// The room (three digits) that holds the door's other side.
  std::string doorbackRoomName;
  /// The object name of the door's other side in that room.
  std::string doorback;
  /// The door has another side that must be recorded as open too.
  bool doorhasBack = false;
  /// The door guards treasure only: the way on does not pass it, so its key may be one the shop
  /// sells. The door itself does not read it; the world check does (src/content/WorldCheck.h).
  bool offTheWay = false;

  void Start() override;
  void Update() override;
  void OnTriggerStay2D(BoxCollider2D& other) override;
  void OnTriggerExit2D(BoxCollider2D& other) override;
  static void describe(BehaviourDescription<DoorScript>& d);

 private:
  void ShowNoKeyMessage(int keyprice);
  void PlaySound();
  void Open();

  bool opendoor = false;
  int DestroyTimer = 30;
  bool StartDestroy = false;
  Ref<GameObject> DoorMessage1;
  Ref<GameObject> DoorMessage2;
  // The colour the door's tag names, taken on start; none for a tag of no door colour.
  const KeyColour* colour = nullptr;
};

}  // namespace orv
