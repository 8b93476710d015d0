/*
 * Prepares an engine for a run and, separately, checks content without one. setUpGame attaches the
 * library, settles the first scene from the options or the saved game, and puts a named room's
 * start into Statics before it asks for the scene. checkContent gathers the problems of both
 * checks before it prints them.
 */
#include "app/GameSetup.h"

#include <ostream>

#include "content/WorldCheck.h"
#include "state/RoomNumber.h"
#include "state/SaveLoad.h"
#include "state/SavedRoom.h"
#include "state/Statics.h"

namespace orv {

std::unique_ptr<ContentLibrary> setUpGame(Engine& engine, const RunOptions& options, std::string& error) {
  engine.setScreen(options.screen);
  auto content = std::make_unique<ContentLibrary>(options.assetsDir);
  content->attach(engine);
  std::string first = options.scene;
  if (first.empty() && !options.continueSaved && engine.sceneExists("MainMenu")) first = "MainMenu";
  // The name is still empty here when the run continues a save or the content has no MainMenu. The
  // saved room then decides, so it is loaded and mended before CurrentRoom is read.
  if (first != "MainMenu") {
    SaveLoad::Load();
    if (first.empty()) {
      MendMissingSavedRoom(engine);
      first = Statics.CurrentRoom;
    }
  }
  if (!engine.sceneExists(first)) {
    error = "there is no scene \"" + first + "\" in " + options.assetsDir;
    return nullptr;
  }
  // Comes after the load, so that a room named in the options replaces the saved one.
  if (!options.scene.empty() && first != "MainMenu") {
    // A scene started by name is entered where its map puts the prince, else where the game would.
    if (isRoomName(first)) Statics.CurrentRoom = first;
    try {
      if (const auto start = content->playerStart(first)) Statics.CurrentPlayerPosition = *start;
    } catch (const std::exception&) {
      // The room's own build reports what is wrong with it.
    }
  }
  engine.loadScene(first);
  return content;
}

int checkContent(const std::string& assetsDir, std::ostream& out, std::ostream& err) {
  ContentLibrary content(assetsDir);
  std::vector<std::string> problems = content.checkAll();
  for (std::string& p : checkWorld(content)) problems.push_back(std::move(p));
  for (const std::string& p : problems) err << p << '\n';
  if (!problems.empty()) {
    err << problems.size() << (problems.size() == 1 ? " problem" : " problems") << " in " << assetsDir << '\n';
    return 1;
  }
  out << "All rooms, scenes and prefabs in " << assetsDir << " are fine.\n";
  return 0;
}

}  // namespace orv
