// Lifts and springs as the rooms use them, played frame by frame: the prince steps from a floor
// on to a lift's platform that lies level with it in a shaft one tile wide and is carried up, and
// a spring that lifts him into a slot too narrow to be pushed out of crushes him.

#include <gtest/gtest.h>

#include <string>

#include "support/Dump.h"
#include "support/Scenario.h"
#include "support/TestRoom.h"

namespace orv {
namespace {

/// A floor with its top at -3 and a shaft one tile wide and one deep in it (x 0 to 1), walls at
/// both ends, the prince standing on the floor right of the shaft.
test::TestRoom roomWithAOneTileShaft() {
  test::TestRoom room;
  room.solid("FloorLeft", -9, 0, -5, -3);
  room.solid("FloorRight", 1, 9, -5, -3);
  room.solid("ShaftBottom", 0, 1, -5, -4);
  room.solid("LeftWall", -9, -8, -3, 5);
  room.solid("RightWall", 8, 9, -3, 5);
  room.place("Player", {2.5f, -2.4f});
  return room;
}

TEST(Lifts, ThePrinceStepsFromTheFloorOnToALevelPlatformInAOneTileShaftAndIsCarriedUp) {
  test::TestRoom room = roomWithAOneTileShaft();
  // Sunk in the shaft, its platform (2 wide, over the shaft's edges) is level with the floor; a
  // long pause keeps it resting there while he walks on, then it rises 0.04 at every move.
  room.place("Elevator", {0.5f, -3.125f})
      .name("Lift")
      .set("buttom", -3.125f)
      .set("top", 0.875f)
      .set("speed", 0.02f)
      .set("pausetime", 120)
      .set("goingUp", false);
  const std::string walkOn = "orvane-input 1\n@1 press Left\n@30 release Left\n@400 end\n";

  // Standing on the floor (top -3) or on the platform (top 0.125 above the lift), he is 0.615
  // above it.
  const float standing = 0.125f + 0.615f;
  const test::Dump on = test::play(room, walkOn, {.frames = 40});
  EXPECT_LT(on.object("Player").position().x, 1.2f) << "he walked past the platform's edge (1.5) on to it";
  EXPECT_NEAR(on.object("Player").position().y - on.object("Lift").position().y, standing, 0.05f);

  const test::Dump carried = test::play(room, walkOn);
  const float lift = carried.object("Lift").position().y;
  ASSERT_GT(lift, -2.9f) << "the lift has moved up";
  EXPECT_NEAR(carried.object("Player").position().y - lift, standing, 0.05f) << "and he rides it";
  EXPECT_NEAR(carried.object("Player").position().x, on.object("Player").position().x, 0.01f);
  EXPECT_EQ(carried.json()["deaths"], 0);
}

/// A floor with its top at -3, a spring on it under a slot one tile wide closed at y = 1, and the
/// prince standing on the spring.
test::TestRoom roomWithASpringUnderASlot() {
  test::TestRoom room;
  room.solid("Floor", -9, 9, -5, -3);
  room.solid("SlotLeft", -9, -0.5f, 0, 5);
  room.solid("SlotRight", 0.5f, 9, 0, 5);
  room.solid("SlotTop", -0.5f, 0.5f, 1, 5);
  // The spring's foot stays on the floor; its top (0.5 above its position) rises from -2 to 0.6.
  room.place("Spring", {0, -2.5f}).name("Piston").set("buttom", -2.5f).set("top", 0.1f).set("speed", 0.02f);
  room.place("Player", {0, -1.4f});
  return room;
}

TEST(Springs, ASpringThatLiftsThePrinceIntoASlotCrushesHim) {
  const test::TestRoom room = roomWithASpringUnderASlot();
  // A step to wake the world, and back on to the spring's middle.
  const std::string stand = "orvane-input 1\n@1 press Left\n@2 release Left\n@3 press Right\n@4 release Right\n";

  const test::Dump rising = test::play(room, stand, {.frames = 60});
  EXPECT_GT(rising.object("Player").position().y, -1.0f) << "carried up";
  EXPECT_EQ(rising.statics("Dying"), false) << "not yet in the slot";

  const test::Dump top = test::play(room, stand, {.frames = 200});
  EXPECT_EQ(top.json()["deaths"], 1) << "squeezed between the spring and the slot's top";
  EXPECT_EQ(top.statics("IsNormalDeath"), true);
}

}  // namespace
}  // namespace orv
