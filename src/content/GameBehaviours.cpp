#include "content/GameBehaviours.h"

#include "player/PlayerController.h"
#include "state/RoomExitScript.h"
#include "state/RoomScript.h"
#include "ui/AspectRationScript.h"

namespace orv {

void registerGameBehaviours(BehaviourRegistry& registry) {
  registry.add<PlayerController>();
  registry.add<RoomScript>();
  registry.add<RoomExitScript>();
  registry.add<AspectRationScript>();
}

const BehaviourRegistry& gameBehaviours() {
  static const BehaviourRegistry registry = [] {
    BehaviourRegistry r;
    registerGameBehaviours(r);
    return r;
  }();
  return registry;
}

}  // namespace orv
