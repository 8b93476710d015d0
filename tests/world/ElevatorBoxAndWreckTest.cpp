// A rock's bottom trigger (electric floors, kill areas, treadmills, the elevator box's zone) and the
// wreckable rock, each called directly on the shipped prefabs.

#include <gtest/gtest.h>

#include "world/WorldTestRoom.h"

namespace orv {
namespace {

using test::WorldRoom;

// The zone: x from -4 to 4, y from -1 to 3; the box stands in it on the floor at y 0.5.
test::TestRoom boxRoom() {
  test::TestRoom room = test::bareRoom();
  room.solid("Floor", -9, 9, -1, 0);
  test::place(room, "ElevatorBoxRock", {0, 0.5f}, "Box",
              {{"EffectLeftPoint", -4}, {"EffectRightPoint", 4}, {"EffectHightButtom", -1}, {"EffectHightTop", 3}});
  // Both rooms start at y 2, so a test reads how far the box drove them as the difference from 2.
  test::place(room, "ElevatorRoom", {-6, 2}, "ElevatorRoom", {{"Top", 4}, {"Buttom", -4}});
  test::place(room, "ElevatorRoom", {6, 2}, "Other", {{"Top", 4}, {"Buttom", -4}, {"Inverse", true}});
  room.then([](Scene& s) {
    for (const char* tag : {"ElectricRockBC", "KillArea", "Treadmill", "Untagged"}) test::standIn(s, tag);
  });
  return room;
}

// Calls the scripts of the placed prefabs directly instead of running frames, so the box neither
// falls nor slides between two steps.
struct BoxRoom : WorldRoom {
  BoxRoom() : WorldRoom(boxRoom()) {}
  RockElectricBC& bottom() { return script<RockElectricBC>("Box"); }
  Rigidbody2D& body() { return *object("Box").getComponent<Rigidbody2D>(); }
  BoxCollider2D& other(const std::string& tag) { return *object("StandIn" + tag).getComponent<BoxCollider2D>(); }
  // One call is one step: the box is put down first, then its script measures that position. The
  // order of calls is therefore the path the box takes.
  void boxAt(float x, float y = 0.5f) {
    object("Box").setPosition({x, y, 0});
    bottom().FixedUpdate();
  }
  float roomY() { return object("ElevatorRoom").position().y; }
  float otherY() { return object("Other").position().y; }
};

struct ZoneCase {
  const char* why;
  std::vector<Vec2> moves;  // where the box is at each step, in order
  // Added to the starting height 2 for ElevatorRoom and subtracted from it for Other, so one
  // number checks both directions.
  float roomDy;             // the room that is not inverse; the inverse one goes the other way
};

TEST(ElevatorBox, SidewaysMovesInsideTheZoneDriveTheRooms) {
  // A room moves by the sideways distance with its sign turned. In the last case the inside
  // positions are 3, -2 and 1, which gives +5 and then -3, so 2 in all; the step at 6 is not
  // measured. The room passes y 7 on the way, above its Top of 4, and still ends at 4, because
  // these direct steps do not apply the room's limits.
  const ZoneCase cases[] = {
      {"the first step inside only measures", {{0.5f, 0.5f}}, 0.0f},
      {"pushed right: the rooms go down (the inverse one up)", {{0, 0.5f}, {0.3f, 0.5f}}, -0.3f},
      {"pushed left: the rooms go up", {{0, 0.5f}, {-0.5f, 0.5f}}, 0.5f},
      {"there and back again", {{0, 0.5f}, {1, 0.5f}, {0.25f, 0.5f}}, -0.25f},
      {"a fall inside the zone drives nothing", {{0, 0.5f}, {0, 2.5f}, {0, -0.5f}}, 0.0f},
      {"the left bound itself is outside", {{-4, 0.5f}, {-3.5f, 0.5f}}, 0.0f},
      {"the right bound itself is outside", {{3.5f, 0.5f}, {4, 0.5f}}, 0.0f},
      {"the top bound itself is outside", {{0, 0.5f}, {1, 3}}, 0.0f},
      {"the bottom bound itself is outside", {{0, 0.5f}, {1, -1}}, 0.0f},
      {"back inside after a trip outside: the whole way since it was last inside",
       {{3, 0.5f}, {6, 0.5f}, {-2, 0.5f}, {1, 0.5f}}, 2.0f},
  };
  for (const ZoneCase& c : cases) {
    // Each case needs a fresh room, since the script remembers the last inside position from step
    // to step and would otherwise measure the first move against the case before.
    BoxRoom room;
    for (const Vec2 at : c.moves) room.boxAt(at.x, at.y);
    EXPECT_NEAR(room.roomY(), 2 + c.roomDy, 1e-5f) << c.why;
    EXPECT_NEAR(room.otherY(), 2 - c.roomDy, 1e-5f) << c.why;
  }
}

TEST(ElevatorBox, AnOrdinaryRockDrivesNothing) {
  BoxRoom room;
  room.bottom().IsElevatorBox = false;
  room.boxAt(0);
  room.boxAt(1);
  EXPECT_EQ(room.roomY(), 2.0f);
  // The box stood at 0 and then at 1, both inside the zone, yet prevx is still -5000: with the
  // flag off, not even the position is recorded.
  EXPECT_EQ(RockElectricBCProbe(room.bottom()).prevx(), -5000.0f);
}

struct BottomCase {
  const char* why;
  const char* tag;
  int flagsBefore;
  int flagsAfterStay;
  int flagsAfterLeave;
  bool onTreadmill;
};

TEST(RockBottom, ElectricFloorsAndKillAreasHoldItsHeightTreadmillsAreNoted) {
  // The rock starts held sideways and free to fall, so a case shows both that the height gets
  // frozen and that the sideways hold is dropped.
  constexpr int kHeld = FreezePositionX | FreezeRotation;
  const BottomCase cases[] = {
      {"an electric floor holds its height and frees it sideways", "ElectricRockBC", kHeld,
       FreezePositionY | FreezeRotation, FreezeRotation, false},
      {"a kill area does the same", "KillArea", kHeld, FreezePositionY | FreezeRotation, FreezeRotation, false},
      {"a treadmill is noted, the flags are left", "Treadmill", kHeld, kHeld, kHeld, true},
      {"anything else is nothing", "Untagged", kHeld, kHeld, kHeld, false},
  };
  for (const BottomCase& c : cases) {
    BoxRoom room;
    room.body().setConstraints(c.flagsBefore);
    room.bottom().OnTriggerStay2D(room.other(c.tag));
    EXPECT_EQ(room.body().constraints(), c.flagsAfterStay) << c.why;
    // The trigger's script writes this flag on the RockScript of the same object; the rigidbody's
    // constraints do not show it.
    EXPECT_EQ(room.script<RockScript>("Box").isOnTreadmill, c.onTreadmill) << c.why;
    // Leaving an electric floor or a kill area frees the height but does not bring back
    // FreezePositionX: kHeld becomes FreezePositionY | FreezeRotation on touching and
    // FreezeRotation alone afterwards.
    room.bottom().OnTriggerExit2D(room.other(c.tag));
    EXPECT_EQ(room.body().constraints(), c.flagsAfterLeave) << c.why;
    EXPECT_FALSE(room.script<RockScript>("Box").isOnTreadmill) << c.why;
  }
}

// ---- Wreckable rocks ------------------------------------------------------------------------

test::TestRoom wreckRoom() {
  test::TestRoom room = test::bareRoom();
  room.solid("Floor", -9, 9, -1, 0);
  test::place(room, "WreckRock", {0, 0.5f}, "Brittle");
  // Takes part only in the elevator box test at the end, where the rock looks it up by this name.
  test::place(room, "ElevatorRoom", {6, 2}, "ElevatorRoom", {{"Top", 4}, {"Buttom", -4}});
  room.then([](Scene& s) {
    for (const char* tag : {"HiddenWall", "ElectricRockBC", "Exit", "KillArea", "DontTouch", "KnightMovement",
                            "Knight", "KnightRed", "KnightDeath", "Player", "Rock", "Untagged", "PlayerDeatBox"})
      test::standIn(s, tag);
  });
  return room;
}

struct WreckRoom : WorldRoom {
  WreckRoom() : WorldRoom(wreckRoom()) {}
  WreckRockScript& wreck() { return script<WreckRockScript>("Brittle"); }
  WreckRockScriptProbe probe() { return WreckRockScriptProbe(wreck()); }
  BoxCollider2D& other(const std::string& tag) { return *object("StandIn" + tag).getComponent<BoxCollider2D>(); }
  AudioSource& source() { return *object("Brittle").getComponent<AudioSource>(); }
  // Asks the scene by name instead of keeping a reference, which would dangle once the rock has
  // been destroyed.
  bool brittleThere() { return h.scene().find("Brittle") != nullptr; }
};

TEST(WreckRock, EverythingButAFewKindsBreaksIt) {
  const struct {
    const char* tag;
    bool breaks;
  } cases[] = {
      {"HiddenWall", false}, {"ElectricRockBC", false}, {"Exit", false},  {"KillArea", false},
      {"DontTouch", false},  {"KnightMovement", false}, {"Knight", false}, {"KnightRed", false},
      {"KnightDeath", false}, {"Player", true},         {"Rock", true},    {"Untagged", true},
      {"PlayerDeatBox", true},
  };
  // The state, the animator's flag on the child Wreck and the sound must agree after a single
  // call, so breaking starts all three at once and a spared tag starts none.
  for (const auto& c : cases) {
    WreckRoom room;
    room.wreck().OnTriggerStay2D(room.other(c.tag));
    EXPECT_EQ(room.probe().WreckRock(), c.breaks) << c.tag;
    EXPECT_EQ(room.object("Brittle").findChild("Wreck")->getComponent<Animator>()->GetBool("WreckRock"), c.breaks)
        << c.tag;
    EXPECT_EQ(room.source().isPlaying(), c.breaks) << c.tag;
  }
}

TEST(WreckRock, IsGoneInThe51stFrameThatSeesItBreaking) {
  WreckRoom room;
  room.wreck().OnTriggerStay2D(room.other("Player"));
  for (int frame = 1; frame <= 50; ++frame) {
    room.h.frame();
    // An assertion that ends the test, because the lines below look the rock up again and need it
    // to exist.
    ASSERT_TRUE(room.brittleThere()) << "frame " << frame;
  }
  // Read before the next frame, as the script goes away with the rock. The timer has run down to 0
  // after frame 50 while the rock still stands; frame 51 removes it.
  EXPECT_EQ(room.probe().WreckRockTimer(), 0);
  room.h.frame();
  EXPECT_FALSE(room.brittleThere());
  EXPECT_TRUE(Statics.DeletedObjectsNames->empty()) << "a broken rock is back when the room is entered again";
}

TEST(WreckRock, ItsSoundPlaysAtMostOnceAndWaitsForASilentSource) {
  WreckRoom room;
  AudioSource& source = room.source();
  source.Play();  // the slide is still heard
  room.wreck().OnTriggerStay2D(room.other("Rock"));
  EXPECT_TRUE(room.probe().WreckRock()) << "the wreck goes on";
  EXPECT_FALSE(room.probe().played());
  source.Stop();
  // The rock is already breaking, but its sound has not been heard, so a later contact tries again
  // and succeeds now that the source is silent.
  room.wreck().OnTriggerStay2D(room.other("Rock"));
  EXPECT_TRUE(room.probe().played());
  EXPECT_EQ(source.clip()->path, "Sounds/Rockwrecked");
  EXPECT_EQ(source.maxDistance(), 50.0f);
  // With the source silent once more, only the played flag can keep the third contact from
  // starting the sound again.
  source.Stop();
  room.wreck().OnTriggerStay2D(room.other("Rock"));
  EXPECT_FALSE(source.isPlaying());
}

TEST(WreckRock, AnElevatorBoxBreaksButStaysAndDrivesTheRoomNamedElevatorRoom) {
  WreckRoom room;
  WreckRockScript& w = room.wreck();
  // The room places this rock without zone fields, so they are set here, before the first frame
  // runs. The zone is the same as in the box tests: x from -4 to 4, y from -1 to 3.
  w.IsElevatorBox = true;
  w.EffectLeftPoint = -4;
  w.EffectRightPoint = 4;
  w.EffectHightButtom = -1;
  w.EffectHightTop = 3;
  w.OnTriggerStay2D(room.other("Player"));
  // Well past the 51 frames after which an ordinary wreck is gone. These frames also let the
  // script record the resting position x 0, from which the next move is measured.
  room.h.frames(60);
  EXPECT_TRUE(room.brittleThere());
  Statics.stopMovement = true;  // the rock stays where it is put
  room.object("Brittle").setPosition({-0.5f, 0.5f, 0});
  room.h.frame();
  EXPECT_NEAR(room.object("ElevatorRoom").position().y, 2.5f, 1e-5f) << "moved left: up, whatever Inverse says";
  // From -0.5 to 0.25 is 0.75 to the right, so the room sinks from 2.5 to 1.75. The drive goes on
  // although stopMovement is set.
  room.object("Brittle").setPosition({0.25f, 0.5f, 0});
  room.h.frame();
  EXPECT_NEAR(room.object("ElevatorRoom").position().y, 1.75f, 1e-5f);
}

}  // namespace
}  // namespace orv
