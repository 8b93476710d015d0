#include "app/WindowRunner.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <sstream>

#include "app/InputScript.h"
#include "app/StateDump.h"
#include "platform/devices/DesktopInput.h"
#include "platform/support/Files.h"
#include "platform/scene/FrameClock.h"
#include "platform/media/MixerAudio.h"
#include "platform/devices/Screenshot.h"
#include "platform/media/View.h"
#include "platform/devices/Window.h"

namespace orv {

namespace {

// What a person played, frame by frame, with what a replay needs to know besides.
class Recording {
 public:
  void add(const InputFrame& frame, ScreenSize screen) {
    if (script_.frames.empty()) screen_ = screen;
    resized_ = resized_ || screen.width != screen_.width || screen.height != screen_.height;
    script_.frames.push_back(frame);
  }
  void sceneStarted(const Scene* scene) {
    if (scene_.empty() && scene) scene_ = scene->name();
  }

  bool write(const std::string& file, std::string& error) const {
    std::ostringstream text;
    script_.write(text);
    std::string body = text.str();
    // Touches are in the window's pixels: a replay needs the same screen to end the same way.
    const std::string size = std::to_string(screen_.width) + "x" + std::to_string(screen_.height);
    std::string note = "# recorded in a window of " + size + " pixels from scene \"" + scene_ + "\"; play back with --scene " +
                       scene_ + " --screen " + size + "\n";
    if (resized_) note += "# the window was resized while recording: later touches are in pixels of another size\n";
    const auto firstLineEnd = body.find('\n');
    body.insert(firstLineEnd == std::string::npos ? body.size() : firstLineEnd + 1, note);
    const FileStatus status = writeFileAtomically(file, body);
    if (!status) error = status.message();
    return status.ok();
  }

 private:
  InputScript script_;
  ScreenSize screen_;
  bool resized_ = false;
  std::string scene_;
};

}  // namespace

ScreenSize windowSizeFor(ScreenSize screen) {
  const float w = static_cast<float>(std::max(1, screen.width)), h = static_cast<float>(std::max(1, screen.height));
  const float scale = std::min({1.0f, static_cast<float>(Window::kDefaultSize.width) / w,
                                static_cast<float>(Window::kDefaultSize.height) / h});
  return {std::max(1, static_cast<int>(std::lround(w * scale))), std::max(1, static_cast<int>(std::lround(h * scale)))};
}

int runWindowed(Engine& engine, const RunOptions& options) {
  std::string error;
  const auto window = Window::open(engine.resources().root(), windowSizeFor(options.screen), error);
  if (!window) {
    std::cerr << "orvane: " << error << " (try --headless)\n";
    return 1;
  }
  if (!engine.audioBackend() && !engine.scene()) engine.setAudioBackend(MixerAudio::open());

  InputScript script;
  if (!options.inputFile.empty()) {
    auto loaded = InputScript::load(options.inputFile, error);
    if (!loaded) {
      std::cerr << "orvane: " << error << '\n';
      return 1;
    }
    script = std::move(*loaded);
  }
  const bool replaying = !options.inputFile.empty();
  const bool recording = !options.recordFile.empty();
  // Replays and headless runs go in frames of exactly 1/60 s; a recording, and a run of a set number
  // of frames, go in such frames too, so that they end as their headless twins do.
  const bool exactFrames = recording || replaying || options.frames >= 0;
  Recording recorded;
  DesktopInput input;
  FrameClock clock;
  for (std::int64_t frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
    window->pollEvents(input);
    if (window->closeRequested() || engine.quitRequested()) break;
    engine.setScreen(window->pixelSize());
    const Scene* scene = engine.scene();
    const InputFrame live = input.takeFrame([&](Vec2 at) { return scene ? buttonAt(*scene, engine.screen(), at) : std::string(); });
    // A replay plays its script; the person watching only closes the window.
    const InputFrame now = replaying ? script.frame(frame) : live;
    const std::int64_t ticks = exactFrames ? Engine::kTicksPerFrame60 : clock.frameTicks();
    if (recording) recorded.add(now, engine.screen());
    engine.runFrame(now, ticks);
    recorded.sceneStarted(engine.scene());
    window->present(engine.scene());
    clock.waitForNextFrame();
  }

  int status = 0;
  if (!options.screenshotFile.empty()) {
    Image image;
    if (!window->capture(engine.scene(), options.screen, image, error) || !writePng(options.screenshotFile, image, error)) {
      std::cerr << "orvane: screenshot " << options.screenshotFile << ": " << error << '\n';
      status = 1;
    }
  }
  if (recording && !recorded.write(options.recordFile, error)) {
    std::cerr << "orvane: recording " << options.recordFile << ": " << error << '\n';
    status = 1;
  }
  if (!options.dumpState.empty() && !writeStateDump(engine, options.dumpState, std::cout, std::cerr)) status = 1;
  return status;
}

}  // namespace orv
