/*
 * Runs the engine one frame per step, with input taken from a window or a replayed script, and
 * writes the files the run was asked for at its end. Opening comes first and yields a session only
 * once the window and any script are there. Each step then polls events, settles whether the game
 * is paused, builds an input frame, runs the engine and presents the result. Recording, death
 * count and arrival gather state after each frame for the finish to write. The frame counter ties
 * it together: it indexes the replay script and is held against the frame limit.
 */
#include "app/WindowRunner.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <sstream>

#include "app/InputScript.h"
#include "app/PadRules.h"
#include "app/StateDump.h"
#include "platform/devices/ButtonFocus.h"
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
    // The first frame's screen becomes the reference before the comparison below, so that frame
    // cannot count as a resize. Once set, the flag stays set, even if the window returns to its
    // first size.
    if (script_.length() == 0) screen_ = screen;
    resized_ = resized_ || screen.width != screen_.width || screen.height != screen_.height;
    script_.append(frame);
  }
  void sceneStarted(const Scene* scene) {
    // Called after each frame, but only the first scene met is kept: the playback line must name
    // where the run began, not where it ended.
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
    // The note goes in after the script's first line, which therefore stays first; a text without
    // a line break gets the note at its end.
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

// Shrinks but never enlarges, keeping the shape: 1080x1920 gives min(1, 1.19, 0.375) = 0.375, so
// 405x720. The inner clamps to 1 avoid dividing by zero; the outer ones keep a very flat screen,
// such as 10000x1, from rounding to no height.
ScreenSize windowSizeFor(ScreenSize screen) {
  const float w = static_cast<float>(std::max(1, screen.width)), h = static_cast<float>(std::max(1, screen.height));
  const float scale = std::min({1.0f, static_cast<float>(Window::kDefaultSize.width) / w,
                                static_cast<float>(Window::kDefaultSize.height) / h});
  return {std::max(1, static_cast<int>(std::lround(w * scale))), std::max(1, static_cast<int>(std::lround(h * scale)))};
}

struct WindowSession::Parts {
  InputScript script;
  bool replaying = false;
  bool recording = false;
  bool exactFrames = false;
  Recording recorded;
  DesktopInput input;
  ButtonFocus focus;
  FrameClock clock;
  DeathCount deaths;
  Arrival arrival;
};

std::unique_ptr<WindowSession> WindowSession::open(Engine& engine, const RunOptions& options) {
  std::string error;
  auto window = Window::open(engine.resources().root(), windowSizeFor(options.screen), error);
  if (!window) {
    std::cerr << "orvane: " << error << " (try --headless)\n";
    return nullptr;
  }
  // The constructor is private, which std::make_unique could not reach, hence the plain new.
  auto session = std::unique_ptr<WindowSession>(new WindowSession(engine, options, std::move(window)));
  Parts& p = *session->parts_;
  if (!options.inputFile.empty()) {
    auto loaded = InputScript::load(options.inputFile, error);
    if (!loaded) {
      std::cerr << "orvane: " << error << '\n';
      return nullptr;
    }
    p.script = std::move(*loaded);
  }
  p.replaying = !options.inputFile.empty();
  p.recording = !options.recordFile.empty();
  // Replays and headless runs go in frames of exactly 1/60 s; a recording, and a run of a set number
  // of frames, go in such frames too, so that they end as their headless twins do.
  p.exactFrames = p.recording || p.replaying || options.frames >= 0;
  // Done last, so a run that fails for want of a window or script opens no sound device. An engine
  // that already has a backend or a scene keeps what it has.
  if (!engine.audioBackend() && !engine.scene()) engine.setAudioBackend(MixerAudio::open());
  return session;
}

// Engine and options are held by reference, so both must outlive the session.
WindowSession::WindowSession(Engine& engine, const RunOptions& options, std::unique_ptr<Window> window)
    : engine_(engine), options_(options), window_(std::move(window)), parts_(std::make_unique<Parts>()) {}

// Defined here because the header only declares Parts and Window, and destroying their unique_ptrs
// needs the full types.
WindowSession::~WindowSession() = default;

const DesktopInput& WindowSession::input() const { return parts_->input; }

void WindowSession::pause(bool paused) {
  // Each step calls this, so only a change may act; otherwise the clock would restart on every
  // frame.
  if (paused == paused_) return;
  paused_ = paused;
  if (AudioBackend* audio = engine_.audioBackend()) audio->setPaused(paused);
  // The time spent away is not the game's.
  if (!paused) parts_->clock.restart();
}

bool WindowSession::step() {
  Parts& p = *parts_;
  // A negative count means no limit, and 0 ends the run before its first frame. Paused steps don't
  // raise the counter, so only frames really run are counted.
  if (options_.frames >= 0 && frame_ >= options_.frames) return false;
  // The pad is told what it drives before its events come, so that they count for the screen shown.
  p.input.setStickTilts(stickIsTheTilt());
  p.input.setInterfaceWantsPad(interfaceWantsPad(engine_.scene()));
  window_->pollEvents(p.input);
  if (window_->closeRequested() || engine_.quitRequested()) return false;
  pause(window_->away());
  if (paused_) {
    window_->present(engine_.scene());
    window_->waitForEvents(p.input, kAwayWaitMilliseconds);
    return true;
  }
  engine_.setScreen(window_->pixelSize());
  const Scene* scene = engine_.scene();
  // Focus is tied to the current scene and screen before input is taken, and again after the
  // frame, which may have changed the scene; the ring drawn then belongs to what is shown.
  p.focus.attach(scene, engine_.screen());
  const InputFrame live =
      p.input.takeFrame([&](Vec2 at) { return scene ? buttonAt(*scene, engine_.screen(), at) : std::string(); }, &p.focus);
  // A replay plays its script; the person watching only closes the window.
  const InputFrame now = p.replaying ? p.script.frame(frame_) : live;
  const std::int64_t ticks = p.exactFrames ? Engine::kTicksPerFrame60 : p.clock.frameTicks();
  // Recorded before the engine runs, with the screen size this input was made for.
  if (p.recording) p.recorded.add(now, engine_.screen());
  engine_.runFrame(now, ticks);
  p.deaths.observe(engine_);
  p.arrival.observe(engine_);
  ++frame_;
  p.recorded.sceneStarted(engine_.scene());
  p.focus.attach(engine_.scene(), engine_.screen());
  window_->present(engine_.scene(), p.input.focusShown() ? p.focus.ring() : std::nullopt);
  p.clock.waitForNextFrame();
  return true;
}

int WindowSession::finish() {
  // A session may end while paused, so the sound is released first.
  pause(false);
  std::string error;
  int status = 0;
  if (!options_.screenshotFile.empty()) {
    Image image;
    // The image is written only if the capture succeeded, so the error text comes from whichever
    // step failed. A failure here sets the status but still lets the recording and the dump be
    // tried.
    if (!window_->capture(engine_.scene(), options_.screen, image, error) || !writePng(options_.screenshotFile, image, error)) {
      std::cerr << "orvane: screenshot " << options_.screenshotFile << ": " << error << '\n';
      status = 1;
    }
  }
  if (parts_->recording && !parts_->recorded.write(options_.recordFile, error)) {
    std::cerr << "orvane: recording " << options_.recordFile << ": " << error << '\n';
    status = 1;
  }
  if (!options_.dumpState.empty() && !writeStateDump(engine_, parts_->deaths, parts_->arrival, options_.dumpState, std::cout, std::cerr)) status = 1;
  return status;
}

int runWindowed(Engine& engine, const RunOptions& options) {
  const auto session = WindowSession::open(engine, options);
  if (!session) return 1;
  while (session->step()) {
  }
  return session->finish();
}

}  // namespace orv
