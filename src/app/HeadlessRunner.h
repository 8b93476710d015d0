#pragma once
// Runs the game with no window and no sound device, in frames of exactly 1/60 s: bit-for-bit the
// same every time for the same content and input.

#include <iosfwd>

#include "app/RunOptions.h"

namespace orv {

/// Runs `options.frames` frames (or as many as the input script has, or 1), then writes the
/// state dump if asked. Returns the exit status: 0, or 1 when a file or its content is bad.
int runHeadless(Engine& engine, const RunOptions& options, std::ostream& out, std::ostream& err);

}  // namespace orv
