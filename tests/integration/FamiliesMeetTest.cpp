// Where the families of the game meet, played frame by frame as the game plays them: rocks and
// elevators against knights, rocks on traps, pick-ups beside a walking knight.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "support/CaseNames.h"
#include "support/Dump.h"
#include "support/Program.h"
#include "support/Scenario.h"
#include "support/TempDirectory.h"
#include "support/TestRoom.h"

namespace orv {
namespace {

// The prince's first step unfreezes the world; he walks into the left wall and stays there.
const std::string kStepLeft = "orvane-input 1\n@1 press Left\n@2 release Left\n";

/// A room with a floor whose top is at -3, walls at both ends, the prince at the left wall.
test::TestRoom walledRoom(const std::string& name = "Test") {
  // The numbers after each name are left, right, bottom and top, so Floor spans x -9 to 9 with its
  // top at -3, and the walls leave -8 to 8 open. The prince starts at -7.5, half a unit from the
  // left wall's face, which is why the short step of kStepLeft leaves him out of the way of
  // whatever a test puts near the middle.
  test::TestRoom room(name);
  room.solid("Floor", -9, 9, -5, -3);
  room.solid("LeftWall", -9, -8, -3, 5);
  room.solid("RightWall", 8, 9, -3, 5);
  room.place("Player", {-7.5f, -2.4f});
  return room;
}

// The rock is placed half a unit to the left of the knight because he walks left from 0 and comes
// under it as it falls. Both plays use the same room and script and differ in length, so frame 60
// and frame 240 are read as two moments of one course: dying first, then gone with the coins paid.
TEST(FamiliesMeet, ARockFallingOnAKnightKillsItForAHundredCoins) {
  test::TestRoom room = walledRoom();
  room.place("Knight", {0, -2.385f}).name("Guard");
  room.place("Rock", {-0.5f, 0.0f});
  const test::Dump dying = test::play(room, kStepLeft, {.frames = 60});
  EXPECT_EQ(dying.object("Guard").field("KnightMainScript", "IsDying"), true);
  const test::Dump end = test::play(room, kStepLeft, {.frames = 240});
  EXPECT_FALSE(end.has("Guard"));
  EXPECT_EQ(end.statics("Score"), 100);
  EXPECT_EQ(end.statics("Dying"), false) << "the prince far away lives on";
}

// The area is one unit wide around x -2, so its right edge is at -1.5. The knight walks left from
// 0 and is expected at -1.15, his centre 0.35 short of that edge. If his speed or the area's place
// changes, frame 90 must still fall while he is dying and before he is removed.
TEST(FamiliesMeet, AKnightWalkingIntoAKillAreaDiesThere) {
  test::TestRoom room = walledRoom();
  room.place("Knight", {0, -2.385f}).name("Guard");
  room.place("KillArea", {-2, -2.5f}).size(1, 1);
  const test::Dump dying = test::play(room, kStepLeft, {.frames = 90});
  EXPECT_EQ(dying.object("Guard").field("KnightMainScript", "IsDying"), true);
  EXPECT_NEAR(dying.object("Guard").position().x, -1.15f, 0.05f) << "stopped at the area's edge";
  const test::Dump end = test::play(room, kStepLeft, {.frames = 260});
  EXPECT_FALSE(end.has("Guard"));
  EXPECT_EQ(end.statics("Score"), 100);
}

// Forty frames to the right take the prince from -7.5 over the diamond at -6 and the key at -5,
// while the knight starting at 5 stays far from him. The script's own end line closes the run at
// frame 120, so no frame count is passed.
TEST(FamiliesMeet, ADiamondAndAKeyTakenWhileAKnightWalksCountAndTheKnightWalksOn) {
  test::TestRoom room = walledRoom();
  room.place("DiamondYellow", {-6, -2.4f}).name("Diamond");
  room.place("YellowKey", {-5, -2.5f}).name("Key");
  room.place("Knight", {5, -2.385f}).name("Guard");
  const std::string walk = "orvane-input 1\n@1 press Right\n@40 release Right\n@120 end\n";
  const test::Dump end = test::play(room, walk);
  EXPECT_FALSE(end.has("Diamond"));
  EXPECT_FALSE(end.has("Key"));
  EXPECT_EQ(end.statics("Score"), 220) << "200 for the yellow diamond, 20 for the key";
  EXPECT_EQ(end.statics("YellowKeys"), 1);
  EXPECT_EQ(end.object("YellowKeyCounter").text(), "01");
  EXPECT_EQ(end.object("Guard").field("KnightMainScript", "IsDying"), false);
  EXPECT_LT(end.object("Guard").position().x, 4.0f) << "he kept walking";
  EXPECT_EQ(end.statics("Dying"), false);
}

// The pit is two units wide and its bottom lies at -4, with the barrier placed inside it at -3.5.
// The rock must come to rest on the barrier and not sink to its shocks. Comparing frame 120 with
// frame 400 shows that it has settled: in 280 frames it may neither creep down nor slide sideways
// by more than 0.01.
TEST(FamiliesMeet, ARockDroppedIntoABarriersPitRestsOnItsFloor) {
  test::TestRoom room;
  room.solid("FloorLeft", -9, -1, -5, -3);
  room.solid("FloorRight", 1, 9, -5, -3);
  room.solid("PitBottom", -1, 1, -5, -4);
  room.place("Player", {-7.5f, -2.4f});
  room.place("ElectricBarrier", {0, -3.5f}).name("Barrier");
  room.place("RockWithBottom", {0, -1.0f}).name("Rock");
  const test::Dump landed = test::play(room, kStepLeft, {.frames = 120});
  const test::Dump later = test::play(room, kStepLeft, {.frames = 400});
  EXPECT_GT(landed.object("Rock").position().y, -3.2f) << "on the barrier's floor, above its shocks";
  EXPECT_NEAR(later.object("Rock").position().y, landed.object("Rock").position().y, 0.01f);
  EXPECT_NEAR(later.object("Rock").position().x, 0.0f, 0.01f);
  EXPECT_EQ(later.statics("Dying"), false);
}

// Rock2 belongs to the Traps scene, so its place at frame 5 is taken as the starting point instead
// of a fixed number. The later runs check both edges of isOnTreadmill: set while the belt carries
// the rock, and cleared again once it is past the far end.
TEST(FamiliesMeet, ARockOnTheTreadmillOfTheTrapsRoomIsCarriedAlong) {
  const test::Dump start = test::runOrvane("--scene Traps --frames 5", kStepLeft);
  const test::Dump carried = test::runOrvane("--scene Traps --frames 60", kStepLeft);
  EXPECT_GT(carried.object("Rock2").position().x, start.object("Rock2").position().x + 0.5f);
  EXPECT_EQ(carried.object("Rock2").field("RockScript", "isOnTreadmill"), true);
  const test::Dump end = test::runOrvane("--scene Traps --frames 300", kStepLeft);
  EXPECT_GT(end.object("Rock2").position().x, 7.0f) << "off its far end";
  EXPECT_EQ(end.object("Rock2").field("RockScript", "isOnTreadmill"), false);
}

TEST(FamiliesMeet, ASawsDeathRestartsAtTheSavedEntryAndTheThousandCoinsAreCountedOffAndSaved) {
  const test::TempDirectory dir;
  ASSERT_EQ(test::installSave(R"({"Score": 5000, "CurrentRoom": "Traps", "CurrentPlayerPosition": {"x": -7.5, "y": -2.4, "z": 0}})", dir.path()), "");
  // He walks right into the saw coming his way.
  const std::string script = "orvane-input 1\n@1 press Right\n@200 release Right\n@700 end\n";
  // This run ends in the middle of the death. It shares its data directory with the full run
  // below, which still has to end at 4000: had the unfinished death already cost the save its
  // thousand coins, the second run would start from 4000 and end at 3000.
  const test::Dump dying = test::runOrvane("--scene Traps --frames 180", script, dir.path());
  EXPECT_EQ(dying.object("PlayerController").flag("Death"), true);
  EXPECT_EQ(dying.statics("stopMovement"), true);
  EXPECT_EQ(dying.object("Saw1").animatorEnabled(), false) << "the saw stands still while he dies";

  // Right is let go at frame 200, so the key does not carry him away from the saved entry at -7.5
  // in the time left until frame 700. DownScore back at 0 means that the counting has finished,
  // and the last check reads the save file itself, since a right score on the screen does not
  // prove it was written.
  const test::Dump end = test::runOrvane("--scene Traps", script, dir.path());
  EXPECT_EQ(end.scene(), "Traps");
  EXPECT_NEAR(end.object("Player").position().x, -7.5f, 0.01f);
  EXPECT_EQ(end.statics("Score"), 4000);
  EXPECT_EQ(end.statics("DownScore"), 0);
  EXPECT_EQ(end.object("Score").text(), "0004000");
  const test::ProgramRun saved = test::runProgram(std::string(ORVANE_BINARY) + " save show " + dir.file("OrvaneSave.xml"));
  ASSERT_EQ(saved.status, 0) << saved.err;
  EXPECT_EQ(nlohmann::json::parse(saved.out)["Score"], 4000);
}

// The world is frozen at the brother just as it is in a death, where stopMovement is true as well.
// That flag alone cannot tell the two apart, so Dying, IsNormalDeath and the animator's state are
// checked beside it.
TEST(FamiliesMeet, ThePrinceTakesTheMapAndReachesHisBrotherAlive) {
  test::TestRoom room = walledRoom();
  room.place("Map", {-6, -2.5f});
  room.place("Brother", {-4.5f, -3.0f});
  room.place("Congratulations", {0, 1.6f});
  const std::string walk = "orvane-input 1\n@1 press Right\n@50 release Right\n@200 end\n";
  const test::Dump end = test::play(room, walk);
  EXPECT_EQ(end.statics("HasMap"), true);
  EXPECT_EQ(end.statics("Dying"), false);
  EXPECT_EQ(end.statics("IsNormalDeath"), false);
  EXPECT_NE(end.object("PlayerController").animatorState(), "Death");
  EXPECT_TRUE(end.object("Congratulations").active());
  EXPECT_EQ(end.statics("stopMovement"), true) << "the world stands still while he stands at his brother";
}

TEST(FamiliesMeet, AKnightUnderAnElevatorComingDownDiesByItsEdge) {
  test::TestRoom room = walledRoom();
  // With speed 0 the knight stays at x 0, right under the lift; walking, he could leave its path
  // before it arrives. The lift starts at its top and is told to go down, so the 30-frame play
  // sees it still above him and the 60-frame play sees it reach him.
  room.place("Knight", {0, -2.385f}).name("Guard").set("speed", 0.0f);
  room.place("Elevator", {0, 0}).name("Lift").set("top", 0.0f).set("buttom", -3.0f).set("speed", 0.02f).set("goingUp", false);
  const test::Dump above = test::play(room, kStepLeft, {.frames = 30});
  EXPECT_EQ(above.object("Guard").field("KnightMainScript", "IsDying"), false);
  const test::Dump reached = test::play(room, kStepLeft, {.frames = 60});
  EXPECT_EQ(reached.object("Guard").field("KnightMainScript", "IsDying"), true);
  const test::Dump end = test::play(room, kStepLeft, {.frames = 200});
  EXPECT_FALSE(end.has("Guard"));
  EXPECT_EQ(end.statics("Score"), 100);
}

/// A room in which every kind of thing moves: a saw, a knight, an elevator, a flame, a plant, a
/// treadmill carrying a rock, a falling rock, the immortality ray's hum.
test::TestRoom busyRoom() {
  // A room of the game past the tutorial, whose shop and menus work as in every later room.
  test::TestRoom room = walledRoom("050");
  // The names given here are the ones the tests look up later. The two rocks need names of their
  // own because both are made from Rock: Carried starts above the treadmill, Falling in the air at
  // y 3.
  room.place("Saw", {-1, -2.5f}).set("moveRight", true);
  room.place("Knight", {3, -2.385f}).name("Guard");
  room.place("Elevator", {6.5f, -3.0f}).name("Lift").set("top", 0.0f).set("buttom", -3.0f).set("speed", 0.02f);
  room.place("Flame", {0, 2});
  room.place("Plant", {1.5f, -2.5f});
  room.place("Treadmill", {5, -3.5f});
  room.place("Rock", {4.5f, -2.5f}).name("Carried");
  room.place("Rock", {-2.5f, 3}).name("Falling");
  room.place("ImmortalRay", {7.5f, -1.5f}).size(1, 3);
  return room;
}

/// Between the two states nothing but the prince has moved, no animation runs, nothing sounds.
void expectStandingStill(const test::Dump& early, const test::Dump& late) {
  // Objects are matched by name, and the loop goes over the late state, so a thing that appeared
  // after the early one has nothing to be compared with and is passed over. The two states must
  // both be taken after the world stopped, or ordinary movement would count as a failure.
  for (const auto& o : late.json()["objects"]) {
    const std::string name = o["name"];
    if (name == "Player" || name == "PlayerController" || !early.has(name)) continue;
    const Vec3 before = early.object(name).position();
    const Vec3 after = late.object(name).position();
    EXPECT_NEAR(after.x, before.x, 1e-4f) << name;
    EXPECT_NEAR(after.y, before.y, 1e-4f) << name;
    // Animators are checked on active objects, and those whose names end in Button are left out,
    // so an interface button may keep its animation while the world is stopped. A disabled
    // animator is what stillness means here; the late state alone is asked.
    if (o.contains("animator") && o["active"].get<bool>() && !o["name"].get<std::string>().ends_with("Button")) {
      EXPECT_FALSE(o["animator"]["enabled"].get<bool>()) << name;
    }
    // An object can carry several sounds, so each entry is checked, whether or not the object is
    // active.
    if (o.contains("audio")) {
      for (const auto& a : o["audio"]) EXPECT_FALSE(a["playing"].get<bool>()) << name << " " << a["clip"];
    }
  }
}

TEST(FamiliesMeet, AtHisBrotherTheWholeWorldStandsStillAndFallsSilent) {
  test::TestRoom room = busyRoom();
  room.place("Brother", {-5.5f, -3.0f});
  room.place("Congratulations", {0, 1.6f});
  const std::string walk = "orvane-input 1\n@1 press Right\n@30 release Right\n@300 end\n";
  const test::Dump early = test::play(room, walk, {.frames = 60});
  const test::Dump late = test::play(room, walk);
  // The saw starts at -1 and the knight at 3, so each must have gone more than 0.1 before the
  // stop. Without this, a room that had not started moving at all would pass the comparison below.
  EXPECT_GT(early.object("Saw").position().x, -0.9f) << "the saw ran before he reached his brother";
  EXPECT_LT(early.object("Guard").position().x, 2.9f) << "and so did the knight";
  ASSERT_EQ(late.statics("stopMovement"), true);
  ASSERT_EQ(late.statics("Dying"), false);
  expectStandingStill(early, late);
}

TEST(FamiliesMeet, TheKeyShopPausesTheWholeWorldAndAfterItEverythingGoesOn) {
  const test::TestRoom room = busyRoom();
  const std::string script =
      "orvane-input 1\n@1 press Left\n@2 release Left\n@40 click BuyKeysButton\n@240 click CancelButton\n"
      "@250 press Left\n@251 release Left\n@400 end\n";
  // The shop is opened by the click at frame 40 and closed by the one at 240. Frames 100 and 239
  // both lie between them, the second being the last frame before the closing click, so the
  // comparison covers 139 frames of pause.
  const test::Dump open = test::play(room, script, {.frames = 100});
  const test::Dump stillOpen = test::play(room, script, {.frames = 239});
  EXPECT_EQ(stillOpen.statics("paused"), true);
  EXPECT_EQ(stillOpen.statics("stopMovement"), true);
  expectStandingStill(open, stillOpen);

  const test::Dump after = test::play(room, script);
  EXPECT_EQ(after.statics("paused"), false);
  EXPECT_EQ(after.statics("stopMovement"), false);
  EXPECT_EQ(after.statics("Dying"), false);
  // The sideways and upward distances are added, so one limit serves for the saw, which runs along
  // the floor, and the lift, which goes up and down, whichever way they happen to be heading.
  for (const char* moving : {"Saw", "Guard", "Lift", "Flame", "Carried"}) {
    const Vec3 a = stillOpen.object(moving).position();
    const Vec3 b = after.object(moving).position();
    EXPECT_GT(std::abs(b.x - a.x) + std::abs(b.y - a.y), 0.1f) << moving << " goes on";
  }
  EXPECT_TRUE(after.object("Saw").playing()) << "the saw is heard again";
  EXPECT_TRUE(after.object("Treadmill").playing()) << "and the treadmill";
}

// The pool fills the gap between the two floors, x -4 to 0 and y -5 to -3, with the key near its
// bottom. The same water kills a prince without the bottle by frame 200 in EveryDanger, so the
// bottle at -6.5 has to lie before the pool on his way. Right is held to the end, and Up from
// frame 250 to 340 brings him out on the far side.
TEST(FamiliesMeet, WithTheBottleHeFetchesAKeyFromThePoolAndOpensTheDoorWithIt) {
  test::TestRoom room;
  room.solid("Ground", -9, 9, -6, -5);
  room.solid("FloorLeft", -9, -4, -5, -3);
  room.solid("FloorRight", 0, 9, -5, -3);
  room.solid("LeftWall", -9, -8, -3, 5);
  room.solid("RightWall", 8, 9, -3, 5);
  room.place("Player", {-7.5f, -2.4f});
  room.place("Oxygen", {-6.5f, -2.5f}).name("Bottle").set("oxygenTimer", 30);
  room.place("Water", {-2, -4}).size(4, 2).name("Pool");
  room.place("YellowKey", {-2, -4.5f}).name("Key");
  room.place("YellowDoor", {3, -2}).name("Door");
  // Right all the way: the bottle, down into the pool over the key, a long swim up out of it, the door.
  const std::string script = "orvane-input 1\n@1 press Right\n@250 press Up\n@340 release Up\n@600 end\n";
  const test::Dump under = test::play(room, script, {.frames = 250});
  EXPECT_EQ(under.statics("isHeadInWater"), true);
  EXPECT_EQ(under.statics("YellowKeys"), 1) << "the key taken under water";
  EXPECT_FALSE(under.has("Key"));
  const test::Dump end = test::play(room, script);
  EXPECT_EQ(end.statics("Dying"), false);
  EXPECT_EQ(end.statics("isInWater"), false);
  EXPECT_EQ(end.statics("YellowKeys"), 0) << "used on the door";
  EXPECT_FALSE(end.has("Door"));
  EXPECT_GT(end.object("Player").position().x, 3.5f) << "through the doorway";
}

// Both rocks are one unit high, as the heights show: the brittle one lies at -2.5 on the floor at
// -3, the dropped one rests at -1.5 on top of it, and falls that one unit to -2.5 when its support
// is gone.
TEST(FamiliesMeet, ARockDroppedOnABrittleRockBreaksItAndLandsOnTheFloor) {
  test::TestRoom room = walledRoom();
  room.place("WreckRock", {0, -2.5f}).name("Brittle");
  room.place("Rock", {0, 1.5f}).name("Dropped");
  const test::Dump resting = test::play(room, kStepLeft, {.frames = 90});
  EXPECT_TRUE(resting.has("Brittle"));
  EXPECT_NEAR(resting.object("Dropped").position().y, -1.5f, 0.05f) << "on top of it while it breaks";
  const test::Dump end = test::play(room, kStepLeft, {.frames = 200});
  EXPECT_FALSE(end.has("Brittle"));
  EXPECT_NEAR(end.object("Dropped").position().y, -2.5f, 0.02f);
  EXPECT_NEAR(end.object("Dropped").position().x, 0.0f, 0.01f);
}

// Every danger, met in a room of its own: the death that fits it plays with the world frozen, and
// the restart puts back the saved game (room 001, 5000 coins) and counts the thousand coins off.
struct Danger {
  // Besides telling the cases apart, this text goes to roomWithPit, which compares it with "water"
  // and "barrier". Renaming either of those two cases changes the room it is played in.
  std::string why;
  std::function<void(test::TestRoom&)> place;
  bool walks;            // he walks right into it (else he stands and it comes to him)
  int dying;             // a frame in the middle of his death
  std::string animation;  // the death animation's flag
  std::string trigger;    // the prince's trigger that sounds his death
  std::string sound;
};

// The fixture holds nothing; each Danger in the list at the end of the file becomes one test with
// a room and a save directory of its own.
class EveryDanger : public ::testing::TestWithParam<Danger> {};

/// A floor with its top at -3 and a pit from -4 to 0 that the case fills or leaves open.
test::TestRoom roomWithPit(const std::string& keepPit) {
  test::TestRoom room;
  room.solid("Ground", -9, 9, -6, -5);
  room.solid("FloorLeft", -9, -4, -5, -3);
  room.solid("FloorRight", 0, 9, -5, -3);
  room.solid("LeftWall", -9, -8, -3, 5);
  // For water the gap from -4 to 0 stays open down to the ground at -5, and the case's own place
  // function fills it.
  if (keepPit == "water") {
  } else if (keepPit == "barrier") {
    // The barrier needs a narrower and shallower pit: the sides close the gap to x -3 to -1 and
    // the bottom is raised to -4, the same width and depth as in the test that drops a rock into
    // one.
    room.solid("PitLeft", -4, -3, -5, -3);
    room.solid("PitBottom", -3, -1, -5, -4);
    room.solid("PitRight", -1, 0, -5, -3);
  } else {
    // The other dangers stand on the floor or come along it, so the gap is filled level with -3
    // and the prince or the danger can cross it.
    room.solid("PitFilled", -4, 0, -5, -3);
  }
  room.place("Player", {-7.5f, -2.4f});
  return room;
}

TEST_P(EveryDanger, KillsWithItsOwnDeathAndTheRestartCostsAThousandCoins) {
  const Danger& d = GetParam();
  const test::TempDirectory dir;
  // The save names room 001 while the test is played in a room called Test. The change of scene
  // between the two plays is therefore proof that the restart read the save and did not just begin
  // the same room again.
  ASSERT_EQ(test::installSave(R"({"Score": 5000, "CurrentRoom": "001", "CurrentPlayerPosition": {"x": -7.5, "y": -3.4, "z": 0}})", dir.path()), "");
  test::TestRoom room = roomWithPit(d.why);
  d.place(room);
  // A prince who walks holds Right until he meets the danger. One who stands still needs the short
  // Left step, because the world is frozen until he first moves and the danger would not set out
  // towards him.
  const std::string script = d.walks ? "orvane-input 1\n@1 press Right\n@180 release Right\n@700 end\n"
                                     : "orvane-input 1\n@1 press Left\n@2 release Left\n@700 end\n";

  const test::Dump dying = test::play(room, script, {.frames = d.dying, .dataDir = dir.path()});
  // Were this frame too late, the restart would already have loaded room 001 and the checks below
  // would look at a living prince, so the test stops here if the scene has changed.
  ASSERT_EQ(dying.scene(), "Test");
  EXPECT_EQ(dying.object("PlayerController").flag(d.animation), true);
  EXPECT_EQ(dying.statics("stopMovement"), true);
  EXPECT_EQ(dying.object(d.trigger).clip(), d.sound);
  EXPECT_TRUE(dying.object(d.trigger).playing()) << "his death is heard";
  EXPECT_EQ(dying.object(d.trigger).clip(), d.sound);
  EXPECT_TRUE(dying.object(d.trigger).playing()) << "his death is heard";

  const test::Dump end = test::play(room, script, {.dataDir = dir.path()});
  EXPECT_EQ(end.scene(), "001") << "back in the room of the save";
  EXPECT_EQ(end.statics("Dying"), false);
  EXPECT_EQ(end.statics("Score"), 4000);
  EXPECT_EQ(end.statics("DownScore"), 0);
  EXPECT_EQ(end.object("Score").text(), "0004000");
  const test::ProgramRun saved = test::runProgram(std::string(ORVANE_BINARY) + " save show " + dir.file("OrvaneSave.xml"));
  ASSERT_EQ(saved.status, 0) << saved.err;
  EXPECT_EQ(nlohmann::json::parse(saved.out)["Score"], 4000);
}

// The values follow the order of Danger's fields. The flame case, for example, reads: he stands,
// look at frame 180, flag DeathFire, heard from GuardsTrigger. The frame must lie after the hit
// and before the restart, so a change to a danger's speed or starting place may call for a new
// number. Flame and barrier share a sound, and their animation flags tell them apart.
INSTANTIATE_TEST_SUITE_P(
    Deaths, EveryDanger,
    ::testing::Values(
        Danger{"saw", [](test::TestRoom& r) { r.place("Saw", {-4, -2.5f}); }, false, 120, "Death", "GuardsTrigger", "Sounds/NormalDeath"},
        Danger{"plant", [](test::TestRoom& r) { r.place("Plant", {-5, -2.5f}); }, true, 120, "Death", "GuardsTrigger", "Sounds/NormalDeath"},
        Danger{"kill area", [](test::TestRoom& r) { r.place("KillArea", {-5, -2.5f}).size(1, 1); }, true, 100, "Death", "GuardsTrigger", "Sounds/NormalDeath"},
        Danger{"knight", [](test::TestRoom& r) { r.place("Knight", {-4, -2.385f}); }, false, 260, "Death", "GuardsTrigger", "Sounds/NormalDeath"},
        Danger{"flame", [](test::TestRoom& r) { r.place("Flame", {-4, 0}); }, false, 180, "DeathFire", "GuardsTrigger", "Sounds/DeathFire"},
        Danger{"rock", [](test::TestRoom& r) { r.place("Rock", {-7.5f, 0}); }, false, 100, "Death", "RocksCrushTrigger", "Sounds/NormalDeath"},
        Danger{"elevator",
               [](test::TestRoom& r) {
                 // It hangs straight above the prince's starting place at -7.5 and comes down on
                 // him with the same settings that crush the knight in the test above.
                 r.place("Elevator", {-7.5f, 0})
                     .set("top", 0.0f)
                     .set("buttom", -3.0f)
                     .set("speed", 0.02f)
                     .set("goingUp", false);
               },
               false, 160, "Death", "ElevatorCrushTrigger", "Sounds/NormalDeath"},
        Danger{"water", [](test::TestRoom& r) { r.place("Water", {-2, -4}).size(4, 2); }, true, 200, "DeathWater", "HeadTrigger", "Sounds/Drawning"},
        Danger{"barrier", [](test::TestRoom& r) { r.place("ElectricBarrier", {-2, -3.5f}); }, true, 160, "DeathElec", "GuardsTrigger", "Sounds/DeathFire"}),
    test::NameByWhy{});

}  // namespace
}  // namespace orv
