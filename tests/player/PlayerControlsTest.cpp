// The prince's controls: the three touch schemes with their zones and thresholds, the keyboard, and
// the rules for when a jump may begin.

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "PlayerTestRoom.h"
#include "support/CaseNames.h"

namespace orv {
namespace {

using test::PlayerRoom;

// Drives the player controller with scripted touches, tilts and key presses, one frame at a time,
// and reads the outcome back through a probe, the animator and the global Statics. Each test
// builds its own room and lets it run at least one frame before it gives input or alters Statics,
// so the start-up is over by then. The touch tests pick a control scheme through two Statics
// flags, and Intent folds the three touch flags into one value that the case tables can compare.
// The jump tests at the end count frames from the room's start, because a start is refused early
// on and again for a while after another start.
enum class Intent { None, Left, Right, Jump };

// GoogleTest finds this overload by argument-dependent lookup and prints the name in a failure
// instead of a raw value. It has to stay in the same namespace as the enum.
void PrintTo(Intent i, std::ostream* os) {
  // Indexed by the enumerator's value, so the order must match Intent; a new enumerator without a
  // name here would read past the end.
  constexpr const char* kNames[] = {"None", "Left", "Right", "Jump"};
  *os << kNames[static_cast<int>(i)];
}

// The order matters when several flags are set: Jump hides both directions, and Left hides Right.
// A result of None therefore proves all three flags clear, while Jump says nothing about the other
// two.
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

void PrintTo(const ZoneCase& c, std::ostream* os) {
  *os << "finger at (" << c.x << ", " << c.y << ") on a screen " << c.width << " wide";
}

// GoogleTest rejects duplicate names within a suite, so two cases must not share width, x and y.
std::string nameOf(const ZoneCase& c) {
  return "W" + test::numberName(static_cast<float>(c.width)) + "_X" + test::numberName(c.x) + "_Y" + test::numberName(c.y);
}

class OnScreenButtonZones : public ::testing::TestWithParam<ZoneCase> {};

// On a 1920 wide screen the left button ends at 240 (W/8), the right one runs from there to 480
// (W/4), and the jump button starts at 1440 (3W/4). All bounds are exclusive, and the finger must
// also be below half the height, 540 of 1080.
TEST_P(OnScreenButtonZones, ARestingFingerActsOnlyInsideItsButton) {
  const ZoneCase c = GetParam();
  PlayerRoom room;
  room.h.engine.setScreen({c.width, 1080});
  room.h.frame();
  room.h.frame({.touches = {{0, {c.x, c.y}, {}, TouchPhase::Stationary}}});
  EXPECT_EQ(intentOf(room.probe()), c.expected) << "x " << c.x << " y " << c.y << " on " << c.width;
  EXPECT_FALSE(Statics.stopMovement);  // any touch unfreezes the world
}

// The 1917 wide cases pin down integer division. 1917/8 is 239.625 but counts as 239, so 239 is
// None and 239.5 is already Right; 1917/4 counts as 479, so 479 is None; three quarters counts as
// 1437, so 1437.5 jumps. With fractional bounds these results would differ.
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
                      ZoneCase{1917, 1437.5f, 100, Intent::Jump}),
    [](const auto& info) { return nameOf(info.param); });

struct LiftCase {
  const char* why;
  bool walkingRight;
  // Where the finger is lifted; where it first rested follows from walkingRight.
  float x;
  bool stillWalking;
};

void PrintTo(const LiftCase& c, std::ostream* os) { *os << c.why; }

class OnScreenButtonLifts : public ::testing::TestWithParam<LiftCase> {};

// The lift is judged by its own position, not by where the finger first rested. A finger resting
// at 300 starts him right; lifted at 100 it is in the left button, which does not stop a walk to
// the right, so he keeps going.
TEST_P(OnScreenButtonLifts, WalkingStopsOnlyWhenTheFingerLeavesItsOwnButton) {
  const LiftCase c = GetParam();
  PlayerRoom room;
  room.h.frame();
  const float start = c.walkingRight ? 300.0f : 100.0f;
  room.h.frame({.touches = {{0, {start, 100}, {}, TouchPhase::Stationary}}});
  // The same finger ends at the new place with no Moved frame between, so nothing but the lift can
  // change the walk.
  room.h.frame({.touches = {{0, {c.x, 100}, {}, TouchPhase::Ended}}});
  auto p = room.probe();
  // The touch flag, the walking state and the animator's flag have to agree, or he would move
  // without the matching animation.
  EXPECT_EQ(c.walkingRight ? p.TouchRight() : p.TouchLeft(), c.stillWalking) << c.why;
  EXPECT_EQ(p.Walking(), c.stillWalking) << c.why;
  EXPECT_EQ(room.animator().GetBool(c.walkingRight ? "WalkRight" : "WalkLeft"), c.stillWalking) << c.why;
}

// The x values assume a 1920 wide screen, which the test does not set itself: only there is 240
// exactly W/8, the boundary that belongs to neither button.
INSTANTIATE_TEST_SUITE_P(Cases, OnScreenButtonLifts,
                         ::testing::Values(LiftCase{"lifted inside the right button", true, 300, false},
                                           LiftCase{"lifted in the left button", true, 100, true},
                                           LiftCase{"lifted at W/8 stops neither", true, 240, true},
                                           LiftCase{"lifted inside the left button", false, 50, false},
                                           LiftCase{"left walker lifted at W/8", false, 240, true}),
                         test::NameByWhy{});

TEST(OnScreenButtons, LiftingTheJumpFingerReleasesTheJump) {
  PlayerRoom room;
  room.h.frame();
  room.h.frame({.touches = {{0, {1500, 100}, {}, TouchPhase::Stationary}}});
  // Without this check the expectations below would also pass if the jump had never been taken up.
  ASSERT_TRUE(room.probe().TouchJumpStay());
  room.h.frame({.touches = {{0, {1500, 100}, {}, TouchPhase::Ended}}});
  EXPECT_FALSE(room.probe().TouchJump());
  EXPECT_FALSE(room.probe().TouchJumpStay());
  EXPECT_FALSE(room.controller().AllowJump);
}

struct SwipeCase {
  // The finger's movement reported for this one frame, not its distance since it touched down.
  Vec2 delta;
  float y;
  Intent expected;
};

void PrintTo(const SwipeCase& c, std::ostream* os) {
  *os << "moved (" << c.delta.x << ", " << c.delta.y << ") at y " << c.y;
}

class Swipes : public ::testing::TestWithParam<SwipeCase> {};

TEST_P(Swipes, OnlyMovementsPastTheThresholdsCount) {
  const SwipeCase c = GetParam();
  PlayerRoom room;
  room.h.frame();
  // With both scheme flags off, the controller reads swipes.
  Statics.OnScreenButtons = false;
  Statics.Accelerometer = false;
  room.h.frame({.touches = {{0, {900, c.y}, c.delta, TouchPhase::Moved}}});
  EXPECT_EQ(intentOf(room.probe()), c.expected) << c.delta.x << "," << c.delta.y << " at y " << c.y;
}

// Sideways movement must exceed 3 and upward movement must exceed 2; equality counts as no swipe.
// No case has both past their thresholds, so the table does not settle which would win. The height
// limit is two thirds of 1080: 719 is read, 720 is not.
INSTANTIATE_TEST_SUITE_P(Thresholds, Swipes,
                         ::testing::Values(SwipeCase{{3, 0}, 100, Intent::None}, SwipeCase{{3.5f, 0}, 100, Intent::Right},
                                           SwipeCase{{-3, 0}, 100, Intent::None}, SwipeCase{{-3.5f, 1}, 100, Intent::Left},
                                           SwipeCase{{0, 2}, 100, Intent::None}, SwipeCase{{1, 2.5f}, 100, Intent::Jump},
                                           SwipeCase{{2, 2}, 100, Intent::None},  // as much up as sideways, but not more than 2 up
                                           SwipeCase{{10, 0}, 719, Intent::Right},
                                           SwipeCase{{10, 0}, 720, Intent::None}),  // the top third is not read
                         [](const auto& info) {
                           const SwipeCase& c = info.param;
                           // The height has to be part of the name, as two cases share the
                           // movement (10, 0).
                           return "Dx" + test::numberName(c.delta.x) + "_Dy" + test::numberName(c.delta.y) + "_Y" +
                                  test::numberName(c.y);
                         });

TEST(Swipes, OnlyTheFirstTouchIsRead) {
  PlayerRoom room;
  room.h.frame();
  Statics.OnScreenButtons = false;
  // The second finger's movement of 10 would walk him right if it came first; the resting first
  // finger gives None.
  room.h.frame({.touches = {{0, {900, 100}, {0, 0}, TouchPhase::Stationary}, {1, {900, 100}, {10, 0}, TouchPhase::Moved}}});
  EXPECT_EQ(intentOf(room.probe()), Intent::None);
}

TEST(Swipes, LiftingStopsWalkingAndReleasesTheJump) {
  PlayerRoom room;
  room.h.frame();
  Statics.OnScreenButtons = false;
  room.h.frame({.touches = {{0, {900, 100}, {10, 0}, TouchPhase::Moved}}});
  // Makes sure there is a walk to stop before the lift is tested.
  ASSERT_TRUE(room.probe().TouchRight());
  room.h.frame({.touches = {{0, {900, 100}, {}, TouchPhase::Ended}}});
  EXPECT_FALSE(room.probe().TouchRight());
  EXPECT_FALSE(room.probe().Walking());
  EXPECT_FALSE(room.animator().GetBool("WalkRight"));
}

struct TiltCase {
  const char* name;
  float x;          // the sideways acceleration, in g
  Intent before;    // how he was walking before the tilt (set as intents, so the world stays frozen)
  bool paused;
  Intent expected;
  bool unfreezes;   // the tilt clears stopMovement
};

void PrintTo(const TiltCase& c, std::ostream* os) {
  *os << c.name << " (tilt " << c.x << (c.paused ? ", paused" : "") << ")";
}

class Tilt : public ::testing::TestWithParam<TiltCase> {};

// The tilt is one frame of acceleration on top of a preset walking intent. Anything from -0.15 to
// 0.15, both ends included, counts as level and clears the intent; beyond that he walks to that
// side and the freeze ends.
TEST_P(Tilt, SidewaysAccelerationPastAThresholdWalksAndUnfreezes) {
  const TiltCase c = GetParam();
  PlayerRoom room;
  room.h.frame();
  ASSERT_TRUE(Statics.stopMovement);  // frozen, as every room starts
  Statics.OnScreenButtons = false;
  Statics.Accelerometer = true;
  Statics.paused = c.paused;
  // Both flags are written, so a case with None before starts with neither set.
  room.probe().TouchRight() = c.before == Intent::Right;
  room.probe().TouchLeft() = c.before == Intent::Left;
  room.h.frame({.acceleration = {c.x, 0, 0}});
  // For the walker who is turned from left to right, this also proves the left flag was cleared,
  // since intentOf looks at Left before Right.
  EXPECT_EQ(intentOf(room.probe()), c.expected);
  EXPECT_EQ(Statics.stopMovement, !c.unfreezes);
}

// The pairs 0.15 and 0.1501, and their negatives, fix the comparison as strict. In the paused
// cases a tilt of 0.9 leaves the intent as it was, whether set or not, while 0 still clears it.
INSTANTIATE_TEST_SUITE_P(
    Thresholds, Tilt,
    ::testing::Values(TiltCase{"ExactlyRightThresholdStandsStill", 0.15f, Intent::None, false, Intent::None, false},
                      TiltCase{"ExactlyRightThresholdStopsWalking", 0.15f, Intent::Right, false, Intent::None, false},
                      TiltCase{"PastRightThresholdWalksRight", 0.1501f, Intent::None, false, Intent::Right, true},
                      TiltCase{"PastRightThresholdTurnsAWalkerLeft", 0.1501f, Intent::Left, false, Intent::Right, true},
                      TiltCase{"LevelStopsWalking", 0.0f, Intent::Left, false, Intent::None, false},
                      TiltCase{"ExactlyLeftThresholdStandsStill", -0.15f, Intent::None, false, Intent::None, false},
                      TiltCase{"ExactlyLeftThresholdStopsWalkingRight", -0.15f, Intent::Right, false, Intent::None, false},
                      TiltCase{"ExactlyLeftThresholdStopsWalkingLeft", -0.15f, Intent::Left, false, Intent::None, false},
                      TiltCase{"PastLeftThresholdWalksLeft", -0.1501f, Intent::None, false, Intent::Left, true},
                      // While paused a tilt neither walks nor unfreezes, but levelling still stops.
                      TiltCase{"PausedTiltRightDoesNothing", 0.9f, Intent::None, true, Intent::None, false},
                      TiltCase{"PausedTiltLeftDoesNothing", -0.9f, Intent::None, true, Intent::None, false},
                      TiltCase{"PausedTiltKeepsAWalkerWalking", 0.9f, Intent::Right, true, Intent::Right, false},
                      TiltCase{"PausedLevelStillStops", 0.0f, Intent::Right, true, Intent::None, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Tilt, ARestingFingerBelowTheTopQuarterJumps) {
  // 810 is three quarters of 1080, and the finger must be strictly below it.
  const std::pair<float, bool> cases[] = {{809, true}, {810, false}};
  for (const auto& [y, jumps] : cases) {
    // A new room for each height, so that the jump from 809 cannot carry over into the case of
    // 810.
    PlayerRoom room;
    room.h.frame();
    Statics.OnScreenButtons = false;
    Statics.Accelerometer = true;
    // At x 1000 the finger is outside all the on-screen buttons, so a jump here comes from the
    // tilt scheme's own rule.
    room.h.frame({.touches = {{0, {1000, y}, {}, TouchPhase::Stationary}}});
    EXPECT_EQ(room.probe().TouchJump(), jumps) << y;
  }
}

TEST(Paused, TouchesNeitherMoveNorUnfreezeButKeysAndLevellingStillCount) {
  PlayerRoom room;
  room.h.frame();
  Statics.paused = true;
  // The same touch would walk him left if the game were not paused.
  room.h.frame({.touches = {{0, {100, 100}, {}, TouchPhase::Stationary}}});
  EXPECT_EQ(intentOf(room.probe()), Intent::None);
  EXPECT_TRUE(Statics.stopMovement);
  room.h.frame({.pressed = {Key::Right}});
  EXPECT_TRUE(room.animator().GetBool("WalkRight"));  // the keyboard's walking flags still change

  Statics.OnScreenButtons = false;
  Statics.Accelerometer = true;
  // The intent is set by hand because a paused tilt cannot start one. The first tilt then has to
  // leave it alone and the level frame has to clear it.
  room.probe().TouchRight() = true;
  room.h.frame({.acceleration = {0.9f, 0, 0}});
  EXPECT_TRUE(room.probe().TouchRight());
  room.h.frame({.acceleration = {0.0f, 0, 0}});
  EXPECT_FALSE(room.probe().TouchRight());  // tilting back to level stops walking even while paused
}

// The press falls in the frame after the ones already run: 14 + 1 is frame 15, still refused, and
// 15 + 1 is frame 16, the first accepted. The second press needs a new room, because the count
// runs from the room's start.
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

struct UpPressCase {
  const char* name;
  int framesBefore;  // frames since the room started (the first 15 refuse a jump)
  bool paused, grounded, jumping;
  bool accepted;
};

void PrintTo(const UpPressCase& c, std::ostream* os) { *os << c.name; }

class UpPress : public ::testing::TestWithParam<UpPressCase> {};

// The world is frozen (as at every room start) and he is walking when Up goes down.
TEST_P(UpPress, OnlyAnAcceptedPressStartsAJumpAndUnfreezesTheWorld) {
  const UpPressCase c = GetParam();
  PlayerRoom room;
  room.h.frames(c.framesBefore);
  auto p = room.probe();
  Statics.paused = c.paused;
  // Set after the opening frames, which would otherwise settle these states themselves.
  p.Grounded() = c.grounded;
  room.controller().AllowJump = c.jumping;
  // Walking starts out true so that an accepted press, which clears it, can be told from a refused
  // one.
  p.Walking() = true;
  const int delay = p.GroundedJumpTimer();
  room.h.frame({.pressed = {Key::Up}});
  // With a jump under way the flag is already set, and a refused press must not clear it.
  EXPECT_EQ(room.controller().AllowJump, c.accepted || c.jumping);
  // An accepted press loads the delay with 10. A refused one lets the ordinary countdown go on: 3
  // would become 2, and 0 stays 0.
  EXPECT_EQ(p.GroundedJumpTimer(), c.accepted ? 10 : std::max(delay - 1, 0));
  EXPECT_EQ(p.Walking(), !c.accepted);
  // A jump already under way pushes on in the physics step, and the push unfreezes by itself.
  if (!c.jumping) {
    EXPECT_EQ(Statics.stopMovement, !c.accepted);
  }
}

// Every refused case differs from Accepted in just one condition, so a failure points at the rule
// that broke.
INSTANTIATE_TEST_SUITE_P(Cases, UpPress,
                         ::testing::Values(UpPressCase{"Accepted", 20, false, true, false, true},
                                           UpPressCase{"TooSoonAfterTheRoomStart", 5, false, true, false, false},
                                           UpPressCase{"Paused", 20, true, true, false, false},
                                           UpPressCase{"NotOnTheGround", 20, false, false, false, false},
                                           UpPressCase{"AJumpUnderWay", 20, false, true, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(JumpStart, ASecondStartWithinATenthOfASecondOnlyDelaysTheNext) {
  const std::pair<float, bool> cases[] = {{0.05f, false}, {0.15f, true}};
  for (const auto& [ago, accepted] : cases) {
    PlayerRoom room;
    room.h.frames(30);
    auto p = room.probe();
    // Puts the last start back in time. The press may be handled a frame later than this reading
    // of the clock, but that moves neither 0.05 nor 0.15 across the limit of 0.1 seconds.
    p.LastTimePressed() = room.h.engine.time() - ago;
    // Read back from the controller so that the comparison below is exact.
    const float last = p.LastTimePressed();
    room.h.frame({.pressed = {Key::Up}});
    EXPECT_EQ(room.controller().AllowJump, accepted) << ago;
    // Unlike the refusals in UpPress, this one loads the full delay, just as an accepted press
    // does.
    EXPECT_EQ(p.GroundedJumpTimer(), 10) << ago;
    if (!accepted) {
      // A refused press must leave the time alone, or repeated presses would keep extending the
      // wait.
      EXPECT_EQ(p.LastTimePressed(), last);
    }
  }
}

TEST(JumpStart, ARestingFingerJumpsAgainAtMostOncePer31Frames) {
  PlayerRoom room;
  // Gets past the opening frames in which no jump may begin.
  room.h.frames(20);
  int starts = 0;
  bool before = false;
  for (int i = 0; i < 200; ++i) {
    room.h.frame({.touches = {{0, {1500, 100}, {}, TouchPhase::Stationary}}});
    const bool now = room.controller().AllowJump;
    // Counts changes from false to true, so a jump lasting many frames is one start.
    if (now && !before) ++starts;
    before = now;
  }
  // At least two starts, or the upper limit would also hold if he never jumped again.
  EXPECT_GE(starts, 2);
  // 200 / 31 is 6 in whole numbers; one more allows for a start in the very first frame, as in
  // frames 0, 31 and so on up to 186.
  EXPECT_LE(starts, 200 / 31 + 1);
}

}  // namespace
}  // namespace orv
