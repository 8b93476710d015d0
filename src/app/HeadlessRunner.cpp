/*
 * Plays an input script through the engine frame by frame, lets the death counter and the arrival
 * watcher look at the engine after each frame, and then writes the screenshot and state dump that
 * were asked for. A failure goes to `err` and gives 1; a scene error skips both outputs.
 */
#include "app/HeadlessRunner.h"

#include <ostream>

#include "app/InputScript.h"
#include "app/StateDump.h"
#include "platform/devices/Screenshot.h"

namespace orv {

int runHeadless(Engine& engine, const RunOptions& options, std::ostream& out, std::ostream& err) {
  InputScript script;
  if (!options.inputFile.empty()) {
    std::string error;
    auto loaded = InputScript::load(options.inputFile, error);
    if (!loaded) {
      err << "orvane: " << error << '\n';
      return 1;
    }
    script = std::move(*loaded);
  }
  // A negative count means the script's length, but at least 1: without a script the length is 0
  // and one frame still runs.
  const std::int64_t frames = options.frames >= 0 ? options.frames : std::max<std::int64_t>(script.length(), 1);
  DeathCount deaths;
  Arrival arrival;
  for (std::int64_t n = 0; n < frames && !engine.quitRequested(); ++n) {
    engine.runFrame(script.frame(n));
    deaths.observe(engine);
    arrival.observe(engine);
  }
  if (!engine.sceneError().empty()) {
    err << "orvane: " << engine.sceneError() << '\n';
    return 1;
  }
  if (!options.screenshotFile.empty()) {
    std::string error;
    if (!writeScreenshot(engine, options.screen, options.screenshotFile, error)) {
      err << "orvane: " << error << '\n';
      return 1;
    }
  }
  if (!options.dumpState.empty() && !writeStateDump(engine, deaths, arrival, options.dumpState, out, err)) return 1;
  return 0;
}

}  // namespace orv
