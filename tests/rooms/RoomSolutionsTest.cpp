// Every room can be played through: its solution (tests/solutions/NNN.txt, an input script) is
// played by the real program from the room's entry, with the saved game a player arrives with
// (NNN.save.json beside it, in the save tool's JSON), and must leave the room for the room its
// "# next room: NNN" line names without the prince dying once. The last room built so far, whose
// way on waits for the next room, says "# reaches x: X" instead: the prince ends there, in the
// room, at x = X or further right; or "# reaches x below: X", at x = X or further left, for a
// room whose way on runs leftwards. One test per solution in the folder.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/Dump.h"
#include "support/Program.h"
#include "support/TempDirectory.h"

namespace orv {
namespace {

const std::filesystem::path kSolutions = std::filesystem::path(ORVANE_SOURCE_DIR) / "tests" / "solutions";

// The rooms with a solution, in order: every NNN.txt of the folder.
std::vector<std::string> solvedRooms() {
  std::vector<std::string> rooms;
  for (const auto& entry : std::filesystem::directory_iterator(kSolutions))
    if (entry.path().extension() == ".txt") rooms.push_back(entry.path().stem().string());
  std::sort(rooms.begin(), rooms.end());
  return rooms;
}

// What the script's line "MARKER VALUE" says; "" when it has none.
std::string goalOf(const std::filesystem::path& script, const std::string& marker) {
  std::ifstream in(script);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(marker, 0) != 0) continue;
    std::string room = line.substr(marker.size());
    room.erase(0, room.find_first_not_of(' '));
    room.erase(room.find_last_not_of(" \r") + 1);
    return room;
  }
  return {};
}

class RoomSolution : public testing::TestWithParam<std::string> {};

TEST_P(RoomSolution, LeavesTheRoomForTheNextWithoutDying) {
  const std::string room = GetParam();
  const auto script = kSolutions / (room + ".txt");
  const auto save = kSolutions / (room + ".save.json");
  const std::string next = goalOf(script, "# next room:");
  const std::string reachesX = goalOf(script, "# reaches x:");
  const std::string reachesXBelow = goalOf(script, "# reaches x below:");
  ASSERT_TRUE(!next.empty() || !reachesX.empty() || !reachesXBelow.empty())
      << script << " has no line \"# next room: NNN\", \"# reaches x: X\" or \"# reaches x below: X\"";
  ASSERT_TRUE(std::filesystem::exists(save)) << "the room's solution needs the saved game it starts from: " << save;

  const test::TempDirectory data;
  const std::string binary = ORVANE_BINARY;
  const test::ProgramRun written = test::runProgram(binary + " save write " + save.string() + " " + data.file("OrvaneSave.xml"));
  ASSERT_EQ(written.status, 0) << written.err;

  const test::ProgramRun run = test::runProgram(binary + " --headless --data-dir " + data.path() + " --scene " + room +
                                                " --input " + script.string() + " --dump-state -");
  ASSERT_EQ(run.status, 0) << run.err;
  const test::Dump end = test::Dump::parse(run.out);
  if (next.empty()) {
    EXPECT_EQ(end.scene(), room);
    const float x = end.object("Player").position().x;
    if (!reachesX.empty()) {
      EXPECT_GE(x, std::stof(reachesX)) << "the prince stops short in room " << room;
    }
    if (!reachesXBelow.empty()) {
      EXPECT_LE(x, std::stof(reachesXBelow)) << "the prince stops short in room " << room;
    }
  } else {
    EXPECT_EQ(end.scene(), next) << "the solution of room " << room << " ends in another scene";
    EXPECT_EQ(end.statics("CurrentRoom"), next);
  }
  EXPECT_EQ(end.json()["deaths"], 0) << "the prince died on the way through room " << room;
}

INSTANTIATE_TEST_SUITE_P(Rooms, RoomSolution, testing::ValuesIn(solvedRooms()),
                         [](const auto& info) { return "Room" + info.param; });

// The rooms of the game and the solutions go together: no room without its way through.
TEST(RoomSolutions, EveryNumberedRoomHasOne) {
  const std::vector<std::string> solved = solvedRooms();
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(ORVANE_SOURCE_DIR) / "assets" / "rooms")) {
    const std::string name = entry.path().stem().string();
    if (entry.path().extension() != ".tmx" || name.size() != 3 || !std::all_of(name.begin(), name.end(), ::isdigit)) continue;
    EXPECT_TRUE(std::binary_search(solved.begin(), solved.end(), name)) << "room " << name << " has no solution in " << kSolutions;
  }
}

}  // namespace
}  // namespace orv
