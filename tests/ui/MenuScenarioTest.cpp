// The in-game menu in the real program: input scripts that click the interface's buttons by name
// in a shipped room, read back from the state dump and the save file.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "support/Program.h"
#include "support/TempDirectory.h"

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
    test::writeFile(dir_.file("save.json"), save.dump());
    const test::ProgramRun written = orvane("save write " + dir_.file("save.json") + " " + saveFile());
    ASSERT_EQ(written.status, 0) << written.err;
  }

  static test::ProgramRun orvane(const std::string& args) { return test::runProgram(std::string(ORVANE_BINARY) + " " + args); }

  /// Plays a script of tests/fixtures/replays in room 001 for `frames` frames; the end state.
  nlohmann::json play(const std::string& script, int frames) {
    const test::ProgramRun run = orvane("--headless --data-dir " + dir_.path() + " --scene 001 --input " ORVANE_FIXTURES
                                        "/replays/" + script + " --frames " + std::to_string(frames) + " --dump-state -");
    EXPECT_EQ(run.status, 0) << run.err;
    return nlohmann::json::parse(run.out);
  }

  static bool shown(const nlohmann::json& dump, const std::string& name) {
    for (const auto& o : dump["objects"])
      if (o["name"] == name) return true;
    return false;
  }

  std::string saveFile() const { return dir_.file("OrvaneSave.xml"); }
  test::TempDirectory dir_;
};

TEST_F(MenuScenario, TheMapOpensARoomPictureOpensAndClosesAndTheMapCloses) {
  const auto before = play("map_and_room_picture.txt", 5);
  EXPECT_FALSE(shown(before, "CloseMapButton"));
  EXPECT_FALSE(shown(before, "LeftKey"));  // the swipe scheme draws no arrows

  const auto mapOpen = play("map_and_room_picture.txt", 8);
  EXPECT_EQ(mapOpen["Statics"]["ShowMap"], true);
  EXPECT_EQ(mapOpen["Statics"]["paused"], true);
  EXPECT_TRUE(shown(mapOpen, "CloseMapButton"));
  EXPECT_TRUE(shown(mapOpen, "1"));  // the room buttons (the covers share the other names)
  EXPECT_FALSE(shown(mapOpen, "RoomMapWindow"));

  const auto pictureOpen = play("map_and_room_picture.txt", 12);
  EXPECT_TRUE(shown(pictureOpen, "RoomMapWindow"));
  EXPECT_TRUE(shown(pictureOpen, "CloseRoomMap"));

  const auto pictureClosed = play("map_and_room_picture.txt", 17);
  EXPECT_FALSE(shown(pictureClosed, "RoomMapWindow"));
  EXPECT_EQ(pictureClosed["Statics"]["ShowMap"], true);

  const auto closed = play("map_and_room_picture.txt", 24);
  EXPECT_EQ(closed["Statics"]["ShowMap"], false);
  EXPECT_EQ(closed["Statics"]["paused"], false);
  EXPECT_EQ(closed["Statics"]["MapShown"], true);
  EXPECT_FALSE(shown(closed, "CloseMapButton"));
  EXPECT_FALSE(shown(closed, "1"));
}

TEST_F(MenuScenario, AKeyBoughtIsSavedAtOnceAndItsPriceCountedOff) {
  const auto shopOpen = play("buy_a_yellow_key.txt", 12);
  EXPECT_TRUE(shown(shopOpen, "YCounter"));
  EXPECT_EQ(shopOpen["Statics"]["paused"], true);

  const auto end = play("buy_a_yellow_key.txt", 120);
  const auto& statics = end["Statics"];
  EXPECT_EQ(statics["YellowKeys"], 1);
  EXPECT_EQ(statics["paused"], false);
  EXPECT_FALSE(shown(end, "BuyKeysScreen"));
  // What is still to be counted off is spent already.
  EXPECT_EQ(statics["Score"].get<int>() - statics["DownScore"].get<int>(), 23000);

  const test::ProgramRun saved = orvane("save show " + saveFile());
  ASSERT_EQ(saved.status, 0) << saved.err;
  EXPECT_EQ(nlohmann::json::parse(saved.out)["YellowKeys"], 1);
}

TEST_F(MenuScenario, EscapeQuitsTheGame) {
  const auto end = play("escape.txt", 60);
  EXPECT_EQ(end["frames"], 6);  // the run ended in the frame of the key
}

}  // namespace
}  // namespace orv
