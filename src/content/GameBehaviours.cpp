/*
 * Lists the behaviour classes that content files can attach by name. registerGameBehaviours adds
 * them to a registry it is given, and gameBehaviours uses it to fill one shared, read-only
 * registry on first use. ContentLibrary's one-argument constructor copies that registry, and
 * PrefabLibrary then looks up component types in the copy.
 */
#include "content/GameBehaviours.h"

#include "actors/BrotherScript.h"
#include "actors/DiamondScript.h"
#include "actors/DoorScript.h"
#include "actors/KeyScript.h"
#include "actors/KeysCounterScript.h"
#include "actors/KnightDeathScript.h"
#include "actors/KnightKillScript.h"
#include "actors/KnightMainScript.h"
#include "actors/KnightMovementScript.h"
#include "actors/MapScript.h"
#include "actors/OxygenScript.h"
#include "actors/PlayerDeathByElevatorScript.h"
#include "actors/PlayerDeathByGuardsScript.h"
#include "actors/PlayerDeathByRocksScript.h"
#include "actors/PlayerDeathByWater.h"
#include "actors/PowerScript.h"
#include "actors/ScoreScript.h"
#include "actors/WaterSoundScript.h"
#include "player/PlayerController.h"
#include "state/RoomExitScript.h"
#include "state/RoomScript.h"
#include "ui/AspectRationScript.h"
#include "ui/MenuScript.h"
#include "ui/HowToPlayScript.h"
#include "ui/MenuButtons.h"
#include "ui/SceneScript.h"
#include "world/BoxRLColliderScript.h"
#include "world/ElectricScript.h"
#include "world/ElevatorRoomScript.h"
#include "world/ElevatorScript.h"
#include "world/FlameScript.h"
#include "world/PlantScript.h"
#include "world/RockElectricBC.h"
#include "world/RockScript.h"
#include "world/SawScript.h"
#include "world/TMScript.h"
#include "world/WreckRockScript.h"

namespace orv {

// A class missing here is refused by PrefabLibrary::readComponent as an unknown component, even
// when its code is part of the program. A new entry also needs its header included above, because
// add is given the complete class. Callers with a registry of their own can fill it here and then
// add more.
void registerGameBehaviours(BehaviourRegistry& registry) {
  registry.add<PlayerController>();
  registry.add<RoomScript>();
  registry.add<RoomExitScript>();
  registry.add<AspectRationScript>();
  registry.add<DiamondScript>();
  registry.add<KeyScript>();
  registry.add<MapScript>();
  registry.add<BrotherScript>();
  registry.add<DoorScript>();
  registry.add<ScoreScript>();
  registry.add<KeysCounterScript>();
  registry.add<SawScript>();
  registry.add<FlameScript>();
  registry.add<ElectricScript>();
  registry.add<PlantScript>();
  registry.add<TMScript>();
  registry.add<RockScript>();
  registry.add<BoxRLColliderScript>();
  registry.add<RockElectricBC>();
  registry.add<WreckRockScript>();
  registry.add<ElevatorScript>();
  registry.add<ElevatorRoomScript>();
  registry.add<PlayerDeathByGuardsScript>();
  registry.add<PlayerDeathByRocksScript>();
  registry.add<PlayerDeathByElevatorScript>();
  registry.add<PlayerDeathByWater>();
  registry.add<OxygenScript>();
  registry.add<WaterSoundScript>();
  registry.add<PowerScript>();
  registry.add<KnightMainScript>();
  registry.add<KnightMovementScript>();
  registry.add<KnightDeathScript>();
  registry.add<KnightKillScript>();
  registry.add<MenuScript>();
  registry.add<SceneScript>();
  registry.add<MenuButtons>();
  registry.add<HowToPlayScript>();
}

const BehaviourRegistry& gameBehaviours() {
  // A local static is initialised on the first call, and the language guarantees that this happens
  // once even when threads call together. The registry is filled as a local and then returned, so
  // the shared one can be const and no caller sees it half filled.
  static const BehaviourRegistry registry = [] {
    BehaviourRegistry r;
    registerGameBehaviours(r);
    return r;
  }();
  return registry;
}

}  // namespace orv
