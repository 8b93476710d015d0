// Whole behaviours through the real program: input scripts played headless through the test
// rooms Rocks and Elevators, checked in the state dumps at chosen frames.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/Dump.h"
#include "support/Scenario.h"

namespace orv {
namespace {

/// Plays the fixture script in the room up to `frames` and gives the state then.
test::Dump play(const std::string& room, const std::string& script, int frames) {
  // Each call runs the program from the beginning. Two calls with the same script and different
  // frame counts are therefore two moments of one run, which holds only while playback is
  // deterministic. ORVANE_FIXTURES is a string literal from the build, joined to its neighbours by
  // the compiler.
  return test::runOrvane("--scene " + room + " --input " ORVANE_FIXTURES "/replays/" + script + " --frames " +
                         std::to_string(frames));
}

float x(const test::Dump& d, const std::string& name) { return d.object(name).position().x; }
float y(const test::Dump& d, const std::string& name) { return d.object(name).position().y; }

// Walking covers 0.05 a frame, so 20 frames allow at most 1.0, and the lower limit leaves room for
// small losses in contact. The prince's half width is 0.35 and the rock's 0.5, so the last
// position check compares his right side with the rock's left face.
TEST(Scenario, AGroundedPrinceWalkingIntoARockPushesItAtAboutWalkingSpeed) {
  const auto before = play("Rocks", "rock_push_into_row.txt", 40);
  const auto after = play("Rocks", "rock_push_into_row.txt", 60);
  const float pushed = x(after, "PushRock") - x(before, "PushRock");
  EXPECT_GT(pushed, 0.9f) << "20 frames of walking go 1.0";
  EXPECT_LE(pushed, 1.0f);
  EXPECT_NEAR(x(after, "Player") + 0.35f, x(after, "PushRock") - 0.5f, 0.05f) << "he stays at its side";
  EXPECT_EQ(after.object("PushRock").field("RockScript", "AllowMovingRight"), true);
}

// The row's first rock is centred at 4.5, so its left face is at 4.0 and a rock one unit wide can
// come no further than 3.5. It may stop up to 0.15 short. The row's own positions are compared
// without slack, because even a slight push would be a failure.
TEST(Scenario, ARockStopsAtARowAndTheRowCannotBePushed) {
  const auto end = play("Rocks", "rock_push_into_row.txt", 180);
  EXPECT_GT(x(end, "PushRock"), 3.35f);
  EXPECT_LE(x(end, "PushRock"), 3.5f) << "stopped at the row's first rock (at 4.5)";
  EXPECT_EQ(end.object("PushRock").field("RockScript", "freezright"), true);
  EXPECT_FLOAT_EQ(x(end, "RowRock1"), 4.5f);
  EXPECT_FLOAT_EQ(x(end, "RowRock2"), 5.5f);
  EXPECT_LT(x(end, "Player") + 0.35f, x(end, "PushRock") - 0.45f) << "the prince does not sink into it";
}

TEST(Scenario, APrinceJumpingAgainstARockDoesNotMoveIt) {
  // Samples spread over the script, so that a rock moved and later put back would still be
  // noticed.
  for (const int frame : {22, 40, 70, 150}) {
    const auto at = play("Rocks", "rock_jump_against.txt", frame);
    EXPECT_FLOAT_EQ(x(at, "PushRock"), 0.5f) << "frame " << frame;
  }
  const auto end = play("Rocks", "rock_jump_against.txt", 150);
  EXPECT_NEAR(y(end, "Player"), -1.4f, 0.05f) << "he stands on the rock";
}

TEST(Scenario, ARockPushedOntoABrittleRockBreaksItAndFallsStraightDown) {
  const auto pushing = play("Rocks", "rock_off_the_edge.txt", 50);
  EXPECT_TRUE(pushing.has("BrittleRock"));
  EXPECT_LT(x(pushing, "EdgeRock"), -4.5f) << "the rock is pushed onto the brittle one";
  // Taken once the rock is past the edge. At 0.05 a frame, even one more frame of pushing would
  // exceed the 0.01 allowed between here and the landing.
  const auto overTheGap = play("Rocks", "rock_off_the_edge.txt", 75);
  const auto landed = play("Rocks", "rock_off_the_edge.txt", 250);
  EXPECT_FALSE(landed.has("BrittleRock")) << "broken and gone";
  EXPECT_NEAR(y(landed, "EdgeRock"), -3.5f, 0.03f) << "on the low floor";
  EXPECT_NEAR(x(landed, "EdgeRock"), x(overTheGap, "EdgeRock"), 0.01f) << "straight down";
}

TEST(Scenario, AnElevatorCarriesThePrinceUpAndDown) {
  const auto start = play("Elevators", "elevator_ride.txt", 10);
  const auto up = play("Elevators", "elevator_ride.txt", 240);
  const auto down = play("Elevators", "elevator_ride.txt", 480);
  // His height above the lift while he stands on it at the start; later frames are measured
  // against this, so the test needs no body sizes.
  const float standing = y(start, "Player") - y(start, "Lift");
  EXPECT_GT(y(up, "Lift"), 0.5f);
  EXPECT_NEAR(y(up, "Player") - y(up, "Lift"), standing, 0.05f) << "he stands on it at the top";
  EXPECT_LT(y(down, "Lift"), -2.5f);
  EXPECT_NEAR(y(down, "Player") - y(down, "Lift"), standing, 0.15f) << "and rides it down";
  EXPECT_NEAR(x(down, "Player"), x(start, "Player"), 0.01f);
}

// The spring travels 1.5 at 0.02 a step, which is 75 steps or 90 frames each way. Set going by the
// tap at frame 5, it is at its top near frame 95 and back at its foot near 185, which is why the
// samples lie around 100 and the last one is at 190.
TEST(Scenario, ASpringLiftsThePrinceStandingOnItAndLetsHimDownAgain) {
  test::TestRoom room;
  room.solid("Floor", -9, 9, -5, -4);
  room.place("Spring", {0, -3.5f}).name("Coil").set("buttom", -3.5f).set("top", -2.0f).set("speed", 0.02f);
  room.place("Player", {0, -2.4f});
  // One tap sets the world going; he stays where he stands.
  const std::string tap = "orvane-input 1\n@5 press Right\n@6 release Right\n";
  // Replays the same room and tap from the start, up to the given frame.
  const auto at = [&](int frames) {
    test::PlayOptions options;
    options.frames = frames;
    return test::play(room, tap, options);
  };
  const auto start = at(10);
  const float standing = y(start, "Player") - y(start, "Coil");
  float highest = y(start, "Coil");
  for (const int frames : {40, 70, 100, 130}) {
    const auto then = at(frames);
    SCOPED_TRACE("frame " + std::to_string(frames));
    EXPECT_NEAR(y(then, "Player") - y(then, "Coil"), standing, 0.15f) << "he rides on its top";
    highest = std::max(highest, y(then, "Coil"));
  }
  EXPECT_GT(highest, y(start, "Coil") + 1.0f) << "it rose most of the way to its top";
  const auto later = at(190);  // back near its foot, three seconds a round
  EXPECT_LT(y(later, "Coil"), highest - 0.5f) << "and sank again";
  EXPECT_NEAR(y(later, "Player") - y(later, "Coil"), standing, 0.15f);
  EXPECT_NEAR(x(later, "Player"), x(start, "Player"), 0.05f);
  // A ride that killed him on the way must fail even if he ends up in the right place.
  EXPECT_EQ(later.json()["deaths"], 0);
}

TEST(Scenario, ACratePushedAcrossItsZoneRaisesAndLowersTheElevatorRooms) {
  const auto start = play("Elevators", "elevator_box_drives_rooms.txt", 10);
  const auto midway = play("Elevators", "elevator_box_drives_rooms.txt", 80);
  const float pushed = x(midway, "DriveBox") - x(start, "DriveBox");
  // Far enough to measure, but still short of the rail, so the rooms are compared while the crate
  // is moving them.
  ASSERT_GT(pushed, 0.5f);
  ASSERT_LT(pushed, 1.2f);
  // The rooms follow the crate's position as it was before the last physics step.
  const float lowered = y(start, "ElevatorRoom") - y(midway, "ElevatorRoom");
  // The rooms lag the crate by one step. Walking covers 0.06 a step, so they may trail by that
  // much and a little more, but never lead. Both rooms follow the same crate position, hence the
  // much tighter check between them.
  EXPECT_GT(lowered, pushed - 0.07f) << "pushed right: down";
  EXPECT_LE(lowered, pushed);
  EXPECT_NEAR(y(midway, "ElevatorRoom2") - y(start, "ElevatorRoom2"), lowered, 1e-4f) << "the inverse one up";
  const auto end = play("Elevators", "elevator_box_drives_rooms.txt", 240);
  EXPECT_FLOAT_EQ(y(end, "ElevatorRoom"), -2.8f) << "held at Buttom";
  EXPECT_FLOAT_EQ(y(end, "ElevatorRoom2"), 0.0f) << "held at Top";
  // The crate's right side is half a unit from its centre; 0.1 is allowed past the rail's start.
  EXPECT_LT(x(end, "DriveBox") + 0.5f, -0.15f) << "the rail (from -0.25) stops it";
}

}  // namespace
}  // namespace orv
