// The saved game the prince arrives with in the room a run moves on to (the state dump's
// "arrival"): the record as the exit leaves it, not as the run ends, whether the exit saves or not.

#include <gtest/gtest.h>

#include <string>

#include "platform/support/Files.h"
#include "support/Program.h"
#include "support/Scenario.h"
#include "support/TempDirectory.h"

namespace orv {
namespace {

const std::string kSolutions = std::string(ORVANE_SOURCE_DIR) + "/tests/solutions/";

nlohmann::json savedGame(const test::TempDirectory& data) {
  const test::ProgramRun shown = test::runProgram(std::string(ORVANE_BINARY) + " save show " + data.file("OrvaneSave.xml"));
  EXPECT_EQ(shown.status, 0) << shown.err;
  return nlohmann::json::parse(shown.out);
}

// The tutorial's way out ends a little way into 001, where the prince has already taken the key
// and a diamond: the arrival is still the tutorial's exit, which saved it so.
TEST(Arrival, IsTheRecordTheExitLeavesNotTheEndOfTheRun) {
  const test::TempDirectory data;
  const test::Dump end = test::runOrvane("--scene 000", test::readFile(kSolutions + "000.txt"), data.path());
  ASSERT_EQ(end.scene(), "001");
  const nlohmann::json& arrival = end.json()["arrival"];
  ASSERT_TRUE(arrival.is_object()) << end.json()["arrival"];
  const nlohmann::json& save = arrival["save"];
  EXPECT_EQ(save["CurrentRoom"], "001");
  EXPECT_EQ(save["Score"], 0);
  EXPECT_EQ(save["DeletedObjectsNames"], nlohmann::json::array({"000YellowDoor"}));
  EXPECT_GT(end.statics("Score").get<int>(), 0) << "the run was to end after a pick-up in 001";
  EXPECT_LT(arrival["frame"].get<std::uint64_t>() + 1, end.frames());
  EXPECT_EQ(save, savedGame(data)) << "the exit saves exactly what the prince arrives with";
}

constexpr const char* kBackToTheTutorial = R"(orvane-input 1
# walking left out of 001 into 000, through an exit that does not save
@0 press Left
@90 end
)";

TEST(Arrival, IsTakenAlsoWhenTheExitDoesNotSave) {
  const test::TempDirectory data;
  const test::Dump end = test::runOrvane("--scene 001", kBackToTheTutorial, data.path());
  ASSERT_EQ(end.scene(), "000");
  const nlohmann::json& save = end.json()["arrival"]["save"];
  EXPECT_EQ(save["CurrentRoom"], "000");
  EXPECT_EQ((save["BlockedLevelsIntArray"][0]), 1);
  EXPECT_FALSE(fileExists(data.file("OrvaneSave.xml"))) << "the exit was not to save";
}

// The main menu reads the saved room into the state before any room runs: that is no leaving.
TEST(Arrival, IsNoneWhileThePrinceStaysInHisFirstRoom) {
  const test::TempDirectory data;
  ASSERT_EQ(test::installSave(test::readFile(kSolutions + "005.save.json"), data.path()), "");
  EXPECT_TRUE(test::runOrvane("--scene MainMenu --frames 30", "", data.path()).json()["arrival"].is_null());
  EXPECT_TRUE(test::runOrvane("--scene 001 --frames 30").json()["arrival"].is_null());
}

}  // namespace
}  // namespace orv
