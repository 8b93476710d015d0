// Flames: the chase (ties go left and down), the lean counter with its six-step hysteresis, and
// hidden walls that hold a flame vertically while it slides along them.

#include <gtest/gtest.h>

#include "world/FlameScript.h"
#include "world/TrapStage.h"

namespace orv {
namespace {

using test::TrapStage;

// The prince stands in for himself as a plain box named "Player", so the flame sees him where the
// test puts him.
void place(TrapStage& stage, const char* name, Vec2 at) { stage.object(name).setPosition({at.x, at.y, 0}); }

TEST(Flame, StepsTowardsThePrinceAndTiesGoLeftAndDown) {
  const struct {
    Vec2 player;
    Vec2 expected;
    const char* why;
  } cases[] = {
      {{1, 1}, {0.1f, 0.1f}, "up and to the right"},        {{-1, -1}, {-0.1f, -0.1f}, "down and to the left"},
      {{1, 0}, {0.1f, -0.1f}, "level with it: down"},       {{0, 1}, {-0.1f, 0.1f}, "straight above it: left"},
      {{0, -1}, {-0.1f, -0.1f}, "straight below it: left"}, {{0, 0}, {-0.1f, -0.1f}, "on it: left and down"},
  };
  for (const auto& c : cases) {
    test::TestRoom room = test::trapRoom();
    room.then(test::box("Player", "Player", {5, 5}, {0.5f, 0.5f}));
    room.place("Flame", {0, 0}).set("speed", 0.1);
    TrapStage stage(room);
    place(stage, "Player", c.player);
    stage.step();
    const Vec3 at = stage.object("Flame").position();
    EXPECT_NEAR(at.x, c.expected.x, 1e-5f) << c.why;
    EXPECT_NEAR(at.y, c.expected.y, 1e-5f) << c.why;
  }
}

TEST(Flame, ACaughtUpFlameJittersAboutThePrince) {
  test::TestRoom room = test::trapRoom();
  room.then(test::box("Player", "Player", {1, 1}, {0.5f, 0.5f}));
  room.place("Flame", {0, 0}).set("speed", 0.05);
  TrapStage stage(room);
  stage.steps(60);
  for (int i = 0; i < 10; ++i) {
    stage.step();
    const Vec3 at = stage.object("Flame").position();
    EXPECT_LE(std::abs(at.x - 1), 0.05f + 1e-4f);
    EXPECT_LE(std::abs(at.y - 1), 0.05f + 1e-4f);
  }
}

TEST(Flame, LeanTurnsOnlyAfterSixStepsTheOtherWay) {
  test::TestRoom room = test::trapRoom();
  room.then(test::box("Player", "Player", {8, 0}, {0.5f, 0.5f}));
  room.place("Flame", {0, 0}).set("speed", 0.01);
  TrapStage stage(room);
  const FlameScript& flame = stage.component<FlameScript>("Flame");
  const auto lean = [&] { return stage.object("Flame").localEulerAngles().z; };
  // To the right: the counter climbs to 10 and stops there; the lean comes at 6.
  for (int i = 1; i <= 14; ++i) {
    stage.step();
    EXPECT_EQ(flame.orientation(), std::min(i, 10)) << "step " << i;
    EXPECT_FLOAT_EQ(lean(), i >= 6 ? 45.0f : 0.0f) << "step " << i;
  }
  // To the left: 15 steps bring the counter from 10 to -5 with the lean kept, the 16th to -6.
  place(stage, "Player", {-8, 0});
  for (int i = 1; i <= 16; ++i) {
    stage.step();
    EXPECT_EQ(flame.orientation(), 10 - i) << "step " << i;
    EXPECT_FLOAT_EQ(lean(), i < 16 ? 45.0f : 315.0f) << "step " << i;
  }
  stage.steps(10);
  EXPECT_EQ(flame.orientation(), -10) << "the counter stops at -10";
}

TEST(Flame, AHiddenWallHoldsItsHeightWhileItSlidesAlong) {
  const struct {
    const char* tag;
    bool holds;
  } cases[] = {{"HiddenWall", true}, {"Untagged", false}, {"KillArea", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tag);
    test::TestRoom room = test::trapRoom();
    room.then(test::box("Player", "Player", {-4, -3}, {0.5f, 0.5f}));
    room.then(test::box("Shelf", c.tag, {0, 0.5f}, {16, 1}, true));
    room.place("Flame", {4, 3}).set("speed", 0.05);
    TrapStage stage(room);
    stage.steps(200);
    const Vec3 at = stage.object("Flame").position();
    EXPECT_NEAR(at.x, -4, 0.06f) << "it slides along to above the prince";
    if (c.holds) {
      EXPECT_GT(at.y, 1.0f) << "it rests on the wall's top";
      EXPECT_LT(at.y, 1.6f);
    } else {
      EXPECT_NEAR(at.y, -3, 0.06f) << "only hidden walls hold a flame";
    }
  }
}

TEST(Flame, StandsStillWhileTheWorldIsFrozen) {
  test::TestRoom room = test::trapRoom();
  room.then(test::box("Player", "Player", {4, 4}, {0.5f, 0.5f}));
  room.place("Flame", {0, 0}).set("speed", 0.05);
  TrapStage stage(room);
  Statics.stopMovement = true;
  stage.steps(10);
  EXPECT_EQ(stage.object("Flame").position(), (Vec3{0, 0, 0}));
  EXPECT_EQ(stage.component<FlameScript>("Flame").orientation(), 0);
}

}  // namespace
}  // namespace orv
