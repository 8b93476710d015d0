// A death in the real game, headless: the prince walks into a knight, dies, and comes back at the
// entry of the last save with the 1000-coin penalty.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "support/Dump.h"
#include "support/Program.h"
#include "support/Scenario.h"
#include "support/TempDirectory.h"

namespace orv {
namespace {

TEST(DeathRun, WalkingIntoAKnightRestartsAtTheSavedEntryAThousandCoinsPoorer) {
  const test::TempDirectory dir;
  // The game was saved in the knights' room, at (-6, -2.4), with 5000 coins.
  ASSERT_EQ(test::installSave(R"({"Score": 5000, "CurrentRoom": "Knights", "CurrentPlayerPosition": {"x": -6, "y": -2.4, "z": 0}})", dir.path()), "");
  const std::string script = test::readFile(ORVANE_FIXTURES "/replays/walk_into_a_knight.txt");

  // Halfway through the death: the world frozen, the guard beside him.
  const test::Dump during = test::runOrvane("--continue --frames 250", script, dir.path());
  EXPECT_EQ(during.scene(), "Knights");
  EXPECT_EQ(during.statics("stopMovement"), true);
  EXPECT_LT(std::abs(during.object("Guard").position().x - during.object("Player").position().x), 1.0f);
  EXPECT_EQ(during.object("PlayerController").flag("Death"), true);

  const test::Dump end = test::runOrvane("--continue", script, dir.path());
  EXPECT_EQ(end.scene(), "Knights") << "back in the room of the save";
  EXPECT_NEAR(end.object("Player").position().x, -6.0f, 0.01f) << "at the saved entry";
  EXPECT_EQ(end.statics("Dying"), false);
  EXPECT_EQ(end.statics("IsNormalDeath"), false);
  EXPECT_EQ(end.statics("Score").get<int>() - end.statics("DownScore").get<int>(), 4000)
      << "the death cost 1000 coins (taken off, or still to be taken off by the score counter)";
  EXPECT_EQ(end.statics("stopMovement"), true) << "frozen until the first input";
  EXPECT_TRUE(end.has("Guard")) << "the guard is back at his post";

  // The score counter has taken the penalty off and saved.
  EXPECT_EQ(end.statics("Score"), 4000);
  EXPECT_EQ(end.statics("DownScore"), 0);
  EXPECT_EQ(end.object("Score").text(), "0004000");
  const test::ProgramRun saved = test::runProgram(std::string(ORVANE_BINARY) + " save show " + dir.file("OrvaneSave.xml"));
  ASSERT_EQ(saved.status, 0) << saved.err;
  const auto file = nlohmann::json::parse(saved.out);
  EXPECT_EQ(file["Score"], 4000);
  EXPECT_EQ(file["CurrentRoom"], "Knights");
}

TEST(DeathRun, WithTheRayTakenFirstTheGuardDiesAtATouch) {
  const test::Dump end = test::runOrvane("--scene Knights", test::readFile(ORVANE_FIXTURES "/replays/ray_then_knight.txt"));
  EXPECT_EQ(end.scene(), "Knights");
  EXPECT_EQ(end.statics("IsImmortal"), true);
  EXPECT_EQ(end.statics("Dying"), false);
  EXPECT_EQ(end.statics("IsNormalDeath"), false);
  EXPECT_EQ(end.statics("Score"), 100);
  EXPECT_FALSE(end.has("Guard")) << "gone for good";
  EXPECT_EQ(end.statics("DeletedObjectsNames"), nlohmann::json::array({"KnightsGuard"}));
}

TEST(WaterRun, WithTheBottleHeBreathesUnderWaterAndTheSecondsShow) {
  const test::TempDirectory dir;
  const test::Dump end =
      test::runOrvane("--scene Water", test::readFile(ORVANE_FIXTURES "/replays/bottle_and_dive.txt"), dir.path());
  EXPECT_EQ(end.scene(), "Water");
  EXPECT_EQ(end.statics("isHeadInWater"), true);
  EXPECT_EQ(end.statics("isInWater"), true);
  EXPECT_EQ(end.statics("Dying"), false);
  EXPECT_EQ(end.statics("HasOxygen"), true);
  const int left = end.statics("oxygenTimer").get<int>();
  EXPECT_GT(left, 1500);
  EXPECT_LT(left, 1800);
  EXPECT_TRUE(end.object("OxygenTimer").textShown());
  EXPECT_EQ(end.object("OxygenTimer").text(), std::to_string(left / 60));
  EXPECT_EQ(end.object("PlayerController").flag("Water"), true) << "the air bubble shows";
  EXPECT_FALSE(end.has("Bottle")) << "taken";
  // The save was made at the bottle, before its air was given.
  EXPECT_EQ(end.statics("TempSavedGame")["HasOxygen"], false);
  EXPECT_LT(end.statics("TempSavedGame")["CurrentPlayerPosition"]["x"].get<float>(), -4.0f);
}

TEST(WaterRun, WithoutAirTheHeadGoingUnderDrownsHim) {
  const test::TempDirectory dir;
  // Saved on the bank past the bottle.
  ASSERT_EQ(test::installSave(R"({"CurrentRoom": "Water", "CurrentPlayerPosition": {"x": -3.5, "y": 0.6, "z": 0}})", dir.path()), "");
  const test::Dump end = test::runOrvane("--continue --frames 200", "orvane-input 1\n@1 press Right\n@60 release Right\n", dir.path());
  EXPECT_EQ(end.statics("HasOxygen"), false);
  EXPECT_EQ(end.statics("stopMovement"), true) << "dying: the world is frozen";
  EXPECT_EQ(end.object("PlayerController").flag("DeathWater"), true);
}

}  // namespace
}  // namespace orv
