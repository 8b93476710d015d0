#pragma once
// What the command line asks of a run of the game.

#include <cstdint>
#include <string>

#include "platform/scene/Engine.h"

namespace orv {

/// The most frames a run or an input script may have: 12 days of play at 60 frames a second. More
/// is surely a slip in a number.
inline constexpr std::int64_t kMaxRunFrames = 60LL * 60 * 60 * 24 * 12;

struct RunOptions {
  bool headless = false;
  std::string scene;            ///< first scene; "" for the default
  bool continueSaved = false;   ///< start in the saved game's room, as the main menu's Play does
  std::int64_t frames = -1;     ///< frames to run; -1 until the game quits (windowed) or the script ends
  ScreenSize screen{1920, 1080};
  std::string dataDir;          ///< where saves go; "" for the per-user data directory
  std::string inputFile;        ///< input script to play
  std::string dumpState;        ///< file for the end state as JSON, "-" for standard output
  std::string assetsDir;        ///< content folder; "" for the game's own
  std::string recordFile;       ///< write what a person played as an input script
  std::string screenshotFile;   ///< the last frame as PNG
};

}  // namespace orv
