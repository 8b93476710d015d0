#pragma once
// Runs the game in a window in real time: 60 frames a second (with the display when it offers
// that), physics at its 50 steps a second, the keyboard, mouse, touch screen, gamepads and tilt
// stand-in as input, sound from the default device. While the window is in the background (it lost
// the focus, or is minimised) the game stands still: no frame runs, no time is owed for the pause,
// and the sound is held.

#include <memory>

#include "app/RunOptions.h"

namespace orv {

class DesktopInput;
class Window;

/// The window's size for a screen of that shape: the shape of `screen`, at most 1280x720.
ScreenSize windowSizeFor(ScreenSize screen);

/// The game in a window, a frame at a time. Each frame lasts as long as it really took; with
/// `options.frames`, `options.inputFile` or `options.recordFile`, every frame is exactly 1/60 s of
/// the game (still shown at 60 a second), as in a headless run.
class WindowSession {
 public:
  /// How long a session in the background sleeps at a time, waiting for the window to come back.
  static constexpr int kAwayWaitMilliseconds = 50;

  /// Opens the window, the sound device when the engine has none yet (no device: the game runs
  /// silently) and the input script of `options.inputFile`; null, with the reason on standard
  /// error, when there is no window or no script.
  static std::unique_ptr<WindowSession> open(Engine& engine, const RunOptions& options);
  ~WindowSession();
  WindowSession(const WindowSession&) = delete;
  WindowSession& operator=(const WindowSession&) = delete;

  /// Takes the window's events and runs the next frame, or, while the window is away, runs none
  /// and waits a little for it. False once the run is over: the window closed, the game quit, or
  /// `options.frames` frames have run.
  bool step();
  /// Writes what the run was asked to leave: the last frame as PNG at `options.screen`'s size, the
  /// recording, the state dump. Returns 0, or 1 with the reason on standard error.
  int finish();

  /// True while the window is away and the game stands still.
  bool paused() const { return paused_; }
  Window& window() { return *window_; }
  const DesktopInput& input() const;

 private:
  struct Parts;
  WindowSession(Engine& engine, const RunOptions& options, std::unique_ptr<Window> window);
  void pause(bool paused);

  Engine& engine_;
  const RunOptions& options_;
  std::unique_ptr<Window> window_;
  std::unique_ptr<Parts> parts_;
  std::int64_t frame_ = 0;
  bool paused_ = false;
};

/// Runs a session until it is over and finishes it; 0, or 1 (with the reason on standard error)
/// when there is no window or a file cannot be read or written.
int runWindowed(Engine& engine, const RunOptions& options);

}  // namespace orv
