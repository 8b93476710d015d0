#pragma once
// Every behaviour of the game that prefab and room data may attach, with its public fields.

#include "content/BehaviourRegistry.h"

namespace orv {

/// Registers every game behaviour. A new behaviour is added here, in one place.
void registerGameBehaviours(BehaviourRegistry& registry);

}  // namespace orv
