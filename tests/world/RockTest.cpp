// The shipped rock in a room: held by the world freeze of the room start, falling and resting once
// the world moves, and carrying the prince who lands on it.

#include <gtest/gtest.h>

#include "support/Scenario.h"
#include "support/TestRoom.h"

namespace orv {
namespace {

// On the first start (no saved game) the swipe scheme is chosen; any resting finger unfreezes the
// world without moving the prince.
constexpr const char* kTouchAtFrame30 = R"(orvane-input 1
# nothing for half a second, then a resting finger high on the screen, then a while to settle
@30  touch 0 900 1000 stationary
@149 end
)";

test::TestRoom roomWithARockInTheAir() {
  test::TestRoom room;
  room.solid("Floor", -9, 9, -5, -4);
  room.place("Player", {-7, -3.4f});
  room.place("Rock", {0, 0});
  return room;
}

TEST(Rock, HangsWhereItIsPlacedUntilTheFirstInput) {
  const test::Dump before = test::play(roomWithARockInTheAir(), kTouchAtFrame30, {.frames = 30});
  EXPECT_EQ(before.statics("stopMovement"), true);
  EXPECT_TRUE(before.object("Rock").kinematic());
  EXPECT_FLOAT_EQ(before.object("Rock").position().y, 0.0f);
}

TEST(Rock, FallsOntoTheFloorOnceTheWorldMoves) {
  const test::Dump after = test::play(roomWithARockInTheAir(), kTouchAtFrame30);
  EXPECT_EQ(after.statics("stopMovement"), false);
  EXPECT_FALSE(after.object("Rock").kinematic());
  EXPECT_NEAR(after.object("Rock").position().y, -3.5f, 0.02f);  // resting on the floor, whose top is at -4
  EXPECT_NEAR(after.object("Rock").velocity().y, 0.0f, 0.01f);
  EXPECT_FLOAT_EQ(after.object("Rock").position().x, 0.0f);
}

TEST(Rock, CarriesThePrinceWhoLandsOnIt) {
  test::TestRoom room;
  room.solid("Floor", -9, 9, -5, -4);
  room.place("Rock", {0, -3.5f});
  room.place("Player", {0, -1});
  const test::Dump end = test::play(room, kTouchAtFrame30);
  // His feet on the rock's top at -3, which stands on the floor as he stands on it: on the boxes'
  // skins of a centimetre each, which may sink in by up to half a centimetre.
  EXPECT_NEAR(end.object("Player").position().y, -2.37f, 0.01f);
  EXPECT_NEAR(end.object("Rock").position().y, -3.5f, 0.02f);
  EXPECT_EQ(end.statics("IsGrounded"), true);
  EXPECT_FALSE(end.object("PlayerController").flag("Jump"));
}

}  // namespace
}  // namespace orv
