#pragma once
// Every behaviour of the game that prefab and room data may attach. Each behaviour describes its
// name, public fields and handlers itself (its static `describe`); this is the one list of them.

#include "content/BehaviourRegistry.h"

namespace orv {

/// Registers every game behaviour. A new behaviour is one line here: `registry.add<DoorScript>();`.
void registerGameBehaviours(BehaviourRegistry& registry);

/// The game's behaviours, registered once for the whole program.
const BehaviourRegistry& gameBehaviours();

}  // namespace orv
