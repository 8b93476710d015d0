// The buttons of the shipped main menu: its three screens, the control scheme's cycle, the sound
// switch and its click, the full reset and what Back then saves, sharing, the store link, Exit,
// and Play, also when the saved game names a room that is not there.

#include <gtest/gtest.h>

#include "platform/media/AudioSource.h"
#include "state/SaveFileReader.h"
#include "ui/MenuButtons.h"
#include "ui/MenuScene.h"

namespace orv {
namespace {

// Presses the main menu's buttons by name and checks what each press leaves in the labels,
// Statics, the click sounds, the recorded phone requests and the save file. Tests call openMenu
// first and change Statics only afterwards, because the menu reads the saved game as it starts and
// would overwrite earlier values. A press that changes the room needs one more step before the new
// scene is there.
class MainMenuTest : public test::MenuSceneTest {
 protected:
  /// The menu as it is after coming back from a room: the title flies in and the menu shows.
  void openMenu() {
    // Takes the short way in: the full intro needs over a thousand steps, the title's flight alone
    // fits in the 200 allowed below.
    Statics.TextAnimationCompleted = true;
    open("MainMenu");
    ASSERT_TRUE(untilMenuShows(200));
    steps(1);  // the menu's buttons start
  }
  bool shown(const char* name) { return find(name) != nullptr; }
  bool playing(const char* source) { return find(source)->getComponent<AudioSource>()->isPlaying(); }
  // Silences both sources so that a later playing check can only hear the next press, not the rest
  // of an earlier one.
  void stopClicks() {
    find("AudioClick")->getComponent<AudioSource>()->Stop();
    find("AudioBackClick")->getComponent<AudioSource>()->Stop();
  }
};

TEST_F(MainMenuTest, ScreensSwitchByTheirButtons) {
  openMenu();
  EXPECT_TRUE(shown("MainMenuButtons"));
  EXPECT_FALSE(shown("SettingsButtons"));
  EXPECT_FALSE(shown("AreYouSureButtons"));
  click("SettingsButton");
  EXPECT_TRUE(shown("SettingsScreen"));
  EXPECT_FALSE(shown("MainMenuScreen"));
  click("ResetButton");
  EXPECT_TRUE(shown("AreYouSureButtons"));
  EXPECT_FALSE(shown("SettingsButtons"));
  click("NoButton");
  EXPECT_TRUE(shown("SettingsButtons"));
  EXPECT_FALSE(shown("AreYouSureScreen"));
  click("BackButton");
  EXPECT_TRUE(shown("MainMenuButtons"));
  EXPECT_FALSE(shown("SettingsScreen"));
}

TEST_F(MainMenuTest, TheControlSchemeCyclesThroughThree) {
  openMenu();
  Statics.OnScreenButtons = true;  // the menu has read the saved game (none: swipes) on start
  click("SettingsButton");
  EXPECT_EQ(text("KeysOnOff"), "On Screen");
  // Two flags hold three schemes: OnScreenButtons alone is On Screen, Accelerometer alone is Tilt,
  // and neither is Gesture. Both together do not occur in the cycle.
  struct Step {
    const char* label;
    bool onScreen, tilt;
  };
  // Begins at On Screen, so the third press has to come back to where it started.
  for (const Step& s : {Step{"Tilt", false, true}, Step{"Gesture", false, false}, Step{"On Screen", true, false}}) {
    stopClicks();
    click("KeysOnOff");
    EXPECT_EQ(text("KeysOnOff"), s.label);
    EXPECT_EQ(Statics.OnScreenButtons, s.onScreen) << s.label;
    EXPECT_EQ(Statics.Accelerometer, s.tilt) << s.label;
    EXPECT_TRUE(playing("AudioClick")) << "every press clicks";
  }
}

TEST_F(MainMenuTest, SoundOffIsSilentAndSoundOnClicks) {
  openMenu();
  click("SettingsButton");
  stopClicks();
  // The click follows the value after the press: switching off is silent, switching on is heard.
  click("SoundOnOff");
  EXPECT_FALSE(Statics.Sound);
  EXPECT_EQ(text("SoundOnOff"), "Off");
  EXPECT_FALSE(playing("AudioClick"));
  click("SoundOnOff");
  EXPECT_TRUE(Statics.Sound);
  EXPECT_EQ(text("SoundOnOff"), "On");
  EXPECT_TRUE(playing("AudioClick")) << "the click of switching on is heard";
}

TEST_F(MainMenuTest, ResetThenBackSavesANewGame) {
  openMenu();
  // Each value is moved away from that of a new game, for example Score to 5400 and Sound to off,
  // so the checks below can pass only if the reset really changed it.
  Statics.Score = 5400;
  Statics.RedKeys = 2;
  Statics.CurrentRoom = "012";
  Statics.Sound = false;
  Statics.OnScreenButtons = false;
  Statics.Accelerometer = true;
  Statics.DeletedObjectsNames->push_back("001YellowKey1");
  (*Statics.BlockedLevelsIntArray)[1] = 1;
  Statics.MapShown = true;
  click("SettingsButton");
  click("ResetButton");
  click("YesButton");
  EXPECT_EQ(text("KeysOnOff"), "On Screen");
  EXPECT_EQ(text("SoundOnOff"), "On");
  EXPECT_TRUE(shown("SettingsButtons"));
  EXPECT_TRUE(Statics.MapShown) << "fields outside the reset keep their values";
  EXPECT_FALSE(std::filesystem::exists(dir_.file("OrvaneSave.xml"))) << "the reset itself writes nothing";

  // Back is the press that writes the file, so it can be read only from here on.
  click("BackButton");
  const SaveReadResult saved = readSaveFile(dir_.file("OrvaneSave.xml"));
  ASSERT_TRUE(saved.ok()) << saved.error;
  const GameData& g = saved.record;
  EXPECT_EQ(g.CurrentRoom, "000");
  EXPECT_EQ(g.Score, 0);
  EXPECT_EQ(g.RedKeys, 0);
  EXPECT_EQ(g.CurrentPlayerPosition.x, -7.0f);
  // Compared exactly: the position must come through the file's text as the same float.
  EXPECT_EQ(g.CurrentPlayerPosition.y, -4.4f);
  EXPECT_TRUE(g.DeletedObjectsNames->empty());
  EXPECT_EQ(*g.BlockedLevelsIntArray, RoomArray{}) << "no room visited";
  EXPECT_TRUE(g.Sound);
  EXPECT_TRUE(g.OnScreenKeys);
  EXPECT_FALSE(g.Accelerometer);

  // Room 012 was set above, so arriving in 000 shows that Play uses the reset record.
  click("PlayButton");
  steps(1);
  EXPECT_EQ(scene().name(), "000");
}

TEST_F(MainMenuTest, NoChangesNothing) {
  openMenu();
  Statics.Score = 900;
  Statics.CurrentRoom = "004";
  click("SettingsButton");
  click("ResetButton");
  // Must come after the reset press and before No, so that only the sound of No is judged.
  stopClicks();
  click("NoButton");
  EXPECT_EQ(Statics.Score, 900);
  EXPECT_EQ(Statics.CurrentRoom, "004");
  EXPECT_TRUE(playing("AudioBackClick"));
  EXPECT_FALSE(playing("AudioClick"));
}

TEST_F(MainMenuTest, ShareHandsTheTextToTheSystemAndSaysSo) {
  openMenu();
  stopClicks();
  click("ShareButton");
  // Stops the test here if nothing was recorded, before the first request is read.
  ASSERT_EQ(phone_->requests().size(), 1u);
  EXPECT_EQ(phone_->requests()[0], std::string("share: Check out The Orvane Game! | ") + MenuButtons::kStorePage);
  EXPECT_NE(text("ShareNotice"), "");
  EXPECT_TRUE(playing("AudioBackClick")) << "Share plays the back-click";
  EXPECT_FALSE(playing("AudioClick"));
  click("RateButton");
  ASSERT_EQ(phone_->requests().size(), 2u);
  EXPECT_EQ(phone_->requests()[1], std::string("open: ") + MenuButtons::kStorePage);
}

TEST_F(MainMenuTest, ExitQuits) {
  openMenu();
  click("ExitButton");
  // Exit only raises a request in the engine, which lets the test go on and read it.
  EXPECT_TRUE(engine_->quitRequested());
}

TEST_F(MainMenuTest, PlayGoesOnInTheSavedRoom) {
  openMenu();
  Statics.CurrentRoom = "001";
  click("PlayButton");
  steps(1);
  EXPECT_EQ(scene().name(), "001");
}

TEST_F(MainMenuTest, PlayFromASaveInARoomThatIsNotThereStartsTheFirstRoomAndSaysWhy) {
  openMenu();
  Statics.CurrentRoom = "077";
  // A position that belongs to the missing room. It must not be carried into room 000, so the x of
  // 3 has to become -8.
  Statics.CurrentPlayerPosition = {3.0f, 1.0f, 0.0f};
  Statics.Score = 2500;
  Statics.GreenKeys = 1;
  click("PlayButton");
  // Read before the next step, because that step replaces the menu, and its Error label, with the
  // room.
  EXPECT_NE(text("Error").find("\"077\""), std::string::npos) << text("Error");
  steps(1);
  EXPECT_EQ(scene().name(), "000");
  EXPECT_EQ(Statics.CurrentPlayerPosition.x, -8.0f) << "where a new game starts";
  EXPECT_EQ(Statics.GreenKeys, 1) << "the rest of the record stays";
}

}  // namespace
}  // namespace orv
