#include "content/GameBehaviours.h"

#include "player/PlayerController.h"
#include "state/RoomExitScript.h"
#include "state/RoomScript.h"
#include "ui/AspectRationScript.h"

namespace orv {

void registerGameBehaviours(BehaviourRegistry& registry) {
  registry.add<PlayerController>("PlayerController")
      .field("AllowJump", &PlayerController::AllowJump)
      .field("IsDying", &PlayerController::IsDying);
  registry.add<RoomScript>("RoomScript");
  registry.add<RoomExitScript>("RoomExitScript")
      .field("RoomToLoad", &RoomExitScript::RoomToLoad)
      .field("PlayerPosition", &RoomExitScript::PlayerPosition)
      .field("AllowJump", &RoomExitScript::AllowJump)
      .field("saveprogress", &RoomExitScript::saveprogress);
  registry.add<AspectRationScript>("AspectRationScript").field("targetAspect", &AspectRationScript::targetAspect);
}

}  // namespace orv
