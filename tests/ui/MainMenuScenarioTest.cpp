// The real program from its first scene: the intro skipped by a touch, the settings changed by
// clicking the menu's buttons by name, and Play into the first room.

#include <gtest/gtest.h>

#include "content/GameBehaviours.h"
#include "support/Scenario.h"
#include "support/TempDirectory.h"

namespace orv {
namespace {

// A touch after five seconds skips the intro; the title then flies in for about 90 frames.
constexpr const char* kToTheSettings = R"(orvane-input 1
@320 touch 0 900 500 began
@450 click SettingsButton
@460 click KeysOnOff
@470 click SoundOnOff
@480 click BackButton
)";

TEST(MainMenuScenario, SettingsChangedByTheirButtonsShowAndAreSaved) {
  const test::TempDirectory data;
  const test::Dump end = test::runOrvane("", std::string(kToTheSettings) + "@490 end\n", data.path());
  EXPECT_EQ(end.scene(), "MainMenu");
  EXPECT_EQ(end.object("KeysOnOff").text(), "On Screen") << "a first start has swipes; one press gives on-screen";
  EXPECT_EQ(end.object("SoundOnOff").text(), "Off");
  EXPECT_TRUE(end.object("MainMenuButtons").active()) << "Back is on the main screen again";
  EXPECT_TRUE(end.statics("OnScreenButtons").get<bool>());
  EXPECT_FALSE(end.statics("Sound").get<bool>());

  // Back saved them: the next start reads them back.
  const test::Dump again = test::runOrvane("--frames 2", "", data.path());
  EXPECT_TRUE(again.statics("OnScreenButtons").get<bool>());
  EXPECT_FALSE(again.statics("Sound").get<bool>());
}

TEST(MainMenuScenario, PlayStartsTheFirstRoomWithItsTutorial) {
  const test::Dump end = test::runOrvane("", std::string(kToTheSettings) + "@490 click PlayButton\n@500 end\n");
  EXPECT_EQ(end.scene(), "000");
  EXPECT_EQ(end.object("Instructions").text(), "Tap the right arrow button to move right");
  EXPECT_TRUE(end.object("ButtonSizeRight").spriteShown());
  EXPECT_EQ(end.statics("Score").get<int>(), 1800);
}

TEST(MainMenuScenario, ASaveInARoomThatIsNotThereStartsTheFirstRoomKeepingTheRest) {
  const test::TempDirectory data;
  ASSERT_EQ(test::installSave(R"({"Score": 3100, "GreenKeys": 2, "CurrentRoom": "077"})", data.path()), "");
  const test::Dump continued = test::runOrvane("--continue --frames 2", "", data.path());
  EXPECT_EQ(continued.scene(), "000");
  EXPECT_EQ(continued.statics("GreenKeys"), 2);
  EXPECT_NE(continued.statics("errormsg").get<std::string>().find("\"077\""), std::string::npos);

  // From the menu: the save is read, Play says what is wrong and starts room 000.
  const test::Dump menu = test::runOrvane("", R"(orvane-input 1
@320 touch 0 900 500 began
@450 click PlayButton
)", data.path());
  EXPECT_EQ(menu.scene(), "MainMenu") << "the room comes in the next frame";
  EXPECT_NE(menu.object("Error").text().find("\"077\""), std::string::npos) << menu.object("Error").text();
  const test::Dump played = test::runOrvane("", R"(orvane-input 1
@320 touch 0 900 500 began
@450 click PlayButton
@455 end
)", data.path());
  EXPECT_EQ(played.scene(), "000");
}

TEST(MainMenuScenario, ShareIsRecordedNotSent) {
  const test::Dump end = test::runOrvane("", R"(orvane-input 1
@320 touch 0 900 500 began
@450 click ShareButton
@451 click RateButton
@452 end
)");
  const nlohmann::json& phone = end.json().at("phone");
  ASSERT_EQ(phone.size(), 2u);
  EXPECT_EQ(phone[0].get<std::string>().rfind("share: Check out The Orvane Game! | https://", 0), 0u);
  EXPECT_EQ(phone[1].get<std::string>().rfind("open: https://", 0), 0u);
  EXPECT_NE(end.object("ShareNotice").text(), "");
}

TEST(MainMenuScenario, TheTutorialIsPlayedFromTheMenuIntoTheNextRoom) {
  // The yellow key of the tutorial comes from the key shop of the heads-up display.
  if (!gameBehaviours().find("MenuScript")) GTEST_SKIP() << "the heads-up display has no key shop yet";
  const std::string script = test::readFile(ORVANE_FIXTURES "/replays/tutorial_to_001.txt");
  const test::Dump atTheDoor = test::runOrvane("--frames 950", script);
  EXPECT_EQ(atTheDoor.scene(), "000");
  EXPECT_EQ(atTheDoor.object("Instructions").text(), "Note that now you have a yellow key");
  EXPECT_TRUE(atTheDoor.statics("MapShown").get<bool>());
  EXPECT_FALSE(atTheDoor.statics("HasMap").get<bool>()) << "the map shown and closed is taken back";
  const test::Dump end = test::runOrvane("", script);
  EXPECT_EQ(end.scene(), "001");
  EXPECT_FALSE(end.statics("HasMap").get<bool>());
}

}  // namespace
}  // namespace orv
