// The prince's controls: the three touch schemes with their zones and thresholds, the keyboard, and
// the rules for when a jump may begin.

#include <gtest/gtest.h>

#include "PlayerTestRoom.h"

namespace orv {
namespace {

using test::PlayerRoom;

enum class Intent { None, Left, Right, Jump };

Intent intentOf(PlayerControllerProbe p) {
  if (p.TouchJump()) return Intent::Jump;
  if (p.TouchLeft()) return Intent::Left;
  if (p.TouchRight()) return Intent::Right;
  return Intent::None;
}

struct ZoneCase {
  int width;
  float x, y;
  Intent expected;
};

class OnScreenButtonZones : public ::testing::TestWithParam<ZoneCase> {};

TEST_P(OnScreenButtonZones, ARestingFingerActsOnlyInsideItsButton) {
  const ZoneCase c = GetParam();
  PlayerRoom room;
  room.h.engine.setScreen({c.width, 1080});
  room.h.frame();
  room.h.frame({.touches = {{0, {c.x, c.y}, {}, TouchPhase::Stationary}}});
  EXPECT_EQ(intentOf(room.probe()), c.expected) << "x " << c.x << " y " << c.y << " on " << c.width;
  EXPECT_FALSE(Statics.stopMovement);  // any touch unfreezes the world
}

INSTANTIATE_TEST_SUITE_P(
    Screens, OnScreenButtonZones,
    ::testing::Values(ZoneCase{1920, 100, 100, Intent::Left}, ZoneCase{1920, 239.9f, 100, Intent::Left},
                      ZoneCase{1920, 240, 100, Intent::None},  // exactly W/8 starts neither direction
                      ZoneCase{1920, 240.1f, 100, Intent::Right}, ZoneCase{1920, 479.9f, 100, Intent::Right},
                      ZoneCase{1920, 480, 100, Intent::None}, ZoneCase{1920, 1000, 100, Intent::None},
                      ZoneCase{1920, 1440, 100, Intent::None}, ZoneCase{1920, 1440.5f, 100, Intent::Jump},
                      ZoneCase{1920, 100, 539.9f, Intent::Left}, ZoneCase{1920, 100, 540, Intent::None},  // upper half
                      ZoneCase{1917, 239, 100, Intent::None}, ZoneCase{1917, 239.5f, 100, Intent::Right},
                      ZoneCase{1917, 479, 100, Intent::None}, ZoneCase{1917, 1437, 100, Intent::None},
                      ZoneCase{1917, 1437.5f, 100, Intent::Jump}));

struct LiftCase {
  const char* why;
  bool walkingRight;
  float x;
  bool stillWalking;
};

class OnScreenButtonLifts : public ::testing::TestWithParam<LiftCase> {};

TEST_P(OnScreenButtonLifts, WalkingStopsOnlyWhenTheFingerLeavesItsOwnButton) {
  const LiftCase c = GetParam();
  PlayerRoom room;
  room.h.frame();
  const float start = c.walkingRight ? 300.0f : 100.0f;
  room.h.frame({.touches = {{0, {start, 100}, {}, TouchPhase::Stationary}}});
  room.h.frame({.touches = {{0, {c.x, 100}, {}, TouchPhase::Ended}}});
  auto p = room.probe();
  EXPECT_EQ(c.walkingRight ? p.TouchRight() : p.TouchLeft(), c.stillWalking) << c.why;
  EXPECT_EQ(p.Walking(), c.stillWalking) << c.why;
  EXPECT_EQ(room.animator().GetBool(c.walkingRight ? "WalkRight" : "WalkLeft"), c.stillWalking) << c.why;
}

INSTANTIATE_TEST_SUITE_P(Cases, OnScreenButtonLifts,
                         ::testing::Values(LiftCase{"lifted inside the right button", true, 300, false},
                                           LiftCase{"lifted in the left button", true, 100, true},
                                           LiftCase{"lifted at W/8 stops neither", true, 240, true},
                                           LiftCase{"lifted inside the left button", false, 50, false},
                                           LiftCase{"left walker lifted at W/8", false, 240, true}));

TEST(OnScreenButtons, LiftingTheJumpFingerReleasesTheJump) {
  PlayerRoom room;
  room.h.frame();
  room.h.frame({.touches = {{0, {1500, 100}, {}, TouchPhase::Stationary}}});
  ASSERT_TRUE(room.probe().TouchJumpStay());
  room.h.frame({.touches = {{0, {1500, 100}, {}, TouchPhase::Ended}}});
  EXPECT_FALSE(room.probe().TouchJump());
  EXPECT_FALSE(room.probe().TouchJumpStay());
  EXPECT_FALSE(room.controller().AllowJump);
}

struct SwipeCase {
  Vec2 delta;
  float y;
  Intent expected;
};

class Swipes : public ::testing::TestWithParam<SwipeCase> {};

TEST_P(Swipes, OnlyMovementsPastTheThresholdsCount) {
  const SwipeCase c = GetParam();
  PlayerRoom room;
  room.h.frame();
  Statics.OnScreenButtons = false;
  Statics.Accelerometer = false;
  room.h.frame({.touches = {{0, {900, c.y}, c.delta, TouchPhase::Moved}}});
  EXPECT_EQ(intentOf(room.probe()), c.expected) << c.delta.x << "," << c.delta.y << " at y " << c.y;
}

INSTANTIATE_TEST_SUITE_P(Thresholds, Swipes,
                         ::testing::Values(SwipeCase{{3, 0}, 100, Intent::None}, SwipeCase{{3.5f, 0}, 100, Intent::Right},
                                           SwipeCase{{-3, 0}, 100, Intent::None}, SwipeCase{{-3.5f, 1}, 100, Intent::Left},
                                           SwipeCase{{0, 2}, 100, Intent::None}, SwipeCase{{1, 2.5f}, 100, Intent::Jump},
                                           SwipeCase{{2, 2}, 100, Intent::None},  // as much up as sideways, but not more than 2 up
                                           SwipeCase{{10, 0}, 719, Intent::Right},
                                           SwipeCase{{10, 0}, 720, Intent::None}));  // the top third is not read

TEST(Swipes, OnlyTheFirstTouchIsRead) {
  PlayerRoom room;
  room.h.frame();
  Statics.OnScreenButtons = false;
  room.h.frame({.touches = {{0, {900, 100}, {0, 0}, TouchPhase::Stationary}, {1, {900, 100}, {10, 0}, TouchPhase::Moved}}});
  EXPECT_EQ(intentOf(room.probe()), Intent::None);
}

TEST(Swipes, LiftingStopsWalkingAndReleasesTheJump) {
  PlayerRoom room;
  room.h.frame();
  Statics.OnScreenButtons = false;
  room.h.frame({.touches = {{0, {900, 100}, {10, 0}, TouchPhase::Moved}}});
  ASSERT_TRUE(room.probe().TouchRight());
  room.h.frame({.touches = {{0, {900, 100}, {}, TouchPhase::Ended}}});
  EXPECT_FALSE(room.probe().TouchRight());
  EXPECT_FALSE(room.probe().Walking());
  EXPECT_FALSE(room.animator().GetBool("WalkRight"));
}

struct TiltCase {
  float x;
  Intent expected;
};

class Tilt : public ::testing::TestWithParam<TiltCase> {};

TEST_P(Tilt, SidewaysAccelerationPastAThresholdWalks) {
  const TiltCase c = GetParam();
  PlayerRoom room;
  room.h.frame();
  Statics.OnScreenButtons = false;
  Statics.Accelerometer = true;
  room.h.frame({.acceleration = {0.5f, 0, 0}});  // walking right first
  room.h.frame({.acceleration = {c.x, 0, 0}});
  EXPECT_EQ(intentOf(room.probe()), c.expected) << c.x;
}

INSTANTIATE_TEST_SUITE_P(Thresholds, Tilt,
                         ::testing::Values(TiltCase{0.15f, Intent::None},  // exactly 0.15 stops walking
                                           TiltCase{0.1501f, Intent::Right}, TiltCase{0.0f, Intent::None},
                                           TiltCase{-0.15f, Intent::None}, TiltCase{-0.1501f, Intent::Left}));

TEST(Tilt, ARestingFingerBelowTheTopQuarterJumps) {
  const std::pair<float, bool> cases[] = {{809, true}, {810, false}};
  for (const auto& [y, jumps] : cases) {
    PlayerRoom room;
    room.h.frame();
    Statics.OnScreenButtons = false;
    Statics.Accelerometer = true;
    room.h.frame({.touches = {{0, {1000, y}, {}, TouchPhase::Stationary}}});
    EXPECT_EQ(room.probe().TouchJump(), jumps) << y;
  }
}

TEST(Paused, TouchesNeitherMoveNorUnfreezeButKeysAndLevellingStillCount) {
  PlayerRoom room;
  room.h.frame();
  Statics.paused = true;
  room.h.frame({.touches = {{0, {100, 100}, {}, TouchPhase::Stationary}}});
  EXPECT_EQ(intentOf(room.probe()), Intent::None);
  EXPECT_TRUE(Statics.stopMovement);
  room.h.frame({.pressed = {Key::Right}});
  EXPECT_TRUE(room.animator().GetBool("WalkRight"));  // the keyboard's walking flags still change

  Statics.OnScreenButtons = false;
  Statics.Accelerometer = true;
  room.probe().TouchRight() = true;
  room.h.frame({.acceleration = {0.9f, 0, 0}});
  EXPECT_TRUE(room.probe().TouchRight());
  room.h.frame({.acceleration = {0.0f, 0, 0}});
  EXPECT_FALSE(room.probe().TouchRight());  // tilting back to level stops walking even while paused
}

TEST(JumpStart, NoJumpBeginsInTheFirstFifteenFrames) {
  PlayerRoom fresh;
  fresh.h.frames(14);
  fresh.h.frame({.pressed = {Key::Up}});
  EXPECT_FALSE(fresh.controller().AllowJump) << "frame 15";
  PlayerRoom later;
  later.h.frames(15);
  later.h.frame({.pressed = {Key::Up}});
  EXPECT_TRUE(later.controller().AllowJump) << "frame 16";
}

TEST(JumpStart, ASecondStartWithinATenthOfASecondOnlyDelaysTheNext) {
  const std::pair<float, bool> cases[] = {{0.05f, false}, {0.15f, true}};
  for (const auto& [ago, accepted] : cases) {
    PlayerRoom room;
    room.h.frames(30);
    auto p = room.probe();
    p.LastTimePressed() = room.h.engine.time() - ago;
    const float last = p.LastTimePressed();
    room.h.frame({.pressed = {Key::Up}});
    EXPECT_EQ(room.controller().AllowJump, accepted) << ago;
    EXPECT_EQ(p.GroundedJumpTimer(), 10) << ago;
    if (!accepted) {
      EXPECT_EQ(p.LastTimePressed(), last);
    }
  }
}

TEST(JumpStart, ARestingFingerJumpsAgainAtMostOncePer31Frames) {
  PlayerRoom room;
  room.h.frames(20);
  int starts = 0;
  bool before = false;
  for (int i = 0; i < 200; ++i) {
    room.h.frame({.touches = {{0, {1500, 100}, {}, TouchPhase::Stationary}}});
    const bool now = room.controller().AllowJump;
    if (now && !before) ++starts;
    before = now;
  }
  EXPECT_GE(starts, 2);
  EXPECT_LE(starts, 200 / 31 + 1);
}

}  // namespace
}  // namespace orv
