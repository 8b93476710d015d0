#pragma once
// Runs the game in a window in real time: 60 frames a second (with the display when it offers
// that), physics at its 50 steps a second, the keyboard, mouse, touch screen and tilt stand-in as
// input, sound from the default device.

#include "app/RunOptions.h"

namespace orv {

/// The window's size for a screen of that shape: the shape of `screen`, at most 1280x720.
ScreenSize windowSizeFor(ScreenSize screen);

/// Runs until the window closes, the game quits, or `options.frames` frames have run. Each frame
/// lasts as long as it really took; with `options.frames` or `options.recordFile`, every frame is
/// exactly 1/60 s of the game (still shown at 60 a second), as in a headless run. Opens the
/// sound device when the engine has none yet (no device: the game runs silently). With
/// `options.recordFile` writes what was played as an input script; with `options.screenshotFile`
/// writes the last frame as PNG at `options.screen`'s size. Returns 0, or 1 (with the reason on
/// standard error) when there is no window or a file cannot be written.
int runWindowed(Engine& engine, const RunOptions& options);

}  // namespace orv
