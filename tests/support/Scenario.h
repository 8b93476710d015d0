#pragma once
// Scenario runs: an input script (docs/REPLAYS.md) played headless to its end, and the end state
// read back as a Dump (Dump.h).
//
//   // A room built in the test, played in this process as the program would play it:
//   test::TestRoom room;
//   room.solid("Floor", -9, 9, -5, -4);
//   room.place("Player", {-7, -3.4f});
//   const test::Dump end = test::play(room, R"(orvane-input 1
//   # walking right for a second
//   @0  press Right
//   @59 release Right
//   )");
//   EXPECT_NEAR(end.object("Player").position().x, -4.0f, 0.1f);
//
//   // The real program on the shipped rooms:
//   const test::Dump there = test::runOrvane("--scene 001", script);
//
// Both start the game as `orvane --headless --scene NAME` does, with a fresh data directory (no
// saved game: the settings of a first start), and play exactly as many frames as the script has
// unless told otherwise. A run that fails throws std::runtime_error with what went wrong.

#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>

#include "app/HeadlessRunner.h"
#include "app/RunOptions.h"
#include "content/ContentLibrary.h"
#include "platform/support/Files.h"
#include "state/RoomNumber.h"
#include "state/SaveLoad.h"
#include "state/Statics.h"
#include "support/Dump.h"
#include "support/Program.h"
#include "support/TempDirectory.h"
#include "support/TestRoom.h"

namespace orv::test {

struct PlayOptions {
  /// Frames to play; -1 for as many as the script has (at least 1).
  int frames = -1;
  ScreenSize screen{1920, 1080};
  /// Runs once the start state is set up, before the first frame: a test's changes to `Statics`.
  std::function<void()> prepare;
  /// Where saves go (and the saved game is read from); "" for a fresh directory, removed after
  /// the run. Either way the data directory is the per-user default again after the run.
  std::string dataDir;
};

/// Plays the script in the room, in this process, as `orvane --headless --scene ROOM --input
/// SCRIPT --dump-state -` would play a room of that name, and gives the end state. Scenes the room
/// leads to (through exits, or after a death) come from the shipped content.
inline Dump play(const TestRoom& room, const std::string& script, const PlayOptions& options = {}) {
  const TempDirectory dir;
  setDataDirectory(options.dataDir.empty() ? dir.path() : options.dataDir);
  struct BackToTheUsualDataDirectory {
    ~BackToTheUsualDataDirectory() { setDataDirectory(""); }
  } restore;

  ContentLibrary content(kShippedAssets);
  Engine engine(kShippedAssets);
  // The content's hook-up gives the buttons their handlers; the scenes then come from the room too.
  content.attach(engine);
  const auto build = room.builder();
  engine.setSceneSource(
      [&](const std::string& name) { return name == room.name() || content.sceneExists(name); },
      [&](Scene& scene, std::string& error) {
        if (scene.name() != room.name()) return content.buildScene(scene, error);
        build(scene);
        return true;
      });
  engine.setScreen(options.screen);

  // The start of `orvane --scene ROOM`: a fresh global state, the saved game (there is none), and
  // the room entered where it puts the prince.
  ResetStaticsToStartUp();
  SaveLoad::Load();
  if (isRoomName(room.name())) Statics.CurrentRoom = room.name();
  if (const auto start = room.playerStart()) Statics.CurrentPlayerPosition = *start;
  if (options.prepare) options.prepare();
  engine.loadScene(room.name());

  RunOptions run;
  run.headless = true;
  run.frames = options.frames;
  run.screen = options.screen;
  run.dumpState = "-";
  if (!script.empty()) {
    run.inputFile = dir.file("script.txt");
    writeFile(run.inputFile, script);
  }
  std::ostringstream out, err;
  if (runHeadless(engine, run, out, err) != 0)
    throw std::runtime_error("playing in test room \"" + room.name() + "\" failed: " + err.str());
  return Dump::parse(out.str());
}

/// Runs the real program: `orvane --headless --data-dir DIR ARGS --input SCRIPT --dump-state -`,
/// with a fresh data directory unless `dataDir` names one (to go on from an earlier run's save).
/// ARGS are words separated by spaces. An empty script plays none (`--frames` then says how long).
inline Dump runOrvane(const std::string& args, const std::string& script = "", const std::string& dataDir = "") {
  const TempDirectory dir;
  std::string command = std::string(ORVANE_BINARY) + " --headless --data-dir " + (dataDir.empty() ? dir.path() : dataDir);
  if (!script.empty()) {
    writeFile(dir.file("script.txt"), script);
    command += " --input " + dir.file("script.txt");
  }
  const ProgramRun run = runProgram(command + " " + args + " --dump-state -");
  if (run.status != 0)
    throw std::runtime_error("orvane " + args + " ended with status " + std::to_string(run.status) + ": " + run.err);
  return Dump::parse(run.out);
}

/// Writes a saved game, given in the save tool's JSON (`orvane save write`, docs/SAVES.md), into
/// `dataDir` as the game's own save file, so that a run there starts from it. Returns what the
/// tool said when it failed, "" when the save is in place.
inline std::string installSave(const std::string& json, const std::string& dataDir) {
  const TempDirectory dir;
  writeFile(dir.file("save.json"), json);
  const ProgramRun run = runProgram(std::string(ORVANE_BINARY) + " save write " + dir.file("save.json") + " " +
                                    dataDir + "/OrvaneSave.xml");
  return run.status == 0 ? "" : "orvane save write ended with status " + std::to_string(run.status) + ": " + run.err;
}

}  // namespace orv::test
