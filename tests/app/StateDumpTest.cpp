// The state dump's objects: what each object is doing at the end of a run, read back through the
// scenario helpers, which play in this process exactly as the program plays.

#include <gtest/gtest.h>

#include <string>

#include "platform/media/Animator.h"
#include "platform/media/SpriteRenderer.h"
#include "platform/support/Files.h"
#include "support/Dump.h"
#include "support/Scenario.h"
#include "support/TestRoom.h"

namespace orv {
namespace {

using test::Dump;
using test::TestRoom;

// A floor, the prince on it, a rock ahead of him, an exit and a pool; a lamp that animates.
TestRoom dumpRoom() {
  TestRoom room;
  room.solid("Floor", -9, 9, -5, -4);
  room.place("Player", {-7, -3.4f});
  room.place("Rock", {3, -3.5f});
  room.place("Water", {6, -3}).size(2, 2);
  room.place("Exit", {8.5f, -3}).set("RoomToLoad", "001").set("PlayerPosition", "-7.5,-3.4,0");
  room.then([](Scene& s) {
    GameObject& lamp = s.createObject("Lamp");
    lamp.addComponent<SpriteRenderer>();
    lamp.addComponent<Animator>(s.engine().resources().animation("animations/Prince"));
  });
  return room;
}

constexpr const char* kWalkingRight = R"(orvane-input 1
# the prince walks right for most of a second and is still walking at the end
@0  press Right
@40 end
)";

TEST(StateDump, ShowsWhatEveryObjectIsDoing) {
  const Dump end = test::play(dumpRoom(), kWalkingRight);
  EXPECT_EQ(end.scene(), "Test");
  EXPECT_EQ(end.frames(), 41u);
  EXPECT_EQ(end.statics("stopMovement"), false);

  const auto player = end.object("Player");
  EXPECT_EQ(player.json()["layer"], "Default");
  EXPECT_TRUE(player.active());
  EXPECT_FALSE(player.kinematic());
  EXPECT_EQ(player.constraints(), 4);
  EXPECT_FLOAT_EQ(player.gravityScale(), 0.5f);  // the first unfrozen frame gives him 0.5
  EXPECT_NEAR(player.velocity().y, 0.0f, 0.01f);  // walking moves him, not his body's velocity
  EXPECT_GT(player.position().x, -6.0f);
  EXPECT_EQ(player.clip(), "Sounds/PrinceWalk");
  EXPECT_TRUE(player.playing());
  EXPECT_EQ(end.object("GuardsTrigger").json()["layer"], "IgnoreRaycast");

  const auto prince = end.object("PlayerController");
  EXPECT_EQ(prince.animatorState(), "WalkRight");
  EXPECT_TRUE(prince.animatorEnabled());
  EXPECT_TRUE(prince.flag("WalkRight"));
  EXPECT_FALSE(prince.flag("Jump"));
  EXPECT_EQ(prince.sprite().rfind("sprites/prince/walk_right_", 0), 0u) << prince.sprite();
  EXPECT_TRUE(prince.spriteShown());
  EXPECT_EQ(prince.field("PlayerController", "AllowJump"), false);
  EXPECT_EQ(prince.field("PlayerController", "IsDying"), false);

  const auto rock = end.object("Rock");
  EXPECT_FALSE(rock.kinematic());
  EXPECT_EQ(rock.sprite(), "sprites/rock");
  EXPECT_TRUE(rock.spriteShown());
  EXPECT_EQ(rock.clip(), "Sounds/RockMove");
  EXPECT_FALSE(rock.playing());
  EXPECT_TRUE(rock.colliderEnabled());
  EXPECT_EQ(rock.colliderSize().x, 1.0f);
  EXPECT_EQ(end.object("LeftCollider").json()["colliders"][0]["trigger"], true);
  EXPECT_EQ(end.object("Water").colliderSize().x, 2.0f);  // the area's rectangle
  EXPECT_FALSE(end.object("Lamp").json().contains("colliders"));
  EXPECT_EQ(rock.field("RockScript", "IsFalling"), false);
  EXPECT_FALSE(rock.json().contains("animator"));  // parts an object lacks are left out
  EXPECT_FALSE(end.object("Lamp").json().contains("behaviours"));

  const auto exit = end.object("Exit");
  EXPECT_EQ(exit.field("RoomExitScript", "RoomToLoad"), "001");
  EXPECT_EQ(exit.field("RoomExitScript", "PlayerPosition"), (nlohmann::json{{"x", -7.5}, {"y", -3.4}, {"z", 0}}));
  EXPECT_EQ(exit.field("RoomExitScript", "saveprogress"), true);

  const auto oxygen = end.object("OxygenTimer");
  EXPECT_EQ(oxygen.text(), "00");
  EXPECT_FALSE(oxygen.textShown());
  // Without a map the heads-up map button is switched off; the key shop's screen is closed: both
  // are in the dump all the same.
  EXPECT_FALSE(end.object("MapButton").active());
  EXPECT_FALSE(end.object("MapButton").activeSelf());
  EXPECT_TRUE(end.object("SoundButton").active());
  EXPECT_FALSE(end.object("BuyKeysScreen").active());
  EXPECT_FALSE(end.object("YCounter").active());  // on itself, but in the closed shop
  EXPECT_TRUE(end.object("YCounter").activeSelf());
  EXPECT_TRUE(end.object("Lamp").animatorEnabled());
}

TEST(StateDump, ShowsTheWorldFrozenAtTheRoomStart) {
  const Dump start = test::play(dumpRoom(), "", {.frames = 2});
  EXPECT_EQ(start.statics("stopMovement"), true);
  EXPECT_TRUE(start.object("Player").kinematic());
  EXPECT_TRUE(start.object("Rock").kinematic());
  EXPECT_FALSE(start.object("Lamp").animatorEnabled());
  EXPECT_TRUE(start.object("PlayerController").animatorEnabled());  // the prince's own animation goes on
}

TEST(StateDump, ChangesOfTheGlobalStateBeforeTheStartCount) {
  const Dump end = test::play(dumpRoom(), "", {.frames = 2, .prepare = [] { Statics.HasMap = true; }});
  EXPECT_TRUE(end.object("MapButton").active());
  EXPECT_EQ(end.statics("HasMap"), true);
}

// The program and the in-process helper, given the same room and script, end in the same state.
TEST(StateDump, PlayingInThisProcessEndsAsTheProgramEnds) {
  const std::string script = test::readFile(ORVANE_FIXTURES "/replays/walk_right_and_jump.txt");
  const Dump program = test::runOrvane("--scene Playground", script);
  const Dump here = test::play(TestRoom::fromMap(test::kShippedAssets / "rooms" / "Playground.tmx"), script);
  EXPECT_EQ(here.frames(), program.frames());
  EXPECT_EQ(here.json()["Statics"], program.json()["Statics"]);
  ASSERT_EQ(here.json()["objects"].size(), program.json()["objects"].size());
  for (std::size_t i = 0; i < here.json()["objects"].size(); ++i)
    EXPECT_EQ(here.json()["objects"][i], program.json()["objects"][i]);
}

// Rooms a test room leads to are the shipped ones, and saves go where the test says.
TEST(StateDump, PlayingLeadsOnIntoTheShippedRoomsAndSavesWhereAsked) {
  TestRoom room;
  room.solid("Floor", -9, 9, -5, -4);
  room.place("Player", {-7, -3.4f});
  room.place("Exit", {-5, -3}).set("RoomToLoad", "001").set("PlayerPosition", "-7.5,-3.4,0");
  const test::TempDirectory saves;
  const Dump end = test::play(room, "orvane-input 1\n@0 press Right\n@90 end\n", {.dataDir = saves.path()});
  EXPECT_EQ(end.scene(), "001");
  EXPECT_EQ(end.statics("CurrentRoom"), "001");
  EXPECT_TRUE(end.has("ToRoom000"));  // 001's own way back
  EXPECT_TRUE(fileExists(saves.file("OrvaneSave.xml")));
}

TEST(StateDump, NamesWhatIsThereWhenATestAsksForWhatIsNot) {
  const Dump end = test::play(dumpRoom(), "", {.frames = 1});
  const auto message = [](const auto& read) {
    try {
      read();
    } catch (const std::out_of_range& e) {
      return std::string(e.what());
    }
    return std::string("no error");
  };
  EXPECT_NE(message([&] { end.object("Rok"); }).find("no object \"Rok\" in scene \"Test\" (it has RoomScript"),
            std::string::npos);
  EXPECT_NE(message([&] { end.object("Exit").field("RoomExitScript", "RoomToLod"); }).find("RoomToLoad, saveprogress)"),
            std::string::npos);
  EXPECT_NE(message([&] { end.object("Exit").field("RockScript", "freezright"); }).find("it has RoomExitScript"),
            std::string::npos);
  EXPECT_NE(message([&] { end.object("Rock").animatorState(); }).find("object \"Rock\" has no \"animator\""),
            std::string::npos);
  EXPECT_NE(message([&] { end.object("PlayerController").flag("Fly"); }).find("WalkRight"), std::string::npos);
  EXPECT_NE(message([&] { end.object("Rock").text(); }).find("no \"texts\""), std::string::npos);
  EXPECT_NE(message([&] { end.statics("Scor"); }).find("Scor"), std::string::npos);
}

}  // namespace
}  // namespace orv
