// Real time turned into frame lengths in the engine's ticks (1/3000 s), on a clock driven by hand.

#include <gtest/gtest.h>

#include "platform/scene/FrameClock.h"

namespace orv::test {
namespace {

// Nanoseconds in a millisecond. A tick of 1/3000 s is 333,333.3 ns, so 50 ticks take about
// 16,666,667 ns.
constexpr std::int64_t kMs = 1'000'000;

TEST(FrameClockTest, FramesGetTheTimeThatPassedInTicks) {
  struct Case {
    const char* what;
    std::vector<std::int64_t> frameNanoseconds;
    std::vector<std::int64_t> ticks;
  } cases[] = {
      {"60 frames a second are 50 ticks each", {16'666'667, 16'666'667, 16'666'666}, {50, 50, 50}},
      {"fractions of a tick are carried to the next frame", {16'500'000, 16'500'000, 17'000'000}, {49, 50, 51}},
      {"a 30 Hz frame is 100 ticks", {33'333'334}, {100}},
      {"a stall counts as the longest frame", {2'000 * kMs}, {FrameClock::kLongestFrameTicks}},
      {"and is not owed afterwards", {2'000 * kMs, 16'666'667}, {FrameClock::kLongestFrameTicks, 50}},
      {"no time at all still moves on a tick", {0, 16'666'667}, {1, 49}},
  };
  for (const Case& c : cases) {
    std::int64_t now = 5'000 * kMs;  // the timer's origin is not the clock's
    // The lambda holds now by reference, so adding to now moves the clock. The first frame is
    // measured from here: with 16,666,667 ns added before the first call it must give 50 ticks,
    // whatever now started at.
    FrameClock clock([&] { return now; });
    std::vector<std::int64_t> ticks;
    for (std::int64_t d : c.frameNanoseconds) {
      now += d;
      ticks.push_back(clock.frameTicks());
    }
    // The carry, worked through: 16.5 ms is 49.5 ticks, so the first frame gives 49 and keeps a
    // half. The second makes 50 with it, and 17 ms is exactly 51. The tick given for no time is
    // taken back, hence 1 and then 49.
    EXPECT_EQ(ticks, c.ticks) << c.what;
  }
}

TEST(FrameClockTest, AnHourOfFramesLosesNoTime) {
  std::int64_t now = 0;
  FrameClock clock([&] { return now; });
  std::int64_t total = 0;
  for (int i = 0; i < 60 * 3600; ++i) {
    now += 16'666'667;
    total += clock.frameTicks();
  }
  // Each step is 50.000001 ticks, so 216,000 of them come to about 10,800,000.2, inside the margin
  // of one tick.
  EXPECT_NEAR(static_cast<double>(total), 3600.0 * 3000.0, 1.0);
}

TEST(FrameClockTest, ThePauseBeforeARestartIsNotOwed) {
  std::int64_t now = 0;
  FrameClock clock([&] { return now; });
  now += 16'666'667;
  EXPECT_EQ(clock.frameTicks(), 50);
  now += 30'000 * kMs;  // half a minute in the background
  clock.restart();
  now += 16'666'667;
  EXPECT_EQ(clock.frameTicks(), 50) << "only the frame since coming back";
  now += 16'666'667;
  EXPECT_EQ(clock.frameTicks(), 50);
}

}  // namespace
}  // namespace orv::test
