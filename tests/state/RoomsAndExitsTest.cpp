// Room start (freeze, removal of recorded objects, placing the player), exits (both kinds, the map
// of the first room, visited rooms, saving) and the restart after a death.

#include <gtest/gtest.h>

#include "platform/physics/BoxCollider2D.h"
#include "platform/support/Files.h"
#include "platform/physics/Rigidbody2D.h"
#include "player/PlayerTestRoom.h"
#include "state/RoomExitScript.h"
#include "state/RoomScript.h"
#include "state/SaveFileReader.h"
#include "state/SaveLoad.h"
#include "state/Statics.h"
#include "support/SceneHarness.h"
#include "support/TempDirectory.h"

namespace orv {
namespace {

using test::SceneHarness;

// Saves go to a directory of the test's own; the state starts as at program start.
class Rooms : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetStaticsToStartUp();
    setDataDirectory(dir_.path());
  }
  void TearDown() override { setDataDirectory(""); }
  test::TempDirectory dir_;
};

// A room with a RoomScript, a player body, and objects named in the list.
SceneHarness::Build roomWith(std::vector<std::string> names) {
  return [names](Scene& s) {
    s.createObject("Room").addComponent<RoomScript>();
    auto& player = s.createObject("Player");
    player.setTag("Player");
    player.addComponent<Rigidbody2D>(RigidbodyDef{.gravityScale = 0.0f});
    player.addComponent<BoxCollider2D>();
    for (const std::string& n : names) s.createObject(n);
  };
}

std::vector<std::string> namesIn(Scene& s) {
  std::vector<std::string> names;
  for (const auto& o : s.objects()) names.push_back(o->name());
  return names;
}

TEST_F(Rooms, StartRemovesExactlyTheRecordedObjectsOfThisRoom) {
  *Statics.DeletedObjectsNames = {"012Diamond", "013Key", "012Missing", "01", "", "012", "012Door 2", "Diamond"};
  Statics.CurrentPlayerPosition = {3, 2, 0};
  Statics.stopMovement = false;
  SceneHarness h({{"012", roomWith({"Diamond", "Key", "Door 2", "Door"})}}, "012");
  h.frame();
  EXPECT_EQ(namesIn(h.scene()), (std::vector<std::string>{"Room", "Player", "Key", "Door"}));
  EXPECT_TRUE(Statics.stopMovement);
  EXPECT_EQ(h.scene().find("Player")->position(), (Vec3{3, 2, 0}));
}

TEST_F(Rooms, StartWithAnEmptyRecordOnlyFreezesAndPlaces) {
  Statics.stopMovement = false;
  SceneHarness h({{"013", roomWith({"Diamond"})}}, "013");
  h.frame();
  EXPECT_EQ(namesIn(h.scene()), (std::vector<std::string>{"Room", "Player", "Diamond"}));
  EXPECT_TRUE(Statics.stopMovement);
  EXPECT_EQ(h.scene().find("Player")->position(), (Vec3{-8.0f, -4.4f, 0}));
}

// What an exit is set to in a room.
struct ExitDef {
  std::string RoomToLoad;
  Vec3 PlayerPosition;
  bool AllowJump;
  bool saveprogress;
};

// A room "000" (or another) with an exit beside the player; he is moved into it on demand.
struct ExitRoom {
  ExitRoom(const std::string& from, ExitDef def, const std::string& to = "005")
      : h({{from,
            [def](Scene& s) {
              auto& exit = s.createObject("Exit");
              exit.setTag("Exit");
              exit.setLayer(Layer::IgnoreRaycast);
              exit.setPosition({5, 0, 0});
              exit.addComponent<BoxCollider2D>(BoxColliderDef{.isTrigger = true});
              auto& script = exit.addComponent<RoomExitScript>();
              script.RoomToLoad = def.RoomToLoad;
              script.PlayerPosition = def.PlayerPosition;
              script.AllowJump = def.AllowJump;
              script.saveprogress = def.saveprogress;
              auto& player = s.createObject("Player");
              player.setTag("Player");
              player.addComponent<Rigidbody2D>(RigidbodyDef{.kinematic = true});
              player.addComponent<BoxCollider2D>();
              auto& rock = s.createObject("Rock");
              rock.setTag("Rock");
              rock.setPosition({-5, 0, 0});
              rock.addComponent<Rigidbody2D>(RigidbodyDef{.kinematic = true});
              rock.addComponent<BoxCollider2D>();
            }},
           {to, [](Scene&) {}}},
          from) {
    Statics.CurrentRoom = from;
    h.frame();
  }
  void walkIn(const char* who = "Player") {
    h.scene().find(who)->setPosition({5, 0, 0});
    h.frames(3);
  }
  void walkOut(const char* who = "Player") {
    h.scene().find(who)->setPosition({0, 0, 0});
    h.frames(3);
  }
  SceneHarness h;
};

ExitDef exitTo(const std::string& room, bool allowJump, bool save) { return {room, {-7, -3, 0}, allowJump, save}; }

TEST_F(Rooms, AJumpingExitMovesMarksSavesAndTakesTheFirstRoomsMap) {
  Statics.HasMap = true;
  Statics.IsGrounded = false;
  ExitRoom room("000", exitTo("005", true, true));
  room.walkIn();
  EXPECT_EQ(room.h.scene().name(), "005");
  EXPECT_EQ(Statics.CurrentRoom, "005");
  EXPECT_EQ(Statics.CurrentPlayerPosition, (Vec3{-7, -3, 0}));
  EXPECT_EQ((*Statics.BlockedLevelsIntArray)[5], 1);
  EXPECT_TRUE(Statics.IsGrounded);
  EXPECT_FALSE(Statics.HasMap);
  const SaveReadResult read = readSaveFile(dir_.file("OrvaneSave.xml"));
  ASSERT_TRUE(read.ok()) << read.error;
  const GameData& saved = read.record;
  EXPECT_EQ(saved.CurrentRoom, "005");
  EXPECT_EQ(saved.CurrentPlayerPosition, (Vec3{-7, -3, 0}));
  EXPECT_EQ((*saved.BlockedLevelsIntArray)[5], 1);
}

TEST_F(Rooms, AGroundedExitIgnoresAPlayerInTheAirEvenIfHeStaysInIt) {
  Statics.IsGrounded = false;
  Statics.HasMap = true;
  ExitRoom room("000", exitTo("005", false, true));
  room.walkIn();
  EXPECT_EQ(room.h.scene().name(), "000");
  Statics.IsGrounded = true;  // landing inside the exit is no new entry
  room.h.frames(5);
  EXPECT_EQ(room.h.scene().name(), "000");
  EXPECT_FALSE(fileExists(dir_.file("OrvaneSave.xml")));
  room.walkOut();
  room.walkIn();
  EXPECT_EQ(room.h.scene().name(), "005");
  EXPECT_TRUE(Statics.HasMap);  // a grounded-only exit leaves the map
  EXPECT_EQ((*Statics.BlockedLevelsIntArray)[5], 1);
}

TEST_F(Rooms, OnlyThePlayerUsesExits) {
  ExitRoom room("003", exitTo("005", true, true));
  room.walkIn("Rock");
  EXPECT_EQ(room.h.scene().name(), "003");
  EXPECT_EQ(Statics.CurrentRoom, "003");
}

TEST_F(Rooms, AnExitWithoutSavingMovesButWritesNoFile) {
  ExitRoom room("003", exitTo("005", true, false));
  room.walkIn();
  EXPECT_EQ(room.h.scene().name(), "005");
  EXPECT_FALSE(fileExists(dir_.file("OrvaneSave.xml")));
}

TEST_F(Rooms, VisitedEntriesFollowTheRoomNumber) {
  const std::pair<const char*, int> cases[] = {{"007", 7}, {"100", 100}, {"Hall", 0}, {"150", -1}, {"-3", -1}};
  for (const auto& [to, entry] : cases) {
    ResetStaticsToStartUp();
    ExitRoom room("003", exitTo(to, true, false), to);
    room.walkIn();
    ASSERT_EQ(room.h.scene().name(), to);
    int marked = 0;
    for (int v : *Statics.BlockedLevelsIntArray) marked += v;
    if (entry < 0) {
      EXPECT_EQ(marked, 0) << to << ": outside 0 to 100 marks nothing";
    } else {
      EXPECT_EQ(marked, 1) << to;
      EXPECT_EQ((*Statics.BlockedLevelsIntArray)[static_cast<std::size_t>(entry)], 1) << to;
    }
  }
}

TEST_F(Rooms, AnExitToASceneThatDoesNotExistChangesNothing) {
  Statics.HasMap = true;
  ExitRoom room("000", exitTo("077", true, true), "005");
  room.walkIn();
  EXPECT_EQ(room.h.scene().name(), "000");
  EXPECT_EQ(Statics.CurrentRoom, "000");
  EXPECT_TRUE(Statics.HasMap);
  EXPECT_EQ((*Statics.BlockedLevelsIntArray)[77], 0);
  EXPECT_FALSE(fileExists(dir_.file("OrvaneSave.xml")));
}

// The prince's room "012" with a diamond and a key; dying restarts it from the last save.
test::TestRoom princeRoom() {
  test::TestRoom room = test::playground("012");
  room.then([](Scene& s) {
    s.createObject("Diamond");
    s.createObject("Key");
  });
  return room;
}

TEST_F(Rooms, ARestartAfterADeathPutsBackTheSaveAndBringsBackWhatWasTakenSince) {
  Statics.CurrentRoom = "012";
  Statics.CurrentPlayerPosition = {-7, -3.2f, 0};
  Statics.Score = 5000;
  *Statics.DeletedObjectsNames = {"012Key"};
  SaveLoad::SaveLocally();
  SceneHarness h(princeRoom());
  h.frames(2);
  ASSERT_EQ(h.scene().find("Key"), nullptr);
  // The diamond is taken and the prince dies before the next save.
  Statics.Score += 250;
  Statics.DeletedObjectsNames->push_back("012Diamond");
  h.scene().destroy(*h.scene().find("Diamond"));
  Statics.IsNormalDeath = true;
  Statics.Dying = true;
  h.frames(149);
  EXPECT_EQ(h.scene().find("Diamond"), nullptr);
  h.frames(2);
  EXPECT_NE(h.scene().find("Diamond"), nullptr);  // back in the restarted room
  EXPECT_EQ(h.scene().find("Key"), nullptr);      // what the save recorded stays removed
  // The save's 5000 came back, and the score label takes the penalty of 1000 off coin by coin: the
  // score and what is left of the penalty fall together.
  EXPECT_EQ(Statics.Score - Statics.DownScore, 4000);
  EXPECT_GT(Statics.DownScore, 0);
  EXPECT_TRUE(Statics.IncreaseCoindSpeed);
  EXPECT_FALSE(Statics.IsNormalDeath);
  EXPECT_EQ(*Statics.DeletedObjectsNames, std::vector<std::string>{"012Key"});
  h.frames(10);
  EXPECT_EQ(Statics.Score, 4000);
  EXPECT_EQ(Statics.PrevScore, 4000);
  EXPECT_EQ(Statics.DownScore, 0);
  EXPECT_FALSE(Statics.IncreaseCoindSpeed);
}

TEST_F(Rooms, TheRestartTakesPlaceInTheHundredAndFiftiethFrameOfTheDeath) {
  Statics.CurrentRoom = "012";
  Statics.CurrentPlayerPosition = {-7, -3.2f, 0};
  SaveLoad::SaveLocally();
  SceneHarness h(princeRoom());
  h.frames(2);
  Ref<GameObject> firstPrince = h.scene().find("PlayerController")->ref();
  Statics.Dying = true;
  h.frames(149);  // the takeover is the first frame of the death
  EXPECT_TRUE(firstPrince);
  h.frame();
  EXPECT_FALSE(firstPrince);
  h.frame();
  EXPECT_NE(h.scene().find("PlayerController"), nullptr);
}

}  // namespace
}  // namespace orv
