#pragma once
// Real time for a game running in a window: how long each frame was, in the engine's ticks, and the
// wait that keeps frames at 60 a second.

#include <cstdint>
#include <functional>

#include "platform/scene/Engine.h"

namespace orv {

class FrameClock {
 public:
  /// A frame longer than this (a stall, a dragged window) counts as this long: the game slows down
  /// rather than leaping, and the time cut off is not owed later.
  static constexpr std::int64_t kLongestFrameTicks = 6 * Engine::kTicksPerFrame60;

  /// Nanoseconds since some fixed moment.
  using Now = std::function<std::int64_t()>;

  /// A clock on the system's timer.
  FrameClock();
  /// A clock on the given timer (tests drive it by hand).
  explicit FrameClock(Now now);

  /// The ticks since the previous call (since the clock was made, for the first), at least 1 and
  /// at most `kLongestFrameTicks`. Fractions of a tick are carried on, so that no time is lost.
  std::int64_t frameTicks();
  /// Sleeps until the next frame is due, 1/60 s after the previous one was; far behind, the count
  /// starts afresh instead of hurrying.
  void waitForNextFrame();
  /// Forgets the time since the last frame (the game was paused): the next frame counts from now,
  /// and is due at once.
  void restart();

 private:
  std::int64_t ticksNow() const;
  Now now_;
  std::int64_t start_;
  std::int64_t given_ = 0;
  std::int64_t nextFrame_;
};

}  // namespace orv
