// Every room can be played through, the rooms chain up, and no room traps a player for good.
//
// Each way through (tests/solutions/, Solutions.h) is played by the real program from the room's
// record, the saved game a player arrives with, and must leave the room for the room its
// "# next room: NNN" line names without the prince dying once, or, for a way that cannot go on
// yet, end in the room at "# reaches x: X" or further right ("# reaches x below: X": further left).
// What it leaves is the next room's record, field by field; it opens no door marked offTheWay (the
// world check trusts that mark). And it must get out just the same for a player who arrives with
// no coins at all (spent in the shop or lost to deaths).
//
// The records are never written by hand:
//   ORVANE_UPDATE_SOLUTIONS=1 build/rooms_tests --gtest_filter=RoomChain.WritesTheRecordsAnew
// (or scripts/solution-records.sh) plays the chain from a new game in room 000 and writes each
// next room's record from what the room before really leaves.

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>

#include "content/ContentLibrary.h"
#include "content/WorldCheck.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "state/GameData.h"
#include "support/CaseNames.h"
#include "support/TempDirectory.h"
#include "Solutions.h"

namespace orv {
namespace {

using test::Solution;

// The way ends where the solution says: in its next room, or in its own room far enough along.
void expectTheWayOut(const Solution& solution, const test::Dump& end, const std::string& who) {
  if (solution.next.empty()) {
    EXPECT_EQ(end.scene(), solution.room) << who;
    const float x = end.object("Player").position().x;
    if (!solution.reachesX.empty()) {
      EXPECT_GE(x, std::stof(solution.reachesX)) << "the prince stops short: " << who;
    }
    if (!solution.reachesXBelow.empty()) {
      EXPECT_LE(x, std::stof(solution.reachesXBelow)) << "the prince stops short: " << who;
    }
  } else {
    EXPECT_EQ(end.scene(), solution.next) << who << " ends in another scene";
    EXPECT_EQ(end.statics("CurrentRoom"), solution.next) << who;
  }
  EXPECT_EQ(end.json()["deaths"], 0) << "the prince died on the way: " << who;
}

nlohmann::ordered_json recordOrFail(const std::string& room) {
  std::string error;
  nlohmann::ordered_json record = test::readRecord(test::recordOf(room), error);
  EXPECT_EQ(error, "") << "room " << room << " needs the saved game its ways start from";
  return record;
}

// The doors of the room that are marked as guarding treasure only.
std::vector<std::string> doorsMarkedOffTheWay(const std::string& room) {
  ContentLibrary shipped(std::string(ORVANE_SOURCE_DIR) + "/assets");
  Engine engine(shipped.assetsDir());
  Scene scene(engine, room);
  std::string error;
  EXPECT_TRUE(shipped.buildScene(scene, error)) << error;
  std::vector<std::string> doors;
  for (const auto& door : roomContentsOf(scene).doors)
    if (door.offTheWay) doors.push_back(door.object);
  return doors;
}

// The run opened the door: its entry is in the record of destroyed objects at the end, and was
// not in the record the run started from.
bool opensIn(const test::Dump& end, const nlohmann::ordered_json& record, const std::string& room, const std::string& door) {
  const std::string entry = room + door;
  const auto holds = [&](const auto& list) { return std::find(list.begin(), list.end(), entry) != list.end(); };
  return holds(end.statics("DeletedObjectsNames")) && !holds(record["DeletedObjectsNames"]);
}

class RoomSolution : public testing::TestWithParam<Solution> {};

TEST_P(RoomSolution, LeavesTheRoomWithTheRecordTheNextRoomStartsFrom) {
  const Solution& solution = GetParam();
  ASSERT_TRUE(!solution.next.empty() || !solution.reachesX.empty() || !solution.reachesXBelow.empty())
      << solution.script() << " has no line \"# next room: NNN\", \"# reaches x: X\" or \"# reaches x below: X\"";
  const nlohmann::ordered_json record = recordOrFail(solution.room);
  ASSERT_FALSE(record.is_null());
  const test::SolutionRun run = test::playSolution(solution, record);
  ASSERT_TRUE(run.ok) << run.error;
  expectTheWayOut(solution, run.end, "room " + solution.room + " played by " + solution.name + ".txt");
  for (const std::string& door : doorsMarkedOffTheWay(solution.room))
    EXPECT_FALSE(opensIn(run.end, record, solution.room, door))
        << solution.name << ".txt opens door \"" << door << "\" of room " << solution.room
        << ", which is marked offTheWay: the way on passes it, so the world check must see it as on the way";
  if (solution.next.empty()) return;

  const nlohmann::json& arrival = run.end.json()["arrival"];
  ASSERT_TRUE(arrival.is_object()) << solution.name << ".txt never leaves room " << solution.room;
  const nlohmann::ordered_json next = recordOrFail(solution.next);
  ASSERT_FALSE(next.is_null());
  const std::string recordName = test::recordOf(solution.next).filename().string();
  const auto differing = test::differences(nlohmann::ordered_json::parse(arrival["save"].dump()), next,
                                           "left by the way", "in " + recordName);
  for (const std::string& d : differing)
    ADD_FAILURE() << "room " << solution.room << " leaves for " << solution.next << " with another record than "
                  << recordName << " holds: " << d
                  << " (write the records anew: ORVANE_UPDATE_SOLUTIONS=1 build/rooms_tests "
                     "--gtest_filter=RoomChain.WritesTheRecordsAnew)";
}

// A player who has spent every coin, or lost them all to deaths (the penalty then takes nothing),
// restarts the room with none: the way on must not ask for a key he would have to buy.
TEST_P(RoomSolution, GetsOutAlsoWithNoCoins) {
  const Solution& solution = GetParam();
  nlohmann::ordered_json record = recordOrFail(solution.room);
  ASSERT_FALSE(record.is_null());
  record["Score"] = 0;
  const test::SolutionRun run = test::playSolution(solution, record);
  ASSERT_TRUE(run.ok) << run.error;
  expectTheWayOut(solution, run.end, "room " + solution.room + " played by " + solution.name + ".txt with no coins");
}

INSTANTIATE_TEST_SUITE_P(Rooms, RoomSolution, testing::ValuesIn(test::allSolutions()),
                         [](const auto& info) { return "Room" + test::caseName(info.param.name); });

// The rooms of the game and the solutions go together: no room without its way through.
TEST(RoomSolutions, EveryNumberedRoomHasOne) {
  std::set<std::string> solved;
  for (const Solution& s : test::allSolutions()) solved.insert(s.room);
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(ORVANE_SOURCE_DIR) / "assets" / "rooms")) {
    const std::string name = entry.path().stem().string();
    if (entry.path().extension() != ".tmx" || name.size() != 3 || !std::all_of(name.begin(), name.end(), ::isdigit)) continue;
    EXPECT_TRUE(solved.count(name)) << "room " << name << " has no solution in " << test::kSolutions;
  }
}

TEST(RoomChain, ReachesEveryWayThroughFromTheFirstRoom) {
  EXPECT_EQ(test::chainOf(test::allSolutions()).problems, std::vector<std::string>{});
}

TEST(RoomChain, BeginsWithANewGame) {
  std::string error;
  EXPECT_EQ(test::differences(recordOrFail("000"), test::normalRecord(saveRecordToJson(GameData{}), error),
                              "in 000.save.json", "in a new game"),
            std::vector<std::string>{});
}

// Small chains written out here: which solution makes which record, and what keeps one off.
struct ChainCase {
  const char* name;
  std::vector<Solution> solutions;
  std::vector<std::string> order;
  std::vector<std::string> problems;
};

Solution way(std::string name, std::string next) {
  Solution s;
  s.room = name.substr(0, 3);
  s.name = std::move(name);
  s.next = std::move(next);
  if (s.next.empty()) s.reachesX = "0";
  return s;
}

class RoomChainCase : public testing::TestWithParam<ChainCase> {};

TEST_P(RoomChainCase, OrdersTheWaysAndFindsWhatBreaksTheChain) {
  const test::Chain chain = test::chainOf(GetParam().solutions);
  std::vector<std::string> order;
  for (const Solution& s : chain.order) order.push_back(s.name);
  EXPECT_EQ(order, GetParam().order);
  EXPECT_EQ(chain.problems, GetParam().problems);
}

INSTANTIATE_TEST_SUITE_P(
    Chains, RoomChainCase,
    testing::Values(
        ChainCase{"UpTheGateRowAndBack",
                  {way("000", "001"), way("001", "002"), way("002", "012"), way("012", "011"), way("011", "")},
                  {"000", "001", "002", "012", "011"},
                  {}},
        ChainCase{"ASideWayUpAndTheWayOn",
                  {way("000", "001"), way("001", "002"), way("001-up", "011"), way("002", ""), way("011", "")},
                  {"000", "001", "001-up", "002", "011"},
                  {}},
        ChainCase{"TheRoomBeforeStopsShort",
                  {way("000", "001"), way("001", ""), way("002", "")},
                  {"000", "001"},
                  {"room 002 has a way through (002.txt), but no way from room 000 leads into it: the solution of "
                   "the room before must name it in \"# next room: 002\""}},
        ChainCase{"TwoWaysIntoOneRoom",
                  {way("000", "001"), way("001", "002"), way("001-up", "002"), way("002", "")},
                  {"000", "001", "001-up", "002"},
                  {"room 002 is the next room of 001.txt and 001-up.txt; its record can have one maker only (end "
                   "the other way with \"# reaches x:\")"}},
        ChainCase{"BackIntoTheFirstRoom",
                  {way("000", "001"), way("001", "000")},
                  {"000", "001"},
                  {"001.txt leads into room 000, whose record is a new game's"}},
        ChainCase{"AScriptNamedForNoRoom",
                  {way("000", ""), way("walk", "")},
                  {"000"},
                  {"walk.txt: a solution is named NNN.txt or NNN-WORD.txt after its room"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Writes every record from the chain: room 000's a new game's, each next room's what the way into
// it leaves. Only when asked to; a way that fails stops it with the records written so far.
TEST(RoomChain, WritesTheRecordsAnew) {
  const char* asked = std::getenv("ORVANE_UPDATE_SOLUTIONS");
  if (!asked || std::string(asked) != "1")
    GTEST_SKIP() << "set ORVANE_UPDATE_SOLUTIONS=1 to write the records of tests/solutions/ anew";
  const test::Chain chain = test::chainOf(test::allSolutions());
  for (const std::string& p : chain.problems) std::cout << "not on the chain: " << p << '\n';

  std::string error;
  const auto write = [](const std::string& room, const nlohmann::ordered_json& record) {
    test::writeFile(test::recordOf(room).string(), jsonText(record, 2) + "\n");
  };
  write("000", test::normalRecord(saveRecordToJson(GameData{}), error));
  for (const Solution& solution : chain.order) {
    const nlohmann::ordered_json record = test::readRecord(test::recordOf(solution.room), error);
    ASSERT_EQ(error, "");
    const test::SolutionRun run = test::playSolution(solution, record);
    ASSERT_TRUE(run.ok) << run.error;
    ASSERT_EQ(run.end.json()["deaths"], 0) << "the prince dies on the way through room " << solution.room << " ("
                                           << solution.name << ".txt): mend the way before writing the records";
    if (solution.next.empty()) continue;
    const nlohmann::json& arrival = run.end.json()["arrival"];
    ASSERT_TRUE(arrival.is_object() && arrival["save"]["CurrentRoom"] == solution.next)
        << solution.name << ".txt does not lead into room " << solution.next;
    const nlohmann::ordered_json next = test::normalRecord(nlohmann::ordered_json::parse(arrival["save"].dump()), error);
    ASSERT_EQ(error, "");
    std::string oldError;
    const nlohmann::ordered_json old = test::readRecord(test::recordOf(solution.next), oldError);
    const auto changed = old.is_null() ? std::vector<std::string>{} : test::differences(next, old, "now", "before");
    write(solution.next, next);
    std::cout << test::recordOf(solution.next).filename().string() << " from " << solution.name << ".txt: "
              << (old.is_null()      ? "new"
                  : changed.empty() ? "as it was"
                                    : std::to_string(changed.size()) + " fields changed")
              << '\n';
    for (const std::string& c : changed) std::cout << "  " << c << '\n';
  }
}

}  // namespace
}  // namespace orv
