// The prince standing on a rock jumps whenever he is told to: the heavy prince on the light rock
// must rest as still as on the floor, so that no dip of his speed counts as the start of a fall
// (which holds every jump back for a few frames and throws the press away).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/Dump.h"
#include "support/Scenario.h"
#include "support/TestRoom.h"

namespace orv {
namespace {

struct StackCase {
  const char* name;
  int rocks;  // stacked on the floor, the prince on the top one
};

void PrintTo(const StackCase& c, std::ostream* os) { *os << c.name; }

constexpr float kFloorTop = -4.0f;
constexpr float kRock = 1.0f;      // a rock is a box of one tile
constexpr float kFeet = 0.6f;      // his feet are this far below his position
constexpr float kDrop = 0.8f;      // he is let go this far over the top rock
constexpr int kLanding = 30;       // the frame he lands on it
constexpr int kSettle = kLanding + 10;  // the first press tried: the jump delay of a landing is over
constexpr int kWindow = 90;        // the presses tried, one a frame, from then on
constexpr int kLook = 20;          // frames after a press at which a jump has lifted him
constexpr float kLifted = 0.15f;   // a jump has taken him at least this far up by then

test::TestRoom stack(const StackCase& c) {
  test::TestRoom room;
  room.solid("Floor", -9, 9, -5, kFloorTop);
  for (int i = 0; i < c.rocks; ++i)
    room.place("Rock", {0.0f, kFloorTop + kRock * (static_cast<float>(i) + 0.5f)}).name("Rock" + std::to_string(i + 1));
  // Over the top rock, so that he drops on to it when the first input lets the world go.
  room.place("Player", {0.0f, kFloorTop + kRock * static_cast<float>(c.rocks) + kFeet + kDrop});
  return room;
}

// A tap on Right lets the world go (he moves a step, still over the rock); Up is pressed at
// `press` and held.
std::string pressUpAt(int press) {
  return "orvane-input 1\n@1 press Right\n@3 release Right\n@" + std::to_string(press) + " press Up\n@" +
         std::to_string(press + kLook + 10) + " release Up\n";
}

class JumpFromARock : public ::testing::TestWithParam<StackCase> {};

TEST_P(JumpFromARock, EveryPressAfterLandingMakesHimJump) {
  const StackCase c = GetParam();
  const test::TestRoom room = stack(c);
  const float standing = kFloorTop + kRock * static_cast<float>(c.rocks) + kFeet;

  const test::Dump landed = test::play(room, pressUpAt(10'000), {.frames = kSettle});
  ASSERT_NEAR(landed.object("Player").position().y, standing, 0.08f) << "he is on the top rock";

  std::vector<int> refused;
  for (int press = kSettle; press < kSettle + kWindow; ++press) {
    const test::Dump at = test::play(room, pressUpAt(press), {.frames = press + kLook});
    if (at.object("Player").position().y < standing + kLifted) refused.push_back(press);
  }
  EXPECT_TRUE(refused.empty()) << refused.size() << " of " << kWindow << " presses made no jump, the first at frame "
                               << (refused.empty() ? 0 : refused.front());
}

INSTANTIATE_TEST_SUITE_P(Stacks, JumpFromARock,
                         ::testing::Values(StackCase{"OnARockOnTheFloor", 1}, StackCase{"OnARockOnARock", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orv
