// The in-game menu on the shipped interface: the map's pointer and covers, room pictures, the
// restart, the way back to the main menu, sound, the on-screen arrows and Escape.

#include <gtest/gtest.h>

#include <fstream>

#include "state/SaveFileReader.h"
#include "support/CaseNames.h"
#include "state/SaveLoad.h"
#include "ui/MenuTestRoom.h"

namespace orv {
namespace {

using test::MenuTest;

// ---- Where the pointer goes --------------------------------------------------------------------

struct PointerCase {
  const char* scene;
  // Set in the statics before the scene opens. It can differ from the scene: scene 037 with room
  // 000 must give the first room's place, not 037's cell.
  const char* currentRoom;
  Vec3 expected;
  const char* why;
};

// Each case is checked twice: by the position the menu computes when asked directly, and by where
// the pointer object stands once the map is open.
class Pointer : public MenuTest, public ::testing::WithParamInterface<PointerCase> {};

TEST_P(Pointer, StandsOnTheRoomsCellOfTheMap) {
  const PointerCase& c = GetParam();
  Statics.CurrentRoom = c.currentRoom;
  open(c.scene);
  // Asked before the map has been opened, so the computation is tested apart from the drawing.
  const Vec3 at = menu().Getposition();
  // Single precision: 3.8 - 3.908 is -0.10800004.
  EXPECT_NEAR(at.x, c.expected.x, 1e-5f) << c.why;
  EXPECT_NEAR(at.y, c.expected.y, 1e-5f) << c.why;
  EXPECT_EQ(at.z, 0.0f);
  // Opening the map puts the pointer there.
  click("MapButton");
  const Vec3 drawn = object("CurrentRoomPointer").position();
  EXPECT_NEAR(drawn.x, c.expected.x, 1e-5f) << c.why;
  EXPECT_NEAR(drawn.y, c.expected.y, 1e-5f) << c.why;
  EXPECT_TRUE(spriteShown("CurrentRoomPointer"));
}

// Columns are 1.925 apart and rows 0.977. Room 37 is column 7 of the fourth row: x = -8.66 + 6 *
// 1.925 = 2.89, y = -3.039 + 3 * 0.977 = -0.108. Rows climb from 1 to 80, up to y = 3.8. The last
// two go below the first row instead: 81 to 90 at -3.039 - 0.977 = -4.016, and 91 to 100 at
// -4.993.
INSTANTIATE_TEST_SUITE_P(
    Rooms, Pointer,
    ::testing::Values(PointerCase{"037", "037", {2.89f, -0.108f, 0}, "units digit 7, fourth row"},
                      PointerCase{"040", "040", {8.665f, -0.108f, 0}, "a units digit 0 is the tenth column"},
                      PointerCase{"100", "100", {8.665f, -4.993f, 0}, "91 to 100 lie below the first row"},
                      PointerCase{"085", "085", {-0.96f, -4.016f, 0}, "81 to 90 lie below the first row"},
                      PointerCase{"001", "001", {-8.66f, -3.039f, 0}, "the first cell"},
                      PointerCase{"010", "010", {8.665f, -3.039f, 0}, "10 ends the first row"},
                      PointerCase{"011", "011", {-8.66f, -2.062f, 0}, "11 starts the second"},
                      PointerCase{"080", "080", {8.665f, 3.8f, 0}, "the top row"},
                      PointerCase{"081", "081", {-8.66f, -4.016f, 0}, "81 starts the row below the first"},
                      PointerCase{"037", "000", {-8.66f, -3.03f, 0}, "in the first room the pointer has its own place"},
                      PointerCase{"000", "000", {-8.66f, -3.03f, 0}, "the first room"}),
    [](const ::testing::TestParamInfo<PointerCase>& info) {
      // Both parts are needed for a unique name: scene 037 occurs twice, and so does room 000. The
      // last 037 case becomes "Scene037Room000".
      return std::string("Scene") + info.param.scene + "Room" + info.param.currentRoom;
    });

// ---- The map -----------------------------------------------------------------------------------

TEST_F(MenuTest, InTheFirstFrameTheMapsPartsAreClosedAndThePointerAndCoversHidden) {
  open("012");
  for (const char* closed : {"RoomMapButtons", "CloseMapButton", "RoomMapWindow", "CloseRoomMap", "BuyKeysScreen"})
    EXPECT_FALSE(active(closed)) << closed;
  // The pointer and the covers are hidden by switching off their sprite renderer, while the
  // buttons and windows above are inactive objects. That is why the two loops ask different
  // questions.
  EXPECT_FALSE(spriteShown("CurrentRoomPointer"));
  for (const char* cover : {"02", "09", "10", "55", "100"}) EXPECT_FALSE(spriteShown(cover)) << cover;
  EXPECT_FALSE(spriteShown("DoorMessage1"));
  EXPECT_FALSE(spriteShown("DoorMessage2"));
}

TEST_F(MenuTest, OpeningTheMapPausesFreezesAndCoversExactlyTheRoomsNotVisited) {
  Statics.CurrentRoom = "012";
  // Indexed by room number, 1 meaning visited. It is filled before the click because the covers
  // are drawn from it when the map opens.
  auto& visited = *Statics.BlockedLevelsIntArray;
  // One room each with a one-, two- and three-digit number, so that every form of cover name is
  // met both on a visited and, but for 100, on an unvisited room.
  visited[2] = 1;
  visited[12] = 1;
  visited[100] = 1;
  open("012");
  click("MapButton");
  EXPECT_TRUE(Statics.ShowMap);
  EXPECT_TRUE(Statics.paused);
  EXPECT_TRUE(Statics.stopMovement);
  EXPECT_TRUE(spriteShown("MapWindow"));  // the prince shows the map picture
  EXPECT_TRUE(active("CloseMapButton"));
  EXPECT_TRUE(active("RoomMapButtons"));
  EXPECT_FALSE(active("RoomMapWindow"));
  // These stay in the scene but must not take clicks, so interactable is checked rather than
  // active.
  for (const char* hidden : {"BuyKeysButton", "MapButton", "SoundButton", "ResetButton"})
    EXPECT_FALSE(object(hidden).getComponent<UIButton>()->interactable()) << hidden << " lies under the map";
  for (const char* count : {"Score", "YellowKeyCounter", "RedKeyCounter"})
    EXPECT_FALSE(object(count).getComponent<TextLabel>()->enabled()) << count << " lies under the map";
  // Covers are named with at least two digits: 5 gives "05", 12 gives "12", 100 gives "100". The
  // room buttons are not padded; theirs are "1", "7" and "37".
  for (int r = 2; r <= 100; ++r) {
    const std::string cover = r < 10 ? "0" + std::to_string(r) : std::to_string(r);
    EXPECT_EQ(spriteShown(cover), visited[static_cast<std::size_t>(r)] != 1) << "cover " << cover;
  }
  EXPECT_EQ(test::objectNamed(scene(), "01"), nullptr);  // room 1 has no cover
}

TEST_F(MenuTest, ClosingTheMapHidesTheOverlayAndOpeningAgainRedrawsItFromTheVisitedRooms) {
  open("012");
  click("MapButton");
  EXPECT_TRUE(spriteShown("05"));
  (*Statics.BlockedLevelsIntArray)[5] = 1;
  frames(2);
  EXPECT_TRUE(spriteShown("05"));  // drawn once per opening, not every frame

  click("CloseMapButton");
  EXPECT_FALSE(Statics.ShowMap);
  EXPECT_FALSE(Statics.paused);
  // Stays set after the map is closed. The tutorial's rules wait for it before they ask for the
  // diamond.
  EXPECT_TRUE(Statics.MapShown);
  EXPECT_FALSE(spriteShown("MapWindow"));
  EXPECT_TRUE(object("Score").getComponent<TextLabel>()->enabled());
  EXPECT_TRUE(object("MapButton").getComponent<UIButton>()->interactable());
  EXPECT_FALSE(active("CloseMapButton"));
  EXPECT_FALSE(active("RoomMapButtons"));
  EXPECT_FALSE(spriteShown("CurrentRoomPointer"));
  EXPECT_FALSE(spriteShown("05"));
  EXPECT_FALSE(spriteShown("06"));

  // Room 5 was marked visited while the map was open, so only this second opening uncovers it.
  // Room 6 is still unvisited and shows that the covers do come back.
  click("MapButton");
  EXPECT_FALSE(spriteShown("05"));
  EXPECT_TRUE(spriteShown("06"));
  EXPECT_TRUE(spriteShown("CurrentRoomPointer"));
}

// ---- Room pictures -----------------------------------------------------------------------------

TEST_F(MenuTest, TheFirstRoomsPictureOpensBeforeItIsVisitedAndTheNextPressClosesIt) {
  // The picture's name is the button's name: "1" is copied to Screenshots/1.png and shows up as
  // the sprite "Screenshots/1".
  addRoomPicture("1");
  open("012");
  click("MapButton");
  click("1");
  EXPECT_TRUE(active("RoomMapWindow"));
  EXPECT_TRUE(active("CloseRoomMap"));
  EXPECT_EQ(sprite("RoomMapWindow"), "Screenshots/1");
  EXPECT_EQ(text("RoomMapCaption"), "");
  EXPECT_TRUE(playing("ClickSound"));

  click("CloseRoomMap");
  EXPECT_FALSE(active("RoomMapWindow"));
  EXPECT_FALSE(active("CloseRoomMap"));
  EXPECT_TRUE(Statics.ShowMap);  // the map stays open
}

TEST_F(MenuTest, ARoomNotVisitedOnlyClicks) {
  open("012");
  click("MapButton");
  // Gives a click sound from opening the map time to end, so that the sound checked below belongs
  // to the press on 7.
  frames(30);
  click("7");
  EXPECT_FALSE(active("RoomMapWindow"));
  EXPECT_TRUE(playing("ClickSound"));
}

TEST_F(MenuTest, AVisitedRoomWithoutAPictureShowsTheStandInAndSaysSo) {
  (*Statics.BlockedLevelsIntArray)[37] = 1;
  open("012");
  click("MapButton");
  click("37");
  EXPECT_TRUE(active("RoomMapWindow"));
  EXPECT_EQ(sprite("RoomMapWindow"), MenuScript::kMissingRoomPicture);
  EXPECT_EQ(text("RoomMapCaption"), "Room 37: no picture yet");
}

TEST_F(MenuTest, ClosingTheMapClosesAnOpenRoomPicture) {
  open("012");
  click("MapButton");
  click("1");
  ASSERT_TRUE(active("RoomMapWindow"));
  click("CloseMapButton");
  EXPECT_FALSE(active("RoomMapWindow"));
  EXPECT_FALSE(active("CloseRoomMap"));
  click("MapButton");
  EXPECT_FALSE(active("RoomMapWindow"));  // and the next opening starts without it
}

TEST_F(MenuTest, AButtonNamedOutsideTheMapsRoomsCountsAsNotVisited) {
  // Every entry visited, so that only the name decides. A name that is no number (or too long
  // for one) reads as room 0.
  Statics.BlockedLevelsIntArray->fill(1);
  // The names try both sides of the range: one past the last room, a negative number, the largest
  // 32-bit int and a number too long for it. The last is no number at all.
  open("012", {}, true, {"101", "-1", "2147483647", "99999999999", "x"});
  click("MapButton");
  // These parse as numbers outside the map, so they must be refused by their range before the
  // visited array is indexed with them.
  for (const char* name : {"101", "-1", "2147483647"}) {
    click(name);
    EXPECT_FALSE(active("RoomMapWindow")) << name;
  }
  for (const char* name : {"x", "99999999999"}) {
    click(name);
    EXPECT_TRUE(active("RoomMapWindow")) << name;
    EXPECT_EQ(sprite("RoomMapWindow"), MenuScript::kMissingRoomPicture);
    click(name);  // closes it again
    EXPECT_FALSE(active("RoomMapWindow")) << name;
  }
}

// ---- Restart and back to the main menu -------------------------------------------------------

struct RefusalCase {
  const char* why;
  const char* room;
  bool scoreIsUpdated;
  bool dying;
  bool paused;
  // Kept apart from backWorks because room 000 refuses the restart yet allows the way back.
  bool resetWorks;
  bool backWorks;
};

class Refusals : public MenuTest, public ::testing::WithParamInterface<RefusalCase> {};

// Calls the handlers directly instead of clicking. The restart button is inactive in room 000 and
// takes no clicks under the map, so a click would not reach the handler's own refusal.
TEST_P(Refusals, RestartAndBackToMainActOnlyWhenTheGameIsSettled) {
  const RefusalCase& c = GetParam();
  Statics.CurrentRoom = c.room;
  open(c.room);
  // The snapshot the restart goes back to.
  Statics.Score = 4000;
  Statics.PrevScore = 4000;
  SaveLoad::SaveLocally();
  // Removing a file that is not there is no error. From here on, a save file can only come from
  // BackToMain.
  std::filesystem::remove(saveFile());
  // Differs from the snapshot, so the score tells whether the restart happened: 4000 if it did,
  // 4500 if it was refused.
  Statics.Score = 4500;

  // Applied before each of the two calls, since the frame run between them may change these flags.
  const auto settle = [&] {
    Statics.ScoreIsUpdated = c.scoreIsUpdated;
    Statics.Dying = c.dying;
    Statics.paused = c.paused;
  };
  settle();
  menu().Reset();
  EXPECT_EQ(Statics.Score, c.resetWorks ? 4000 : 4500) << c.why;
  EXPECT_EQ(playing("ClickSound"), c.resetWorks) << c.why << ": a refused restart makes no sound either";
  // A scene change shows only after a further frame. The name is the same either way, because an
  // accepted restart loads this same room again.
  frames(1);
  EXPECT_EQ(scene().name(), c.room) << c.why;

  settle();
  menu().BackToMain();
  EXPECT_EQ(playing("BackClickSound"), c.backWorks) << c.why;
  EXPECT_EQ(Statics.SkipAnimation, c.backWorks) << c.why;
  EXPECT_EQ(std::filesystem::exists(saveFile()), c.backWorks) << c.why;
  frames(1);
  EXPECT_EQ(scene().name(), c.backWorks ? "MainMenu" : c.room) << c.why;
}

INSTANTIATE_TEST_SUITE_P(
    States, Refusals,
    ::testing::Values(RefusalCase{"settled", "012", true, false, false, true, true},
                      RefusalCase{"the score counter is still counting", "012", false, false, false, false, false},
                      RefusalCase{"the prince is dying", "012", true, true, false, false, false},
                      RefusalCase{"paused: the map or the shop is open", "012", true, false, true, false, false},
                      RefusalCase{"the first room has no restart, but a way back", "000", true, false, false, false, true}),
    test::NameByWhy{});

TEST_F(MenuTest, TheRestartReloadsTheRoomFromTheLastSave) {
  Statics.CurrentRoom = "012";
  Statics.CurrentPlayerPosition = {1, 2, 0};
  Statics.YellowKeys = 2;
  SaveLoad::SaveLocally();
  // Room 013 is built too, so a restart that followed CurrentRoom instead of the save would really
  // end up there and fail the name check.
  open("012", {"013"});
  // The restart is refused while the score is still counting.
  Statics.ScoreIsUpdated = true;
  Statics.CurrentRoom = "013";
  Statics.YellowKeys = 0;
  click("ResetButton");
  frames(1);
  EXPECT_EQ(scene().name(), "012");
  EXPECT_EQ(Statics.CurrentRoom, "012");
  EXPECT_EQ(Statics.YellowKeys, 2);
  EXPECT_EQ(Statics.CurrentPlayerPosition, (Vec3{1, 2, 0}));
}

TEST_F(MenuTest, TheRestartButtonIsDrawnWhereItWorksAndTheWayBackWhereThereIsAMainMenu) {
  Statics.CurrentRoom = "000";
  open("000");
  EXPECT_FALSE(active("ResetButton"));
  EXPECT_TRUE(active("BackToMainButton"));

  Statics.CurrentRoom = "012";
  // Without a "MainMenu" scene there is nowhere to go back to, so that button must not be drawn.
  open("012", {}, false);
  EXPECT_TRUE(active("ResetButton"));
  EXPECT_FALSE(active("BackToMainButton"));
}

TEST_F(MenuTest, RestartAndTheWayBackAreDrawnFadedWhileTheyWait) {
  Statics.CurrentRoom = "012";
  Statics.Score = 100;  // the label counts up to it, 5 coins a frame
  open("012");
  const auto alpha = [&](const std::string& name) { return object(name).getComponent<SpriteRenderer>()->color().a; };
  frames(1);
  EXPECT_LT(alpha("ResetButton"), 1.0f);
  EXPECT_LT(alpha("BackToMainButton"), 1.0f);
  // 100 coins at 5 a frame take 20 frames, so 21 more are enough for the count to finish.
  frames(21);
  ASSERT_TRUE(Statics.ScoreIsUpdated);
  EXPECT_EQ(alpha("ResetButton"), 1.0f);
  EXPECT_EQ(alpha("BackToMainButton"), 1.0f);
  // Opening the shop pauses the game, which makes the restart wait again although the score has
  // settled.
  click("BuyKeysButton");
  EXPECT_LT(alpha("ResetButton"), 1.0f);
}

TEST_F(MenuTest, BackToMainSavesTheProgressToTheFile) {
  Statics.CurrentRoom = "012";
  open("012");
  Statics.ScoreIsUpdated = true;
  Statics.Score = 777;
  click("BackToMainButton");
  frames(1);
  EXPECT_EQ(scene().name(), "MainMenu");
  // Read back from the file itself, since the statics would hold 777 even if nothing had been
  // written.
  const SaveReadResult saved = readSaveFile(saveFile());
  ASSERT_TRUE(saved.ok()) << saved.error;
  EXPECT_EQ(saved.record.Score, 777);
  EXPECT_EQ(saved.record.CurrentRoom, "012");
}

// ---- Sound, on-screen arrows, Escape --------------------------------------------------------

TEST_F(MenuTest, SoundOffIsSilentAndSoundOnClicks) {
  open("012");
  click("SoundButton");
  EXPECT_FALSE(Statics.Sound);
  EXPECT_FALSE(active("SoundButton"));  // the prince shows the switched-off speaker
  EXPECT_FALSE(playing("ClickSound"));

  // The setting has to be switched on before the click sound is played, or this press would be
  // silent like the one before.
  click("SoundOffButton");
  EXPECT_TRUE(Statics.Sound);
  EXPECT_TRUE(active("SoundButton"));
  EXPECT_TRUE(playing("ClickSound"));
}

TEST_F(MenuTest, TheOnScreenArrowsAreDrawnOnlyInTheOnScreenScheme) {
  Statics.OnScreenButtons = false;
  open("012");
  EXPECT_FALSE(active("LeftKey"));
  EXPECT_FALSE(active("JumpKey"));
  Statics.OnScreenButtons = true;
  // Opening again builds a new scene but leaves the statics alone, so the interface starts afresh
  // in the scheme just set.
  open("012");
  EXPECT_TRUE(active("LeftKey"));
  EXPECT_TRUE(active("RightKey"));
  EXPECT_TRUE(active("JumpKey"));
}

TEST_F(MenuTest, EscapeQuitsTheGame) {
  open("012");
  // Frames without input come first, to show that it is the key that quits and not merely running.
  frames(3);
  EXPECT_FALSE(engine().quitRequested());
  press(Key::Escape);
  EXPECT_TRUE(engine().quitRequested());
}

}  // namespace
}  // namespace orv
