/*
 * Looks the saved room up among the engine's scenes and, when it is missing, takes room and
 * position together from a fresh GameData.
 */
#include "state/SavedRoom.h"

#include "platform/scene/Engine.h"
#include "platform/support/Log.h"
#include "state/Statics.h"

namespace orv {

bool MendMissingSavedRoom(const Engine& engine) {
  if (engine.sceneExists(Statics.CurrentRoom)) return false;
  const GameData newGame;
  // Built before CurrentRoom is overwritten below, while it still holds the missing name.
  Statics.errormsg = "The saved game is in a room \"" + Statics.CurrentRoom + "\" that does not exist; starting in room " +
                     newGame.CurrentRoom + ".";
  logMessage(Statics.errormsg);
  Statics.CurrentRoom = newGame.CurrentRoom;
  Statics.CurrentPlayerPosition = newGame.CurrentPlayerPosition;
  return true;
}

}  // namespace orv
