/*
 * Turns the command line into one run. The word save goes straight to the save tool; everything
 * else is parsed into RunOptions and checked before an engine exists. The content check and the
 * room pictures return early, and a game run then sets the data folder, engine, phone and content
 * before entering the headless or windowed loop. The exit code is 2 for a bad command line or a
 * failed setup, 1 when the assets are not found, and otherwise what the chosen tool or runner
 * returns.
 */
#include "app/Cli.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <iostream>

#include "app/GameSetup.h"
#include "app/HeadlessRunner.h"
#include "app/RunOptions.h"
#include "app/RoomPictures.h"
#include "app/SaveTool.h"
#include "app/WindowRunner.h"
#include "platform/devices/Phone.h"
#include "platform/support/AssetsFolder.h"
#include "platform/support/Files.h"
#include "state/SaveLoad.h"

namespace orv {

namespace {

// "WxH" with both sides from 1 to 16384 pixels.
bool parseScreen(const std::string& text, ScreenSize& screen) {
  // Splits at the first x: "800x600" gives 800 and 600, while "800x600x2" fails because "600x2" is
  // not a number to its end. A failure can leave screen partly changed, so it must not be used
  // then.
  const auto x = text.find('x');
  if (x == std::string::npos) return false;
  auto side = [](std::string_view s, int& v) {
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // from_chars stops quietly at the first character it cannot use, so the end must be compared
    // to refuse trailing text.
    return ec == std::errc() && end == s.data() + s.size() && v >= 1 && v <= 16384;
  };
  return side(std::string_view(text).substr(0, x), screen.width) && side(std::string_view(text).substr(x + 1), screen.height);
}

// The game's own assets, found from where the binary is; "" with the reason when they are not there.
std::string gameAssets(std::string& error) {
  const auto candidates = assetsCandidates(programFolder());
  const auto found = firstAssetsFolder(candidates);
  if (!found.empty()) return found.string();
  // The message names each folder that was tried, joined by "or", so the player can see where the
  // assets were expected.
  error = "the game's assets are not where they should be (";
  for (std::size_t i = 0; i < candidates.size(); ++i) error += (i ? " or " : "") + candidates[i].string();
  error += candidates.empty() ? "the program's folder is unknown" : "";
  error += "); give their folder with --assets DIR";
  return {};
}

// A frame count: decimal digits only (no sign, no "0x"), from 0 to kMaxRunFrames.
bool parseFrames(const std::string& text, std::int64_t& frames) {
  // This also refuses a minus sign, which from_chars would accept, so no lower bound is needed
  // below.
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), frames);
  // A number too large for 64 bits makes from_chars report an error, so it is refused and does not
  // wrap round.
  return ec == std::errc() && end == text.data() + text.size() && frames <= kMaxRunFrames;
}

// A value as a message quotes it: cut short, so that a long one cannot flood the message.
std::string quotedValue(const std::string& text) {
  return "\"" + (text.size() <= 40 ? text : text.substr(0, 40) + "...") + "\"";
}

}  // namespace

int runCommandLine(int argc, char** argv) {
  // Handled before the option parser sees the arguments, because the save tool takes its own; argv
  // + 2 skips the program's name and the word save.
  if (argc >= 2 && std::string(argv[1]) == "save")
    return RunSaveTool(std::vector<std::string>(argv + 2, argv + argc), std::cout, std::cerr);

  RunOptions options;
  bool checkContentOnly = false;
  std::string roomPicturesDir;
  // The screen size and the frame count are taken as text, so that the strict parsers above decide
  // what is valid.
  std::string screen;
  std::string frames;
  CLI::App app{"Orvane: a prince, a hundred and one rooms, and a brother to find.", "orvane"};
  app.add_flag("--headless", options.headless, "Run with no window and no sound, in frames of exactly 1/60 s");
  auto* scene = app.add_option("--scene", options.scene, "The first scene (default: MainMenu, else the room of the saved game)");
  app.add_flag("--continue", options.continueSaved, "Start in the room of the saved game, as Play in the main menu does")
      ->excludes(scene);
  CLI::Option* const framesOption = app.add_option("--frames", frames, "Frames to run, then stop (0 to " + std::to_string(kMaxRunFrames) + ", 12 days)");
  app.add_option("--screen", screen, "Screen size in pixels, WxH (default 1920x1080); a window opens in this shape, at most 1280x720, and screenshots are this size");
  app.add_option("--data-dir", options.dataDir, "Where saves go (default: the per-user data directory)");
  app.add_option("--input", options.inputFile, "Play an input script (see docs/REPLAYS.md)");
  app.add_option("--dump-state", options.dumpState, "At the end, write the state as JSON to FILE, or - for standard output");
  app.add_option("--assets", options.assetsDir, "Run on another content folder");
  app.add_option("--record", options.recordFile, "Write what is played as an input script");
  app.add_option("--screenshot", options.screenshotFile, "Write the last frame as a PNG picture");
  app.add_flag("--check-content", checkContentOnly, "Check every room and prefab, print what is wrong, exit 1 if anything is");
  app.add_option("--room-pictures", roomPicturesDir,
                 "Draw every room's picture for the in-game map into DIR (N.png for room N), then exit");
  app.set_version_flag("--version", "orvane " ORVANE_VERSION, "Print the game's version and exit");
  app.footer("Save files: orvane save show FILE | write JSON OUT | check FILE");
  // The checks after parsing throw the library's own error type, so a bad value ends in the same
  // message, help text and exit code as an unknown option.
  try {
    app.parse(argc, argv);
    if (!screen.empty() && !parseScreen(screen, options.screen))
      throw CLI::ValidationError("--screen", "expected WxH with both from 1 to 16384, got " + quotedValue(screen));
    // The option is counted, not tested for emptiness, so an empty --frames value is refused,
    // while an empty --screen value passes for one not given.
    if (framesOption->count() > 0 && !parseFrames(frames, options.frames))
      throw CLI::ValidationError("--frames", "expected a whole number of frames from 0 to " +
                                                 std::to_string(kMaxRunFrames) +
                                                 " (12 days at 60 frames a second), got " + quotedValue(frames));
    // A recording that cannot be written would be lost at the end of the play: it is refused now.
    if (!options.recordFile.empty()) {
      if (const FileStatus writable = checkWritableFile(options.recordFile); !writable)
        throw CLI::ValidationError("--record", "cannot record to " + options.recordFile + ": " + writable.message());
    }
  } catch (const CLI::CallForVersion& e) {
    // This handler must stay first: the version request is also a ParseError with exit code 0, and
    // the next handler would print the help for it.
    std::cout << e.what() << '\n';
    return 0;
  } catch (const CLI::ParseError& e) {
    // A request for help arrives as an exception with exit code 0; real errors have another code
    // and go to standard error.
    if (e.get_exit_code() == 0) {
      std::cout << app.help();
      return 0;
    }
    std::cerr << "orvane: " << e.what() << "\n" << app.help();
    return 2;
  }

  // Settled before the content check and the room pictures, since both read the same folder as the
  // game.
  if (options.assetsDir.empty()) {
    std::string error;
    options.assetsDir = gameAssets(error);
    if (options.assetsDir.empty()) {
      std::cerr << "orvane: " << error << '\n';
      return 1;
    }
  }
  if (checkContentOnly) return checkContent(options.assetsDir, std::cout, std::cerr);
  if (!roomPicturesDir.empty()) return writeRoomPictures(options.assetsDir, roomPicturesDir, std::cout, std::cerr);
  // Must come before the saving check below and before setUpGame, which may load the saved game.
  if (!options.dataDir.empty()) setDataDirectory(options.dataDir);
  // Said once, at start: otherwise every save of the run would be lost without a word.
  if (const std::string problem = savingProblem(); !problem.empty())
    std::cerr << "orvane: the game cannot be saved in " << dataDirectory() << ": " << problem
              << "; progress of this run will be lost\n";

  Engine engine(options.assetsDir);
  // A headless run shares nothing and opens no browser; it keeps what was asked for the state dump.
  if (options.headless)
    engine.setPhone(std::make_unique<RecordingPhone>());
  else
    engine.setPhone(std::make_unique<DesktopPhone>());
  std::string error;
  // Held here until the runner returns, because the engine goes on taking its scenes from this
  // library.
  const auto content = setUpGame(engine, options, error);
  if (!content) {
    std::cerr << "orvane: " << error << '\n';
    return 2;
  }
  return options.headless ? runHeadless(engine, options, std::cout, std::cerr) : runWindowed(engine, options);
}

}  // namespace orv
