/*
 * Looks after all objects tagged as elevator rooms, not just the one it sits on. Each frame it
 * limits their heights, compares them with those of the frame before, and sets the wheels and the
 * sound by the difference. Apart from the limits it moves no room: RockElectricBC does that, and
 * reads Inverse from here. ElevatorRoom and prevY are filled together in Start and share their
 * indexes.
 */
#include "world/ElevatorRoomScript.h"

#include <cmath>

#include "content/BehaviourRegistry.h"
#include "platform/media/Animator.h"
#include "platform/media/AudioSource.h"
#include "platform/scene/Scene.h"
#include "state/Sounds.h"

namespace orv {

void ElevatorRoomScript::describe(BehaviourDescription<ElevatorRoomScript>& d) {
  d.name("ElevatorRoomScript")
      .field("Top", &ElevatorRoomScript::Top, "the highest height of every elevator room")
      .field("Buttom", &ElevatorRoomScript::Buttom, "the lowest height of every elevator room")
      .field("Inverse", &ElevatorRoomScript::Inverse, "this room goes the other way when a rock drives the rooms")
      .check(&ElevatorRoomScript::CheckContent);
}

std::vector<std::string> ElevatorRoomScript::CheckContent(const ElevatorRoomScript& r) {
  std::vector<std::string> problems;
  if (!r.gameObject().compareTag("ElevatorRoom"))
    problems.push_back("an elevator room must be tagged \"ElevatorRoom\" to be among the rooms");
  // Equal limits pass. The negated test also reports a NaN limit, which a plain Buttom > Top would
  // let through.
  if (!(r.Buttom <= r.Top)) problems.push_back("Top must not be below Buttom");
  return problems;
}

void ElevatorRoomScript::Start() {
  for (GameObject* wheel : scene().findAllWithTag("BlueWheel")) BlueWheels.push_back(wheel->ref());
  for (GameObject* room : scene().findAllWithTag("ElevatorRoom")) {
    ElevatorRoom.push_back(room->ref());
    prevY.push_back(room->position().y);
  }
}

void ElevatorRoomScript::Update() {
  for (std::size_t i = 0; i < ElevatorRoom.size(); ++i) {
    GameObject* room = ElevatorRoom[i].get();
    if (!room) continue;
    const float height = Clamp(*room);
    // Both heights are taken after clamping, so a room pushed against its limit counts as still:
    // with Top at 5, a push to 5.2 is put back to 5 and the difference is 0.
    const bool moving = std::fabs(prevY[i] - height) > 0.005f;
    Wheels(moving);
    if (moving) StartWhileWorldMoves(sound.get(scene(), [this] { return gameObject().getComponent<AudioSource>(); }));
    prevY[i] = height;
  }
}

float ElevatorRoomScript::Clamp(GameObject& room) const {
  // The room's place is measured again only after it was moved.
  Vec3 p = room.position();
  if (p.y > Top) {
    // Keeps x, but sets z to 0, as the lower limit does.
    room.setPosition({p.x, Top, 0.0f});
    p = room.position();
  }
  if (p.y < Buttom) {
    room.setPosition({p.x, Buttom, 0.0f});
    p = room.position();
  }
  return p.y;
}

void ElevatorRoomScript::Wheels(bool turning) const {
  // Wheels that are gone or have no animator are left out when the list is built, so the loop
  // below needs no null test.
  const std::vector<Animator*>& animators = wheelAnimators.get(scene(), [this] {
    std::vector<Animator*> found;
    for (const Ref<GameObject>& wheel : BlueWheels)
      if (wheel)
        if (Animator* a = wheel->getComponent<Animator>()) found.push_back(a);
    return found;
  });
  for (Animator* a : animators) a->setEnabled(turning);
}

}  // namespace orv
