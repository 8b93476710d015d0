// The in-game menu in the real program: input scripts that click the interface's buttons by name
// in a shipped room, read back from the state dump and the save file.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "support/Scenario.h"

namespace orv {
namespace {

class MenuScenario : public ::testing::Test {
 protected:
  /// A saved game in room 001 with the map, 25000 coins and the swipe scheme; rooms 1 and 37 seen.
  void SetUp() override {
    nlohmann::json save = {{"Score", 25000}, {"HasMap", true}, {"CurrentRoom", "001"},
                           {"CurrentPlayerPosition", {{"x", -7.5}, {"y", -3.4}, {"z", 0}}},
                           {"OnScreenKeys", false}};
    std::vector<int> visited(101, 0);
    visited[1] = visited[37] = 1;
    save["BlockedLevelsIntArray"] = visited;
    ASSERT_EQ(test::installSave(save.dump(), dir_.path()), "");
  }

  /// Plays a script of tests/fixtures/replays in room 001 for `frames` frames; the end state.
  test::Dump play(const std::string& script, int frames) const {
    return test::runOrvane("--scene 001 --frames " + std::to_string(frames) + " --input " ORVANE_FIXTURES "/replays/" + script,
                           "", dir_.path());
  }

  std::string saveFile() const { return dir_.file("OrvaneSave.xml"); }
  test::TempDirectory dir_;
};

TEST_F(MenuScenario, TheMapOpensARoomPictureOpensAndClosesAndTheMapCloses) {
  const test::Dump before = play("map_and_room_picture.txt", 5);
  EXPECT_FALSE(before.object("CloseMapButton").active());
  EXPECT_FALSE(before.object("MapWindow").spriteShown());
  EXPECT_FALSE(before.object("LeftKey").active());  // the swipe scheme draws no arrows

  const test::Dump mapOpen = play("map_and_room_picture.txt", 8);
  EXPECT_EQ(mapOpen.statics("ShowMap"), true);
  EXPECT_EQ(mapOpen.statics("paused"), true);
  EXPECT_TRUE(mapOpen.object("MapWindow").spriteShown());
  EXPECT_TRUE(mapOpen.object("CloseMapButton").active());
  EXPECT_TRUE(mapOpen.object("1").active());  // the room buttons
  EXPECT_FALSE(mapOpen.object("37").spriteShown());  // the covers: room 37 is visited
  EXPECT_TRUE(mapOpen.object("38").spriteShown());
  const Vec3 pointer = mapOpen.object("CurrentRoomPointer").position();
  EXPECT_NEAR(pointer.x, -8.66f, 1e-4f);  // the first cell: room 001
  EXPECT_NEAR(pointer.y, -3.039f, 1e-4f);
  EXPECT_TRUE(mapOpen.object("CurrentRoomPointer").spriteShown());
  EXPECT_FALSE(mapOpen.object("RoomMapWindow").active());

  const test::Dump pictureOpen = play("map_and_room_picture.txt", 12);
  EXPECT_TRUE(pictureOpen.object("RoomMapWindow").active());
  EXPECT_TRUE(pictureOpen.object("CloseRoomMap").active());
  EXPECT_EQ(pictureOpen.object("RoomMapWindow").sprite(), "Screenshots/1");  // the shipped picture
  EXPECT_EQ(pictureOpen.object("RoomMapCaption").text(), "");

  const test::Dump pictureClosed = play("map_and_room_picture.txt", 17);
  EXPECT_FALSE(pictureClosed.object("RoomMapWindow").active());
  EXPECT_EQ(pictureClosed.statics("ShowMap"), true);

  const test::Dump closed = play("map_and_room_picture.txt", 24);
  EXPECT_EQ(closed.statics("ShowMap"), false);
  EXPECT_EQ(closed.statics("paused"), false);
  EXPECT_EQ(closed.statics("MapShown"), true);
  EXPECT_FALSE(closed.object("MapWindow").spriteShown());
  EXPECT_FALSE(closed.object("CloseMapButton").active());
  EXPECT_FALSE(closed.object("1").active());
  EXPECT_FALSE(closed.object("38").spriteShown());
}

TEST_F(MenuScenario, AKeyBoughtIsSavedAtOnceAndItsPriceCountedOff) {
  const test::Dump chosen = play("buy_a_yellow_key.txt", 12);
  EXPECT_TRUE(chosen.object("BuyKeysScreen").active());
  EXPECT_EQ(chosen.statics("paused"), true);
  EXPECT_EQ(chosen.object("YCounter").text(), "01");
  EXPECT_EQ(chosen.object("TotalPrice").text(), "000002000");
  EXPECT_EQ(chosen.object("CurrentCoins").text(), "000023000");

  const test::Dump end = play("buy_a_yellow_key.txt", 120);
  EXPECT_EQ(end.statics("YellowKeys"), 1);
  EXPECT_EQ(end.statics("paused"), false);
  EXPECT_FALSE(end.object("BuyKeysScreen").active());
  // The score counter has counted the price off and saved.
  EXPECT_EQ(end.statics("Score"), 23000);
  EXPECT_EQ(end.statics("DownScore"), 0);
  EXPECT_EQ(end.statics("ScoreIsUpdated"), true);
  EXPECT_EQ(end.object("Score").text(), "0023000");

  const test::ProgramRun saved = test::runProgram(std::string(ORVANE_BINARY) + " save show " + saveFile());
  ASSERT_EQ(saved.status, 0) << saved.err;
  const auto file = nlohmann::json::parse(saved.out);
  EXPECT_EQ(file["YellowKeys"], 1);
  EXPECT_EQ(file["Score"], 23000);
}

TEST_F(MenuScenario, TheRestartPutsThePrinceBackWhereHeEnteredTheRoom) {
  const test::Dump walked = play("walk_and_restart.txt", 59);
  EXPECT_GT(walked.object("Player").position().x, -6.0f);
  const test::Dump restarted = play("walk_and_restart.txt", 70);
  EXPECT_EQ(restarted.scene(), "001");
  EXPECT_NEAR(restarted.object("Player").position().x, -7.5f, 0.05f);
  EXPECT_EQ(restarted.statics("stopMovement"), true);  // a room starts frozen
}

TEST_F(MenuScenario, EscapeQuitsTheGame) {
  const test::Dump end = play("escape.txt", 60);
  EXPECT_EQ(end.frames(), 6u);  // the run ended in the frame of the key
}

}  // namespace
}  // namespace orv
