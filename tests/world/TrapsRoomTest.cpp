// The shipped test room "Traps" as the game builds it from its map: once the prince's first input
// wakes the world, the saw runs its lane between the hidden wall and the block, the flame comes
// down to the hidden shelf and follows him along it, the barrier's shocks come and go with its
// cycle, the plant's hit box changes with its phase and the treadmill carries its rock. And the
// same through the real program, headless, played from an input script and read from its dump.

#include <gtest/gtest.h>

#include <string>

#include "content/ContentLibrary.h"
#include "platform/media/Animator.h"
#include "platform/physics/BoxCollider2D.h"
#include "state/Statics.h"
#include "support/Scenario.h"
#include "world/PlantScript.h"
#include "world/SawScript.h"

namespace orv {
namespace {

class TrapsRoom : public ::testing::Test {
 protected:
  TrapsRoom() : library(ORVANE_SOURCE_DIR "/assets") {
    ResetStaticsToStartUp();
    // Where `orvane --scene Traps` puts him: the new game's place lies inside this room's floor,
    // and his crush trigger would count that as being squeezed.
    Statics.CurrentPlayerPosition = *library.playerStart("Traps");
    library.attach(engine);
    engine.loadScene("Traps");
    engine.runFrame({});
    engine.runFrame(InputFrame{.pressed = {Key::Left}});  // the first input wakes the world
    engine.runFrame(InputFrame{.released = {Key::Left}});
  }
  ~TrapsRoom() override { ResetStaticsToStartUp(); }

  GameObject& object(const std::string& name) {
    GameObject* o = engine.scene()->find(name);
    if (!o) throw std::invalid_argument("the room has no \"" + name + "\"");
    return *o;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.runFrame({});
  }

  Engine engine{ORVANE_SOURCE_DIR "/assets"};
  ContentLibrary library;
};

TEST_F(TrapsRoom, TheSawRunsItsLaneBetweenTheHiddenWallAndTheBlock) {
  ASSERT_FALSE(Statics.stopMovement);
  const SawScript& saw = *object("Saw1").getComponent<SawScript>();
  float lowest = 100, highest = -100;
  int turns = 0;
  bool right = saw.moveRight;
  for (int i = 0; i < 600; ++i) {
    frames(1);
    const float x = object("Saw1").position().x;
    lowest = std::min(lowest, x);
    highest = std::max(highest, x);
    turns += saw.moveRight != right;
    right = saw.moveRight;
  }
  // The lane: the hidden wall ends at x -6, the block begins at -3; the saw is 0.8 wide.
  EXPECT_NEAR(lowest, -5.6f, 0.07f);
  EXPECT_NEAR(highest, -3.4f, 0.07f);
  EXPECT_GE(turns, 10);
  EXPECT_FLOAT_EQ(object("Saw1").position().y, -2.5f);
}

TEST_F(TrapsRoom, TheFlameRestsOnTheHiddenShelfAboveThePrince) {
  frames(900);
  const Vec3 flame = object("Flame1").position();
  const Vec3 prince = object("Player").position();
  EXPECT_NEAR(flame.x, prince.x, 0.03f) << "it followed him along the shelf";
  EXPECT_GT(flame.y, 1.0f) << "the shelf's top is at 1";
  EXPECT_LT(flame.y, 1.6f);
}

TEST_F(TrapsRoom, TheBarriersShocksComeAndGoWithItsCycle) {
  const BoxCollider2D& shock = *object("Barrier1").findChild("Shock")->getComponent<BoxCollider2D>();
  const BoxCollider2D& floor = *object("Barrier1").findChild("Floor")->getComponent<BoxCollider2D>();
  int on = 0, switches = 0;
  bool was = shock.enabled();
  for (int i = 0; i < 60 * 18; ++i) {
    frames(1);
    on += shock.enabled();
    switches += shock.enabled() != was;
    was = shock.enabled();
    ASSERT_TRUE(floor.enabled());
  }
  EXPECT_EQ(switches, 4) << "on and off in each of two cycles";
  EXPECT_NEAR(on / 60.0, 2 * 6.0, 0.6) << "about six seconds of each nine";
}

TEST_F(TrapsRoom, ThePlantsHitBoxGrowsAndShrinksWithItsPhase) {
  const BoxCollider2D& box = *object("Plant1").findChild("Body")->getComponent<BoxCollider2D>();
  int bud = 0, grown = 0;
  for (int i = 0; i < 60 * 10; ++i) {
    frames(1);
    bud += box.size() == PlantScript::kBudSize;
    grown += box.size() == PlantScript::kGrownSize;
  }
  EXPECT_EQ(bud + grown, 600);
  EXPECT_NEAR(bud / 600.0, 0.2, 0.02);
}

TEST_F(TrapsRoom, TheTreadmillCarriesItsRockToTheWall) {
  const float start = object("Rock2").position().x;
  frames(240);
  EXPECT_LT(start, 6.0f);
  EXPECT_NEAR(object("Rock2").position().x, 7.5f, 0.05f) << "against the wall, whose face is at 8";
}

// ---- The real program ---------------------------------------------------------------------

test::Dump runTrapsRoom(int frames) {
  return test::runOrvane("--scene Traps --input " ORVANE_FIXTURES "/replays/traps_stand_and_watch.txt --frames " +
                         std::to_string(frames));
}

TEST(TrapsRoomHeadless, TheSawTurnsAtBothEndsOfItsLane) {
  // The saw starts at -4.5 going left, 0.06 a step (five steps in six frames): it turns at the
  // hidden wall (-5.6) near frame 22, at the block (-3.4) near frame 66, at the wall again near 110.
  const struct {
    int frames;
    float atLeast, atMost;
    bool movingRight;
  } samples[] = {
      {20, -5.6f, -5.3f, false}, {40, -4.9f, -4.45f, true}, {70, -3.9f, -3.4f, false}, {100, -5.3f, -4.8f, false}};
  for (const auto& s : samples) {
    SCOPED_TRACE(s.frames);
    const test::Dump dump = runTrapsRoom(s.frames);
    const test::DumpObject saw = dump.object("Saw1");
    EXPECT_GE(saw.position().x, s.atLeast);
    EXPECT_LE(saw.position().x, s.atMost);
    EXPECT_EQ(saw.field("SawScript", "moveRight"), s.movingRight);
  }
}

TEST(TrapsRoomHeadless, TheBarrierShocksForSixSecondsOfItsNine) {
  // The prince's first input in frame 1 switches it on: the shocks come on near frame 14, all go
  // off between 6 and 6.5 seconds in, near frame 370, and the next cycle begins near frame 541.
  const struct {
    int frames;
    bool on, shocking;
  } samples[] = {{10, true, false},   {100, true, true},   {340, true, true},
                 {420, false, false}, {530, false, false}, {600, true, true}};
  for (const auto& s : samples) {
    SCOPED_TRACE(s.frames);
    const test::Dump dump = runTrapsRoom(s.frames);
    EXPECT_EQ(dump.object("Barrier1").animatorEnabled(), s.on);
    EXPECT_EQ(dump.object("Shock").colliderEnabled(), s.shocking);
    EXPECT_TRUE(dump.object("Floor").colliderEnabled());
  }
}

TEST(TrapsRoomHeadless, ThePlantIsABudForTheFirstSecondOfEachFive) {
  const struct {
    int frames;
    bool bud;
  } samples[] = {{30, true}, {150, false}, {280, false}, {330, true}, {400, false}};
  for (const auto& s : samples) {
    SCOPED_TRACE(s.frames);
    const test::Dump dump = runTrapsRoom(s.frames);
    const Vec2 size = dump.object("Body").colliderSize();
    EXPECT_EQ(size.x == PlantScript::kBudSize.x && size.y == PlantScript::kBudSize.y, s.bud);
    EXPECT_EQ(size.x == PlantScript::kGrownSize.x && size.y == PlantScript::kGrownSize.y, !s.bud);
  }
}

TEST(TrapsRoomHeadless, TheFlameComesToRestAboveThePrinceAndTheTreadmillCarriesItsRock) {
  const test::Dump end = runTrapsRoom(900);
  EXPECT_EQ(end.statics("stopMovement"), false);
  const Vec3 flame = end.object("Flame1").position();
  EXPECT_NEAR(flame.x, end.object("Player").position().x, 0.03f);
  EXPECT_GT(flame.y, 1.0f);
  EXPECT_LT(flame.y, 1.6f);
  EXPECT_NEAR(end.object("Rock2").position().x, 7.5f, 0.05f);
}

}  // namespace
}  // namespace orv
