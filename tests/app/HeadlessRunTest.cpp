// The real program, headless: input scripts played through real rooms, the state dump, exit
// statuses, and runs that repeat bit for bit.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <cstdio>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/Dump.h"
#include "support/Program.h"
#include "support/TempDirectory.h"

namespace orv {
namespace {

// Runs orvane with the arguments (words separated by spaces, none holding one).
test::ProgramRun orvane(const std::string& args) { return test::runProgram(std::string(ORVANE_BINARY) + " " + args); }

class HeadlessRun : public ::testing::Test {
 protected:
  std::string common() const { return "--headless --data-dir " + dir_.path(); }
  test::TempDirectory dir_;
};

TEST_F(HeadlessRun, ThePrinceWalksRightJumpsAndLandsInTheTestRoom) {
  const test::ProgramRun run = orvane(common() + " --scene Playground --input " ORVANE_FIXTURES "/replays/walk_right_and_jump.txt"
                                    " --frames 300 --dump-state -");
  ASSERT_EQ(run.status, 0);
  const auto dump = nlohmann::json::parse(run.out);
  EXPECT_EQ(dump["scene"], "Playground");
  EXPECT_EQ(dump["frames"], 300);
  const test::Dump read(dump);
  EXPECT_EQ(read.object("Player").tag(), "Player");
  EXPECT_GT(read.object("Player").position().x, -3.0f);  // he walked right from about -7
  EXPECT_EQ(dump["Statics"]["IsGrounded"], true);             // and stands again
  EXPECT_EQ(dump["Statics"]["stopMovement"], false);
  EXPECT_EQ(dump["Statics"]["CurrentRoom"], "000");  // the test room is no room of the chain
  EXPECT_TRUE(dump["Statics"].contains("TempSavedGame"));
  EXPECT_EQ(dump["Statics"]["BlockedLevelsIntArray"].size(), 101u);
}

TEST_F(HeadlessRun, ThroughTwoRoomsTheSavingExitSavesAndTheOtherDoesNot) {
  const test::ProgramRun run = orvane(common() + " --scene 001 --input " ORVANE_FIXTURES "/replays/there_and_back.txt --dump-state -");
  ASSERT_EQ(run.status, 0);
  const auto dump = nlohmann::json::parse(run.out);
  const auto& statics = dump["Statics"];
  EXPECT_EQ(dump["scene"], "000");
  EXPECT_EQ(statics["CurrentRoom"], "000");
  // Where 001's way back leads: beside 000's exit, on its floor.
  EXPECT_FLOAT_EQ(statics["CurrentPlayerPosition"]["x"].template get<float>(), 2.5f);
  EXPECT_FLOAT_EQ(statics["CurrentPlayerPosition"]["y"].template get<float>(), -4.4f);
  EXPECT_EQ(statics["BlockedLevelsIntArray"][0], 1);  // both rooms entered through exits
  EXPECT_EQ(statics["BlockedLevelsIntArray"][1], 1);
  EXPECT_EQ(statics["TempSavedGame"]["CurrentRoom"], "001");  // the snapshot is the last save

  // The file holds the last save: at the entrance of 001, with both rooms visited by then.
  const test::ProgramRun saved = orvane("save show " + dir_.file("OrvaneSave.xml"));
  ASSERT_EQ(saved.status, 0);
  const auto file = nlohmann::json::parse(saved.out);
  EXPECT_EQ(file["CurrentRoom"], "001");
  EXPECT_FLOAT_EQ(file["CurrentPlayerPosition"]["x"].template get<float>(), -7.5f);
  EXPECT_FLOAT_EQ(file["CurrentPlayerPosition"]["y"].template get<float>(), -3.4f);
  EXPECT_EQ(file["BlockedLevelsIntArray"][0], 1);
  EXPECT_EQ(file["BlockedLevelsIntArray"][1], 1);
  EXPECT_EQ(file["BlockedLevelsIntArray"][2], 0);
  EXPECT_FALSE(std::ifstream(dir_.file("OrvaneSaveTemp.xml")).good());  // the main file could be written

  // The next start of the game opens the main menu, which reads the save: Play goes on in 001.
  const test::ProgramRun next = orvane(common() + " --frames 2 --dump-state -");
  ASSERT_EQ(next.status, 0);
  EXPECT_EQ(nlohmann::json::parse(next.out)["scene"], "MainMenu");
  EXPECT_EQ(nlohmann::json::parse(next.out)["Statics"]["CurrentRoom"], "001");
}

TEST_F(HeadlessRun, RunsRepeatBitForBit) {
  const std::string args = common() + " --scene Playground --input " ORVANE_FIXTURES "/replays/walk_right_and_jump.txt"
                                      " --dump-state -";
  const test::ProgramRun first = orvane(args);
  const test::ProgramRun second = orvane(args);
  ASSERT_EQ(first.status, 0);
  EXPECT_EQ(first.out, second.out);
}

// Every replay of the tests, each in a fresh data folder, ends in the very same state three times.
// A replay names its scene in a comment, as recordings do: "# play back with --scene NAME".
TEST_F(HeadlessRun, EveryReplayGivesTheSameStateThreeTimes) {
  int replays = 0;
  for (const auto& entry : std::filesystem::directory_iterator(ORVANE_FIXTURES "/replays")) {
    const std::string script = entry.path().string();
    const std::string text = test::readFile(script);
    // One that names none is played from the game's own start, which repeats just as well.
    const std::size_t named = text.find("play back with --scene ");
    const std::string scene =
        named == std::string::npos
            ? std::string()
            : " --scene " + text.substr(named + 23, text.find_first_of(" \n", named + 23) - named - 23);
    std::vector<std::string> dumps;
    for (int run = 0; run < 3; ++run) {
      const test::TempDirectory saves;
      const test::ProgramRun played =
          orvane("--headless --data-dir " + saves.path() + scene + " --input " + script + " --dump-state -");
      ASSERT_EQ(played.status, 0) << script;
      dumps.push_back(played.out);
    }
    EXPECT_EQ(dumps[0], dumps[1]) << script;
    EXPECT_EQ(dumps[0], dumps[2]) << script;
    ++replays;
  }
  EXPECT_GE(replays, 2);
}

TEST_F(HeadlessRun, TheDumpGoesToAFileWhenOneIsNamed) {
  const std::string file = dir_.file("state.json");
  ASSERT_EQ(orvane(common() + " --scene Playground --frames 2 --dump-state " + file).status, 0);
  EXPECT_EQ(nlohmann::json::parse(test::readFile(file))["frames"], 2);
}

struct StatusCase {
  const char* why;
  std::string args;
  int status;
  const char* message;  // part of what standard error says
};

TEST_F(HeadlessRun, ExitStatusesSayWhatWentWrong) {
  const std::string script = dir_.file("bad.txt");
  std::ofstream(script) << "orvane-input 1\n@0 press Jump\n";
  const StatusCase cases[] = {
      {"a fine run", "--scene Playground --frames 1", 0, ""},
      {"an unknown option", "--scene Playground --fly", 2, "--fly"},
      {"a bad screen size", "--scene Playground --screen 1920by1080", 2, "WxH"},
      {"a negative frame count", "--scene Playground --frames -3", 2, "frames"},
      {"a scene that does not exist", "--scene Nowhere", 2, "Nowhere"},
      {"a missing input script", "--scene Playground --input " + dir_.file("none.txt"), 1, "none.txt: cannot be opened"},
      {"a bad input script", "--scene Playground --input " + script, 1, "bad.txt:2: unknown key"},
      {"a dump that cannot be written", "--scene Playground --frames 1 --dump-state /nonexistent/dir/s.json", 1,
       "/nonexistent/dir/s.json"},
      // Read as hex, run for ever, or printed back in full, before.
      {"a frame count in hex", "--scene Playground --frames 0x10", 2, "frames from 0 to 62208000"},
      {"a frame count past 64 bits", "--scene Playground --frames 99999999999999999999", 2, "12 days"},
      {"a frame count past the bound", "--scene Playground --frames 62208001", 2, "got \"62208001\""},
      {"a frame count of 300 digits", "--scene Playground --frames " + std::string(300, '7'), 2,
       "got \"7777777777777777777777777777777777777777...\""},
      {"a recording that cannot be written", "--scene Playground --frames 1 --record /nonexistent/dir/r.txt", 2,
       "cannot record to /nonexistent/dir/r.txt"},
      {"a recording onto a folder", "--scene Playground --frames 1 --record " + dir_.path(), 2, "is not a regular file"},
  };
  for (const StatusCase& c : cases) {
    const test::ProgramRun run = orvane(common() + " " + c.args);
    EXPECT_EQ(run.status, c.status) << c.why;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.why << ": " << run.err;
  }
}

// Saves that cannot be written are said once, at start, on standard error; the run goes on.
TEST_F(HeadlessRun, ADataDirectoryThatCannotHoldSavesIsSaidAtStart) {
  std::ofstream(dir_.file("a-file")) << "x";
  const test::ProgramRun run = orvane("--headless --scene Playground --frames 1 --data-dir " + dir_.file("a-file"));
  EXPECT_EQ(run.status, 0);
  const std::string& said = run.err;
  EXPECT_NE(said.find("the game cannot be saved in " + dir_.file("a-file") + ": " + dir_.file("a-file") +
                      " is not a folder"),
            std::string::npos)
      << said;
  EXPECT_EQ(said.find("cannot be saved", said.find("cannot be saved") + 1), std::string::npos) << "said twice: " << said;

  const test::ProgramRun fine = orvane(common() + " --scene Playground --frames 1");
  EXPECT_EQ(fine.status, 0);
  EXPECT_EQ(fine.err.find("cannot be saved"), std::string::npos) << fine.err;
}

// A save whose names are not UTF-8 reaches the state dump, which the JSON library refused.
TEST_F(HeadlessRun, TheStateDumpShowsNamesThatAreNotUtf8) {
  std::ofstream(dir_.file("OrvaneSave.xml"))
      << "<GameData><DeletedObjectsNames><string>001caf\xE9</string></DeletedObjectsNames></GameData>";
  const test::ProgramRun run = orvane(common() + " --scene Playground --frames 1 --dump-state -");
  ASSERT_EQ(run.status, 0);
  const nlohmann::json dump = nlohmann::json::parse(run.out);
  EXPECT_EQ(dump["Statics"]["DeletedObjectsNames"][0], "001caf\xEF\xBF\xBD");
}

}  // namespace
}  // namespace orv
