#pragma once
// The room a saved game goes on in must be there: a hand-edited or damaged save may name one that
// is not, and the player is then told so and starts in the first room instead, keeping the rest
// of the progress.

#include <string>

namespace orv {

class Engine;

/// When `CurrentRoom` names no scene of the engine: sets `errormsg` to say so, logs it, and puts
/// `CurrentRoom` and `CurrentPlayerPosition` to a new game's. Returns whether it had to.
bool MendMissingSavedRoom(const Engine& engine);

}  // namespace orv
