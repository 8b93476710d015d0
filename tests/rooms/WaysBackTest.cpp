// Every room can be walked back through: a player who went on can always return the way he came, to
// the rooms with treasure, to the shop's coins, to another branch.
//
// Each way through a room (tests/solutions/NNN.txt, NNN-WORD.txt) has its way back,
// tests/solutions/back/ under the same name: an input script that starts where the prince comes
// back into the room from the room that way leads to (that room's exit into this one places him),
// with the saved game he has then (the next room's record, now in this room), and must bring him,
// alive, into the room this one was entered from. A way that ends in its room, its way on not open
// yet, is walked back from where it leaves the prince: the way back is played straight after it, in
// the same run. Each way back is played a second time with no coins at all: going back must need no
// bought key.

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <sstream>

#include "content/ContentLibrary.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "state/RoomExitScript.h"
#include "support/CaseNames.h"
#include "Solutions.h"

namespace orv {
namespace {

using test::Solution;

const std::filesystem::path kWaysBack = test::kSolutions / "back";

// Ways through that have no way back, each with the reason (a drop that cannot be climbed back, say).
// Keep it as short as the rooms allow; docs/WORLD.md lists the same.
const std::map<std::string, std::string> kNoWayBack = {};

std::filesystem::path wayBackOf(const Solution& way) { return kWaysBack / (way.name + ".txt"); }

// The ways through whose rooms were entered from another room: all on the chain but room 000's.
std::vector<Solution> waysWithARoomBefore() {
  std::vector<Solution> ways;
  for (const Solution& s : test::chainOf(test::allSolutions()).order)
    if (s.room != "000") ways.push_back(s);
  return ways;
}

// The room whose way through leads into `room`: the one the prince came from.
std::string roomBefore(const std::string& room) {
  for (const Solution& s : test::allSolutions())
    if (s.next == room) return s.room;
  return {};
}

struct Entry {
  bool found = false;
  Vec3 at;
};

// Where the prince enters `room` through the first exit of `from` that leads into it.
Entry entryFrom(const std::string& from, const std::string& room) {
  ContentLibrary shipped(std::string(ORVANE_SOURCE_DIR) + "/assets");
  Engine engine(shipped.assetsDir());
  Scene scene(engine, from);
  std::string error;
  EXPECT_TRUE(shipped.buildScene(scene, error)) << error;
  for (const auto& o : scene.objects())
    if (const auto* exit = o->getComponent<RoomExitScript>(); exit && exit->RoomToLoad == room)
      return {true, exit->PlayerPosition};
  return {};
}

// The script that plays `first` and then `then`, its frames moved on by the length of `first` (its
// last frame and one).
std::string oneAfterTheOther(const std::string& first, const std::string& then) {
  std::string joined = "orvane-input 1\n";
  long long length = 0;
  const auto lines = [](const std::string& text, auto each) {
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
      if (!line.empty() && line[0] == '@') {
        const std::size_t command = line.find_first_of(" \t");
        each(std::stoll(line.substr(1)), command == std::string::npos ? std::string() : line.substr(command));
      }
  };
  lines(first, [&](long long frame, const std::string& rest) {
    joined += "@" + std::to_string(frame) + rest + "\n";
    length = std::max(length, frame + 1);
  });
  lines(then, [&](long long frame, const std::string& rest) { joined += "@" + std::to_string(frame + length) + rest + "\n"; });
  return joined;
}

// Where a way back starts: the saved game the prince comes back with and the script to play from
// it; `error` says why there is none.
struct Start {
  nlohmann::ordered_json record;
  std::string script;
  std::string error;
};

Start startOf(const Solution& way) {
  Start start;
  if (way.next.empty()) {
    start.record = test::readRecord(test::recordOf(way.room), start.error);
    start.script = oneAfterTheOther(test::readFile(way.script().string()), test::readFile(wayBackOf(way).string()));
    return start;
  }
  start.record = test::readRecord(test::recordOf(way.next), start.error);
  if (!start.error.empty()) return start;
  const Entry entry = entryFrom(way.next, way.room);
  if (!entry.found) {
    start.error = "room " + way.next + " has no exit back into room " + way.room;
    return start;
  }
  start.record["CurrentRoom"] = way.room;
  start.record["CurrentPlayerPosition"] = {{"x", entry.at.x}, {"y", entry.at.y}, {"z", entry.at.z}};
  start.script = test::readFile(wayBackOf(way).string());
  return start;
}

// Plays the way back of `way` from the state the prince comes back with; the end state.
test::SolutionRun playBack(const Solution& way, bool withNoCoins) {
  Start start = startOf(way);
  if (!start.error.empty()) {
    test::SolutionRun failed;
    failed.error = start.error;
    return failed;
  }
  if (withNoCoins) start.record["Score"] = 0;
  const test::TempDirectory scratch;
  const std::string script = scratch.file(way.name + "-back.txt");
  test::writeFile(script, start.script);
  return test::playFrom(start.record, script);
}

class WayBack : public testing::TestWithParam<Solution> {
 protected:
  void expectTheRoomBefore(bool withNoCoins) {
    const Solution& way = GetParam();
    if (const auto exempt = kNoWayBack.find(way.name); exempt != kNoWayBack.end()) {
      ASSERT_FALSE(std::filesystem::exists(wayBackOf(way)))
          << wayBackOf(way) << " is there: take " << way.name << " off the list of ways without a way back";
      GTEST_SKIP() << "room " << way.room << " has no way back: " << exempt->second;
    }
    ASSERT_TRUE(std::filesystem::exists(wayBackOf(way)))
        << "room " << way.room << " has no way back: write " << wayBackOf(way) << ", the way from "
        << (way.next.empty() ? "where " + way.name + ".txt ends" : "room " + way.next) << " back into room "
        << roomBefore(way.room);
    const std::string before = roomBefore(way.room);
    ASSERT_NE(before, "") << "no way through leads into room " << way.room;
    const test::SolutionRun run = playBack(way, withNoCoins);
    ASSERT_TRUE(run.ok) << run.error;
    const std::string who = "the way back through room " + way.room + " (back/" + way.name + ".txt" +
                            (withNoCoins ? ", with no coins)" : ")");
    EXPECT_EQ(run.end.scene(), before) << who << " ends elsewhere, the prince at "
                                       << run.end.object("Player").position().x << ", "
                                       << run.end.object("Player").position().y;
    EXPECT_EQ(run.end.statics("CurrentRoom"), before) << who;
    EXPECT_EQ(run.end.json()["deaths"], 0) << "the prince died on " << who;
  }
};

TEST_P(WayBack, ReachesTheRoomBefore) { expectTheRoomBefore(false); }

// A player who has spent every coin walks back to the rooms with diamonds.
TEST_P(WayBack, ReachesTheRoomBeforeAlsoWithNoCoins) { expectTheRoomBefore(true); }

INSTANTIATE_TEST_SUITE_P(Rooms, WayBack, testing::ValuesIn(waysWithARoomBefore()),
                         [](const auto& info) { return "Room" + test::caseName(info.param.name); });

// A way back belongs to a way through on the chain, under its name.
TEST(WaysBack, EachBelongsToAWayThrough) {
  std::set<std::string> ways;
  for (const Solution& s : waysWithARoomBefore()) ways.insert(s.name);
  for (const auto& entry : std::filesystem::directory_iterator(kWaysBack))
    EXPECT_TRUE(entry.path().extension() == ".txt" && ways.count(entry.path().stem().string()))
        << entry.path() << " is the way back of no way through a room entered from another one";
}

TEST(WaysBack, AWayThatEndsInItsRoomIsFollowedByItsWayBack) {
  EXPECT_EQ(oneAfterTheOther("orvane-input 1\n# on\n@0 press Right\n@90 release Right\n@99 end\n",
                             "orvane-input 1\n# back\n@0 press Left\n@10 release Left\n"),
            "orvane-input 1\n@0 press Right\n@90 release Right\n@99 end\n@100 press Left\n@110 release Left\n");
}


// Sets up a data directory to play one way back by hand, in a window:
//   ORVANE_WAY_BACK=021-up ORVANE_WAY_BACK_DIR=/tmp/back build/rooms_tests --gtest_filter=WaysBack.SetsUpOneToPlay
//   build/orvane --continue --data-dir /tmp/back --input /tmp/back/way-back.txt
TEST(WaysBack, SetsUpOneToPlay) {
  const char* name = std::getenv("ORVANE_WAY_BACK");
  const char* dir = std::getenv("ORVANE_WAY_BACK_DIR");
  if (!name || !dir) GTEST_SKIP() << "set ORVANE_WAY_BACK=NAME and ORVANE_WAY_BACK_DIR=DIR to play a way back by hand";
  const std::vector<Solution> ways = waysWithARoomBefore();
  const auto way = std::find_if(ways.begin(), ways.end(), [&](const Solution& s) { return s.name == name; });
  ASSERT_NE(way, ways.end()) << name << " is no way through a room entered from another one";
  const Start start = startOf(*way);
  ASSERT_EQ(start.error, "");
  std::filesystem::create_directories(dir);
  ASSERT_EQ(test::installSave(jsonText(start.record, 2), dir), "");
  test::writeFile(std::string(dir) + "/way-back.txt", start.script);
  std::cout << "orvane --continue --data-dir " << dir << " --input " << dir << "/way-back.txt\n";
}

}  // namespace
}  // namespace orv
