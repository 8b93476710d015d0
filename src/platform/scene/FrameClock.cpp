/*
 * Turns a nanosecond timer into whole engine ticks per frame, with given_ marking how far time has
 * been handed out or dropped, and paces frames by a separate deadline, nextFrame_.
 */
#include "platform/scene/FrameClock.h"

#include <SDL.h>

#include <algorithm>

namespace orv {

namespace {

constexpr std::int64_t kNanosecondsPerSecond = 1'000'000'000;
constexpr std::int64_t kFrameNanoseconds = kNanosecondsPerSecond / 60;

std::int64_t systemNanoseconds() {
  static const Uint64 frequency = SDL_GetPerformanceFrequency();
  const Uint64 c = SDL_GetPerformanceCounter();
  // Whole seconds and the remainder are scaled apart, because c times 10^9 in one product would
  // overflow 64 bits after about 30 minutes of a 10 MHz counter.
  return static_cast<std::int64_t>(c / frequency * kNanosecondsPerSecond + c % frequency * kNanosecondsPerSecond / frequency);
}

}  // namespace

FrameClock::FrameClock() : FrameClock(systemNanoseconds) {}

FrameClock::FrameClock(Now now) : now_(std::move(now)), start_(now_()), nextFrame_(start_) {}

std::int64_t FrameClock::ticksNow() const {
  const std::int64_t ns = now_() - start_;
  return ns / kNanosecondsPerSecond * Engine::kTicksPerSecond + ns % kNanosecondsPerSecond * Engine::kTicksPerSecond / kNanosecondsPerSecond;
}

std::int64_t FrameClock::frameTicks() {
  const std::int64_t now = ticksNow();
  const std::int64_t ticks = std::clamp<std::int64_t>(now - given_, 1, kLongestFrameTicks);
  // After a stall given_ jumps to now, so 1000 elapsed ticks yield 300 and the rest is dropped.
  // With none elapsed the call still yields 1, leaving given_ one ahead for a later frame to
  // absorb.
  given_ = std::max(given_ + ticks, now);
  return ticks;
}

void FrameClock::waitForNextFrame() {
  nextFrame_ += kFrameNanoseconds;
  const std::int64_t now = now_();
  if (now >= nextFrame_) {
    if (now - nextFrame_ > kFrameNanoseconds) nextFrame_ = now;
    return;
  }
  SDL_Delay(static_cast<Uint32>((nextFrame_ - now) / 1'000'000));
}

void FrameClock::restart() {
  given_ = ticksNow();
  nextFrame_ = now_();
}

}  // namespace orv
