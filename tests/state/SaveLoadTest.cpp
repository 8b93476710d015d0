// Saving and restoring the progress: the record taken from and put back into Statics, the sharing of
// the list of destroyed objects and the visited rooms, the four routines, and the save files under
// failures at every step of a write.

#include "state/SaveLoad.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>

#include "platform/support/Files.h"
#include "state/SaveFileReader.h"
#include "state/SaveFileWriter.h"
#include "state/Statics.h"
#include "support/AsOrdinaryUser.h"
#include "support/FaultyFileLayer.h"
#include "support/TempDirectory.h"

namespace orv {
namespace {

using test::FaultyFileLayer;
using test::FileStep;

// Statics and the data directory are global and outlive a single test, so the fixture resets both
// before and after each one. A test that leaves either changed would otherwise decide the outcome
// of the next.
class SaveLoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetStaticsToStartUp();
    setDataDirectory(dir_.path());
  }
  void TearDown() override {
    // This runs before dir_ is destroyed, so the global path is turned away from the temporary
    // directory before that object goes.
    setDataDirectory("");
    ResetStaticsToStartUp();
  }

  // The names are spelled out here instead of taken from mainSavePath(), so that a changed file
  // name fails the tests instead of moving along with them.
  std::string mainFile() const { return dir_.file("OrvaneSave.xml"); }
  std::string fallbackFile() const { return dir_.file("OrvaneSaveTemp.xml"); }

  static GameData recordWithScore(int score) {
    GameData record;
    record.Score = score;
    return record;
  }
  // Also checks that the whole file can be read, so each use is a test of its own. It uses EXPECT
  // because ASSERT needs a function that returns void; after a failure the score of whatever
  // record came back is still returned.
  static int scoreIn(const std::string& path) {
    const SaveReadResult read = readSaveFile(path);
    EXPECT_TRUE(read.ok()) << read.error;
    return read.record.Score;
  }

  // GoogleTest builds a new fixture object for each test, so no test sees the files of another.
  test::TempDirectory dir_;
};

TEST_F(SaveLoadTest, FileNamesAreAppendedToTheDataDirectory) {
  EXPECT_EQ(mainSavePath(), dir_.path() + "/OrvaneSave.xml");
  EXPECT_EQ(fallbackSavePath(), dir_.path() + "/OrvaneSaveTemp.xml");
}

TEST_F(SaveLoadTest, ATakenRecordCopiesTheSavedFieldsAndLeavesTheOthersInitial) {
  // The six key counts are all different, so two colours swapped in the copy would show. Sound and
  // OnScreenButtons are set to false because they start as true.
  Statics.Score = 321;
  Statics.YellowKeys = 1;
  Statics.BlueKeys = 2;
  Statics.SkyBlueKeys = 3;
  Statics.GreenKeys = 4;
  Statics.PurpleKeys = 5;
  Statics.RedKeys = 6;
  Statics.CurrentRoom = "042";
  Statics.CurrentPlayerPosition = {1.0f, 2.0f, 3.0f};
  Statics.isInWater = true;
  Statics.ChangeSpeed = true;
  Statics.HasOxygen = true;
  Statics.oxygenTimer = 99;
  Statics.HasMap = true;
  Statics.Sound = false;
  Statics.OnScreenButtons = false;
  Statics.Accelerometer = true;
  // Fields a record never carries, whatever the game's state.
  Statics.stopMovement = false;
  Statics.Dying = true;
  Statics.IsGrounded = false;
  Statics.IsImmortal = true;
  Statics.ImmortalTimer = 50;
  Statics.oxygenResetTimer = 777;
  Statics.ImmortalResetTimer = 3600;
  Statics.SkipAnimation = true;
  Statics.ShowMap = true;
  Statics.MenuButtonPressed = false;
  Statics.TextAnimationCompleted = true;

  const GameData record = takeRecordFromStatics();

  EXPECT_EQ(record.Score, 321);
  EXPECT_EQ(record.YellowKeys, 1);
  EXPECT_EQ(record.BlueKeys, 2);
  EXPECT_EQ(record.SkyBlueKeys, 3);
  EXPECT_EQ(record.GreenKeys, 4);
  EXPECT_EQ(record.PurpleKeys, 5);
  EXPECT_EQ(record.RedKeys, 6);
  EXPECT_EQ(record.CurrentRoom, "042");
  EXPECT_EQ(record.CurrentPlayerPosition, (Vec3{1.0f, 2.0f, 3.0f}));
  EXPECT_TRUE(record.isInWater);
  EXPECT_TRUE(record.ChangeSpeed);
  EXPECT_TRUE(record.HasOxygen);
  EXPECT_EQ(record.oxygenTimer, 99);
  EXPECT_TRUE(record.HasMap);
  EXPECT_FALSE(record.Sound);
  // The control scheme travels under another name: Statics.OnScreenButtons goes into the record's
  // OnScreenKeys, while the record's own OnScreenButtons stays false, as checked at the end.
  EXPECT_FALSE(record.OnScreenKeys);
  EXPECT_TRUE(record.Accelerometer);

  // Most of the fields that are not carried are compared with a fresh record, so their defaults
  // may change without touching this test. The two reset timers are pinned to 3000 and 1000
  // instead, although Statics held 777 and 3600.
  const GameData initial;
  EXPECT_EQ(record.AnimationCompleted, initial.AnimationCompleted);
  EXPECT_EQ(record.TextAnimationCompleted, initial.TextAnimationCompleted);
  EXPECT_EQ(record.stopMovement, initial.stopMovement);
  EXPECT_EQ(record.distanceup, initial.distanceup);
  EXPECT_EQ(record.distancedown, initial.distancedown);
  EXPECT_EQ(record.Dying, initial.Dying);
  EXPECT_EQ(record.oxygenResetTimer, 3000);
  EXPECT_EQ(record.IsGrounded, initial.IsGrounded);
  EXPECT_EQ(record.IsImmortal, initial.IsImmortal);
  EXPECT_EQ(record.ImmortalTimer, initial.ImmortalTimer);
  EXPECT_EQ(record.ImmortalResetTimer, 1000);
  EXPECT_EQ(record.SkipAnimation, initial.SkipAnimation);
  EXPECT_EQ(record.ShowMap, initial.ShowMap);
  EXPECT_EQ(record.MenuButtonPressed, initial.MenuButtonPressed);
  EXPECT_FALSE(record.OnScreenButtons);
}

TEST_F(SaveLoadTest, ATakenRecordSharesTheListAndTheArrayWithStatics) {
  const GameData record = takeRecordFromStatics();

  EXPECT_EQ(record.DeletedObjectsNames.get(), Statics.DeletedObjectsNames.get());
  EXPECT_EQ(record.BlockedLevelsIntArray.get(), Statics.BlockedLevelsIntArray.get());
  // The record is const, but that covers its pointers and not what they point to. A change made
  // through Statics after the record was taken therefore shows up in it.
  Statics.DeletedObjectsNames->push_back("001Diamond1");
  (*Statics.BlockedLevelsIntArray)[7] = 1;
  EXPECT_EQ(*record.DeletedObjectsNames, NameList{"001Diamond1"});
  EXPECT_EQ((*record.BlockedLevelsIntArray)[7], 1);
}

TEST_F(SaveLoadTest, PuttingARecordBackSetsPrevScoreAndClearsTheDeathCauses) {
  GameData record;
  record.Score = 4500;
  record.OnScreenKeys = true;
  // All four causes are raised first, so that the checks below see them being cleared and not
  // merely unset from the start.
  Statics.IsNormalDeath = Statics.IsWaterDeath = Statics.IsFireDeath = Statics.IsElecDeath = true;
  Statics.DownScore = 1000;

  // With FromRecord, Statics takes over the record's own list and array objects. Both then own
  // them, so they live on in Statics when this local record is gone.
  putRecordIntoStatics(record, SharedObjects::FromRecord);

  EXPECT_EQ(Statics.Score, 4500);
  EXPECT_EQ(Statics.PrevScore, 4500);
  EXPECT_TRUE(Statics.OnScreenButtons);
  EXPECT_FALSE(Statics.IsNormalDeath);
  EXPECT_FALSE(Statics.IsWaterDeath);
  EXPECT_FALSE(Statics.IsFireDeath);
  EXPECT_FALSE(Statics.IsElecDeath);
  EXPECT_EQ(Statics.DownScore, 1000) << "not a saved field";
  EXPECT_EQ(Statics.DeletedObjectsNames.get(), record.DeletedObjectsNames.get());
  EXPECT_EQ(Statics.BlockedLevelsIntArray.get(), record.BlockedLevelsIntArray.get());
}

TEST_F(SaveLoadTest, PuttingARecordBackCanKeepStaticsListAndRooms) {
  // Holding the shared pointers keeps the original objects alive. The address comparisons below
  // can then not be fooled by a new object placed where a freed one was.
  const auto list = Statics.DeletedObjectsNames;
  const auto rooms = Statics.BlockedLevelsIntArray;
  GameData record;
  *record.DeletedObjectsNames = {"from the record"};
  (*record.BlockedLevelsIntArray)[5] = 1;

  putRecordIntoStatics(record, SharedObjects::KeepStatics);

  EXPECT_EQ(Statics.DeletedObjectsNames.get(), list.get());
  // The contents are checked besides the addresses, since copying the record's names and rooms
  // into the kept objects would leave the addresses equal.
  EXPECT_TRUE(Statics.DeletedObjectsNames->empty());
  EXPECT_EQ(Statics.BlockedLevelsIntArray.get(), rooms.get());
  EXPECT_EQ((*Statics.BlockedLevelsIntArray)[5], 0);
}

TEST_F(SaveLoadTest, SaveMakesTheSnapshotThatSharesTheListAndTheArray) {
  Statics.Score = 10;

  // One call has two results: the snapshot in Statics.TempSavedGame, which restarts use, and the
  // main file.
  SaveLoad::Save();

  EXPECT_EQ(Statics.TempSavedGame.Score, 10);
  EXPECT_EQ(Statics.TempSavedGame.DeletedObjectsNames.get(), Statics.DeletedObjectsNames.get());
  EXPECT_EQ(Statics.TempSavedGame.BlockedLevelsIntArray.get(), Statics.BlockedLevelsIntArray.get());
  EXPECT_EQ(scoreIn(mainFile()), 10);
  EXPECT_FALSE(fileExists(fallbackFile())) << "the fallback is written only when the main file fails";
}

TEST_F(SaveLoadTest, ASavedFileHoldsTheFixedTimersAndCarriesTheSchemeInOnScreenKeys) {
  // The game's own reset timers do not reach the file. Taking a record leaves these two at their
  // initial values, so 5 and 7 are saved as 3000 and 1000.
  Statics.oxygenResetTimer = 5;
  Statics.ImmortalResetTimer = 7;
  Statics.OnScreenButtons = true;

  SaveLoad::Save();

  const SaveReadResult read = readSaveFile(mainFile());
  ASSERT_TRUE(read.ok()) << read.error;
  EXPECT_EQ(read.record.oxygenResetTimer, 3000);
  EXPECT_EQ(read.record.ImmortalResetTimer, 1000);
  EXPECT_TRUE(read.record.OnScreenKeys);
  EXPECT_FALSE(read.record.OnScreenButtons);
  // The raw text is checked as well, so that the result does not depend on how the reader maps the
  // two similar names.
  const std::string text = test::readFile(mainFile());
  EXPECT_NE(text.find("<OnScreenKeys>true</OnScreenKeys>"), std::string::npos);
  EXPECT_NE(text.find("<OnScreenButtons>false</OnScreenButtons>"), std::string::npos);
}

TEST_F(SaveLoadTest, LoadingASaveWithTheOnScreenSchemeSelectsIt) {
  Statics.OnScreenButtons = true;
  SaveLoad::Save();
  ResetStaticsToStartUp();
  // The reset puts the on-screen scheme back on, so it is switched off by hand. The true seen
  // after loading must then come from the file.
  Statics.OnScreenButtons = false;

  SaveLoad::Load();

  EXPECT_TRUE(Statics.OnScreenButtons);
}

TEST_F(SaveLoadTest, FirstStartWithoutAFileGivesTheDefaultsAndTheSwipeScheme) {
  ASSERT_TRUE(Statics.OnScreenButtons) << "the game starts with the on-screen scheme";

  // Loading without a file is not a no-op: OnScreenButtons goes from true at start-up to false
  // here.
  SaveLoad::Load();

  EXPECT_EQ(Statics.CurrentRoom, "000");
  EXPECT_EQ(Statics.CurrentPlayerPosition, (Vec3{-8.0f, -4.4f, 0.0f}));
  EXPECT_EQ(Statics.Score, 0);
  EXPECT_EQ(Statics.PrevScore, 0);
  EXPECT_EQ(Statics.YellowKeys + Statics.BlueKeys + Statics.SkyBlueKeys + Statics.GreenKeys +
                Statics.PurpleKeys + Statics.RedKeys,
            0);
  EXPECT_TRUE(Statics.Sound);
  EXPECT_FALSE(Statics.OnScreenButtons);
  EXPECT_FALSE(Statics.Accelerometer);
  EXPECT_TRUE(Statics.DeletedObjectsNames->empty());
  EXPECT_EQ(*Statics.BlockedLevelsIntArray, RoomArray{});
  EXPECT_EQ(Statics.errormsg, "");
  EXPECT_FALSE(fileExists(mainFile())) << "loading writes nothing";
}

TEST_F(SaveLoadTest, WithoutAMainFileTheFallbackIsNotLookedAt) {
  // The fallback counts when the main file exists but cannot be read. With no main file the game
  // starts anew, and this score of 999 must not appear.
  ASSERT_TRUE(writeSaveFile(fallbackFile(), recordWithScore(999)));

  SaveLoad::Load();

  EXPECT_EQ(Statics.Score, 0);
  EXPECT_EQ(Statics.errormsg, "");
}

TEST_F(SaveLoadTest, LoadFillsStaticsTheRestartCopyAndTheSnapshot) {
  GameData saved;
  saved.Score = 12345;
  saved.RedKeys = 2;
  saved.CurrentRoom = "013";
  *saved.DeletedObjectsNames = {"001Diamond1", "013Door1"};
  (*saved.BlockedLevelsIntArray)[13] = 1;
  ASSERT_TRUE(writeSaveFile(mainFile(), saved));
  // Neither of these is in the file, yet they fare differently: loading clears the cause of death
  // and leaves DownScore alone.
  Statics.IsWaterDeath = true;
  Statics.DownScore = 3;

  SaveLoad::Load();

  EXPECT_EQ(Statics.Score, 12345);
  EXPECT_EQ(Statics.PrevScore, 12345);
  EXPECT_EQ(Statics.RedKeys, 2);
  EXPECT_EQ(Statics.CurrentRoom, "013");
  EXPECT_EQ(*Statics.DeletedObjectsNames, (NameList{"001Diamond1", "013Door1"}));
  EXPECT_EQ((*Statics.BlockedLevelsIntArray)[13], 1);
  EXPECT_FALSE(Statics.IsWaterDeath);
  EXPECT_EQ(Statics.DownScore, 3);
  EXPECT_EQ(Statics.errormsg, "");
  // The restart copy is a copy by value; the snapshot shares the list and the array.
  EXPECT_EQ(Statics.DeletedObjectsNamesReset, *Statics.DeletedObjectsNames);
  EXPECT_EQ(Statics.TempSavedGame.Score, 12345);
  EXPECT_EQ(Statics.TempSavedGame.DeletedObjectsNames.get(), Statics.DeletedObjectsNames.get());
  EXPECT_EQ(Statics.TempSavedGame.BlockedLevelsIntArray.get(), Statics.BlockedLevelsIntArray.get());
  // The live list now has three names while the restart copy keeps the two it was loaded with.
  Statics.DeletedObjectsNames->push_back("013Knight");
  EXPECT_EQ(Statics.DeletedObjectsNamesReset.size(), 2u);
}

TEST_F(SaveLoadTest, SaveLocallyKeepsACopyOfTheListForRestartsAndSaves) {
  Statics.DeletedObjectsNames->push_back("000Key");

  SaveLoad::SaveLocally();

  EXPECT_EQ(Statics.DeletedObjectsNamesReset, NameList{"000Key"});
  // A name added after the save must reach neither the restart copy nor the file, which was
  // written from the list as it stood then.
  Statics.DeletedObjectsNames->push_back("000Diamond");
  EXPECT_EQ(Statics.DeletedObjectsNamesReset, NameList{"000Key"});
  const SaveReadResult read = readSaveFile(mainFile());
  ASSERT_TRUE(read.ok()) << read.error;
  EXPECT_EQ(*read.record.DeletedObjectsNames, NameList{"000Key"});
}

// Open the game with a save present, enter a room, collect a diamond and die before any further save:
// the restart puts back the save's score and the diamond, the recorded objects stay removed, and the
// rooms visited since stay visited.
TEST_F(SaveLoadTest, RestartAfterADeathPutsBackTheSaveButKeepsVisitedRooms) {
  GameData saved;
  saved.Score = 5000;
  saved.CurrentRoom = "001";
  *saved.DeletedObjectsNames = {"000Key"};
  ASSERT_TRUE(writeSaveFile(mainFile(), saved));
  SaveLoad::Load();
  // Kept to check later that the restart refills this list object instead of putting another in
  // its place.
  const auto list = Statics.DeletedObjectsNames;

  // Everything from here to the restart happens after the load and is in no save: the score
  // reaches 5100, and the live list, which the snapshot shares, gets a second name.
  Statics.Score += 100;
  Statics.DeletedObjectsNames->push_back("001Diamond");
  Statics.CurrentRoom = "002";
  (*Statics.BlockedLevelsIntArray)[2] = 1;
  Statics.IsFireDeath = true;
  Statics.DownScore = 1000;

  // The snapshot cannot restore the names, because its list is the live one and already holds
  // 001Diamond. The names come back from DeletedObjectsNamesReset, the copy made by value when
  // loading.
  SaveLoad::LoadLocally();

  EXPECT_EQ(Statics.Score, 5000);
  EXPECT_EQ(Statics.PrevScore, 5000);
  EXPECT_EQ(Statics.CurrentRoom, "001");
  EXPECT_EQ(*Statics.DeletedObjectsNames, NameList{"000Key"});
  EXPECT_EQ(Statics.DeletedObjectsNames.get(), list.get()) << "the list object stays the same";
  // Statics and the snapshot still share one list after the restart, so a second restart starts
  // from the same arrangement.
  EXPECT_EQ(Statics.TempSavedGame.DeletedObjectsNames.get(), list.get());
  EXPECT_EQ((*Statics.BlockedLevelsIntArray)[2], 1) << "a restart leaves the visited rooms as they are";
  EXPECT_FALSE(Statics.IsFireDeath);
  EXPECT_EQ(Statics.DownScore, 1000) << "the death's penalty is the score counter's to take";
}

TEST_F(SaveLoadTest, RestartAfterALocalSaveGoesBackToThatSave) {
  Statics.Score = 10;
  Statics.DeletedObjectsNames->push_back("000Key");
  SaveLoad::SaveLocally();
  Statics.Score = 20;
  Statics.DeletedObjectsNames->push_back("001Diamond");
  // Not set when the local save was made, so the restart has to take it back to false along with
  // the score, which goes from 20 to 10.
  Statics.HasOxygen = true;

  SaveLoad::LoadLocally();

  EXPECT_EQ(Statics.Score, 10);
  EXPECT_FALSE(Statics.HasOxygen);
  EXPECT_EQ(*Statics.DeletedObjectsNames, NameList{"000Key"});
}

// A new game made in the menu gives Statics a fresh visited-room array; a restart before the next save
// keeps it rather than bringing back the snapshot's.
TEST_F(SaveLoadTest, RestartKeepsAVisitedRoomArrayThatReplacedTheSnapshots) {
  (*Statics.BlockedLevelsIntArray)[3] = 1;
  SaveLoad::SaveLocally();
  // The snapshot still points to the old array with room 3 marked. Were the restart to take that
  // pointer, the mark would come back in the new game.
  Statics.BlockedLevelsIntArray = std::make_shared<RoomArray>();

  SaveLoad::LoadLocally();

  EXPECT_EQ(*Statics.BlockedLevelsIntArray, RoomArray{});
}

TEST_F(SaveLoadTest, ACutMainFileLoadsFromTheFallbackWithTheMessage) {
  ASSERT_TRUE(writeSaveFile(fallbackFile(), recordWithScore(42)));
  const std::string whole = writeSaveText(recordWithScore(77));
  // Half of a valid save starts properly but has no closing tag. The scores 77 and 42 tell which
  // of the two files was used.
  test::writeFile(mainFile(), whole.substr(0, whole.size() / 2));

  SaveLoad::Load();

  EXPECT_EQ(Statics.Score, 42);
  // The message must begin with the path of the file that failed, followed by the reason.
  EXPECT_EQ(Statics.errormsg.rfind(mainFile() + ": the file ends before </GameData>", 0), 0u)
      << Statics.errormsg;
  EXPECT_NE(Statics.errormsg.find("cut short"), std::string::npos) << Statics.errormsg;
  const std::string notice = " Loading from Temp Save";
  // Stops the test if the message is shorter than the notice; the subtraction on the next line
  // would wrap and substr would throw.
  ASSERT_GE(Statics.errormsg.size(), notice.size());
  EXPECT_EQ(Statics.errormsg.substr(Statics.errormsg.size() - notice.size()), notice);
}

TEST_F(SaveLoadTest, UnreadableMainFileWithoutAFallbackGivesTheDefaultsAndTheMessage) {
  // An empty file is still a file, so this is a failed read and not a first start. The message
  // ends with the same notice even though there is no fallback to load from.
  test::writeFile(mainFile(), "");
  Statics.Score = 5;

  SaveLoad::Load();

  EXPECT_EQ(Statics.Score, 0);
  EXPECT_EQ(Statics.errormsg, mainFile() + ": the file is empty. Loading from Temp Save");
}

TEST_F(SaveLoadTest, BothFilesUnreadableGiveTheDefaultsAndTheMainFilesMessage) {
  // The two files fail for different reasons, a score that is no number and a wrong root element,
  // so the message shows which failure was kept. It is the main file's; the fallback's is not
  // reported.
  test::writeFile(mainFile(), "<GameData><Score>x</Score></GameData>");
  test::writeFile(fallbackFile(), "<Other/>");

  SaveLoad::Load();

  EXPECT_EQ(Statics.Score, 0);
  EXPECT_EQ(Statics.CurrentRoom, "000");
  EXPECT_NE(Statics.errormsg.find(mainFile() + ": <Score>"), std::string::npos) << Statics.errormsg;
  EXPECT_EQ(Statics.errormsg.find("OrvaneSaveTemp"), std::string::npos) << Statics.errormsg;
}

TEST_F(SaveLoadTest, AMainFileThatCannotBeOpenedLoadsFromTheFallback) {
  // A directory at the save's path exists but cannot be read as a file. Unlike a file without read
  // permission, this also stops a test run as root.
  std::filesystem::create_directory(mainFile());
  ASSERT_TRUE(writeSaveFile(fallbackFile(), recordWithScore(8)));

  SaveLoad::Load();

  EXPECT_EQ(Statics.Score, 8);
  EXPECT_NE(Statics.errormsg.find("directory"), std::string::npos) << Statics.errormsg;
}

TEST_F(SaveLoadTest, AMainFileThatCannotBeWrittenGoesToTheFallbackSilently) {
  // A file can be neither renamed onto a directory nor opened for writing in its place, so both
  // ways of writing the main file fail.
  std::filesystem::create_directory(mainFile());
  Statics.Score = 31;

  SaveLoad::Save();

  EXPECT_EQ(scoreIn(fallbackFile()), 31);
  // Going to the fallback leaves no message, and the snapshot is made all the same, so a restart
  // works as after any other save.
  EXPECT_EQ(Statics.errormsg, "");
  EXPECT_EQ(Statics.TempSavedGame.Score, 31);
}

struct Failure {
  FileStep step;
  const char* file;  // a part of the path the step fails on
};

// One row of the fault table: the steps made to fail during a single save, and the scores the two
// files must hold afterwards.
struct FaultCase {
  const char* name;
  std::vector<Failure> failures;
  int mainScore;                     // the main file afterwards
  // Without a value the save did not reach the fallback, and the older score of 50 must still be
  // there.
  std::optional<int> fallbackScore;  // the fallback file afterwards
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

// Neither name is a part of the other, since Temp stands before the extension in the second, so a
// failure set for one file does not hit the other.
constexpr const char* kMain = "OrvaneSave.xml";
constexpr const char* kFallback = "OrvaneSaveTemp.xml";
constexpr const char* kAnyFile = "";

// A last good save of 100 and an older fallback of 50 exist; the game then saves 200 while the file
// layer fails. Whatever fails, the main file holds a whole record (the previous or the new one), the
// fallback holds a whole record, and the game goes on with 200.
class SaveUnderFaults : public SaveLoadTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(SaveUnderFaults, NeverLosesTheLastGoodSave) {
  // The good save and the old fallback are written before the faulty layer is put in, so both
  // files are whole when the failing save begins.
  Statics.Score = 100;
  SaveLoad::Save();
  ASSERT_TRUE(writeSaveFile(fallbackFile(), recordWithScore(50)));
  Statics.Score = 200;
  FaultyFileLayer layer;
  for (const Failure& failure : GetParam().failures) layer.failAt(failure.step, failure.file);

  {
    // The block limits the faults to this one save; the checks after it read the files through the
    // ordinary layer again. The layer is declared outside so that it outlives its use here.
    const ScopedFileLayer scoped(layer);
    SaveLoad::Save();
  }

  // Nothing that fails on disk may change the running game: its score and the snapshot are at 200
  // in every row.
  EXPECT_EQ(Statics.Score, 200);
  EXPECT_EQ(Statics.TempSavedGame.Score, 200);
  EXPECT_EQ(scoreIn(mainFile()), GetParam().mainScore);
  EXPECT_EQ(scoreIn(fallbackFile()), GetParam().fallbackScore.value_or(50));
  // A failed write must also clean up after itself and leave no temporary file beside either save.
  EXPECT_FALSE(fileExists(temporaryPathFor(mainFile())));
  EXPECT_FALSE(fileExists(temporaryPathFor(fallbackFile())));

  // A later start goes by the main file whenever it can be read, even if the fallback is newer. In
  // the MainWrite row the files hold 100 and 200, and loading gives 100 without a message.
  ResetStaticsToStartUp();
  SaveLoad::Load();
  EXPECT_EQ(Statics.Score, GetParam().mainScore);
  EXPECT_EQ(Statics.errormsg, "");
}

// The steps after opening act on a temporary file, so in MainWrite the main file keeps 100 and the
// fallback gets 200. A failed Open alone leads to writing in place, and both files end at 200. If
// the fallback's own write, sync or rename fails too, it keeps its old 50, which the rows give as
// nullopt.
INSTANTIATE_TEST_SUITE_P(
    Table, SaveUnderFaults,
    ::testing::Values(
        FaultCase{"NoFailure", {}, 200, std::nullopt},
        // No temporary file can be made beside the main file: it is written in place, after the
        // fallback file, which is the safety copy.
        FaultCase{"MainOpen", {{FileStep::Open, kMain}}, 200, 200},
        FaultCase{"MainOpenAndOpenInPlace", {{FileStep::Open, kMain}, {FileStep::OpenInPlace, kMain}}, 100, 200},
        FaultCase{"MainWrite", {{FileStep::Write, kMain}}, 100, 200},
        FaultCase{"MainSync", {{FileStep::Sync, kMain}}, 100, 200},
        FaultCase{"MainClose", {{FileStep::Close, kMain}}, 100, 200},
        FaultCase{"MainRename", {{FileStep::Rename, kMain}}, 100, 200},
        // The new main file is in place, but not known to be on the device: the fallback gets it too.
        FaultCase{"MainDirectorySync", {{FileStep::SyncDirectory, kAnyFile}}, 200, 200},
        FaultCase{"BothOpen", {{FileStep::Open, kMain}, {FileStep::Open, kFallback}}, 200, 200},
        FaultCase{"BothOpenAndOpenInPlace",
                  {{FileStep::Open, kAnyFile}, {FileStep::OpenInPlace, kAnyFile}},
                  100,
                  std::nullopt},
        FaultCase{"BothWrite", {{FileStep::Write, kMain}, {FileStep::Write, kFallback}}, 100, std::nullopt},
        FaultCase{"BothSync", {{FileStep::Sync, kMain}, {FileStep::Sync, kFallback}}, 100, std::nullopt},
        FaultCase{
            "BothRename", {{FileStep::Rename, kMain}, {FileStep::Rename, kFallback}}, 100, std::nullopt},
        FaultCase{"MainWriteFallbackRename",
                  {{FileStep::Write, kMain}, {FileStep::Rename, kFallback}},
                  100,
                  std::nullopt},
        // A read-only directory: nothing can be created in it, but the files there can be written.
        FaultCase{"ReadOnlyDirectory", {{FileStep::Open, kAnyFile}}, 200, 200}),
    [](const auto& info) { return std::string(info.param.name); });

// A folder that refuses new files while the save itself is writable: before, every save was lost.
TEST_F(SaveLoadTest, AReadOnlyDirectoryStillSavesInPlace) {
  // Root is not held back by permission bits, so the body runs as an ordinary user. It reports by
  // the string it returns, where an empty one means success.
  const std::string failed = test::asOrdinaryUser(dir_.path(), [&]() -> std::string {
    Statics.Score = 100;
    SaveLoad::Save();
    Statics.Score = 200;
    // Read and execute still allow files in the directory to be found and opened, but none to be
    // created, renamed or removed. The save itself keeps its write permission, so writing it in
    // place remains possible.
    std::filesystem::permissions(dir_.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    SaveLoad::Save();
    // Write access is given back before the checks, and the temporary directory can be emptied
    // again afterwards.
    std::filesystem::permissions(dir_.path(), std::filesystem::perms::owner_all);
    if (scoreIn(mainFile()) != 200) return "the main file holds " + std::to_string(scoreIn(mainFile()));
    // The fallback did not exist before and cannot be created here. In the ReadOnlyDirectory row
    // of the table it did exist, and there it receives the new score.
    if (fileExists(fallbackFile())) return "a fallback file appeared in a read-only directory";
    ResetStaticsToStartUp();
    SaveLoad::Load();
    if (Statics.Score != 200) return "loading gave score " + std::to_string(Statics.Score);
    return {};
  });
  EXPECT_EQ(failed, "");
}

TEST_F(SaveLoadTest, AReadOnlyDirectoryAndSaveKeepTheLastGoodSave) {
  const std::string failed = test::asOrdinaryUser(dir_.path(), [&]() -> std::string {
    Statics.Score = 100;
    SaveLoad::Save();
    Statics.Score = 200;
    // With the save read-only as well, writing in place fails too, and no file can take the new
    // score of 200. The old save must then be left whole, not emptied by the attempt.
    std::filesystem::permissions(mainFile(), std::filesystem::perms::owner_read);
    std::filesystem::permissions(dir_.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    SaveLoad::Save();
    std::filesystem::permissions(dir_.path(), std::filesystem::perms::owner_all);
    if (scoreIn(mainFile()) != 100) return "the main file lost the last good save";
    ResetStaticsToStartUp();
    SaveLoad::Load();
    // The new score is lost to the disk, but the next start still gets the 100 saved before.
    if (Statics.Score != 100) return "loading gave score " + std::to_string(Statics.Score);
    return {};
  });
  EXPECT_EQ(failed, "");
}

// Saving in place cut short (the disk full halfway): the fallback, written first, has the new save.
TEST_F(SaveLoadTest, ASaveInPlaceCutShortLeavesTheNewSaveInTheFallback) {
  Statics.Score = 100;
  SaveLoad::Save();
  ASSERT_TRUE(writeSaveFile(fallbackFile(), recordWithScore(50)));
  Statics.Score = 200;
  FaultyFileLayer layer;
  layer.failAt(FileStep::Open);
  // With Open failing, no temporary file can be made and the files are written in place. The write
  // then fails for the main file alone, after its old content has been given up.
  layer.failAt(FileStep::Write, kMain);
  {
    const ScopedFileLayer scoped(layer);
    SaveLoad::Save();
  }
  EXPECT_EQ(scoreIn(fallbackFile()), 200);
  ResetStaticsToStartUp();
  SaveLoad::Load();
  // The score of 200 comes from the fallback, as the cut main file can no longer be read. Had the
  // main file been written first, both files could have been without a whole new save.
  EXPECT_EQ(Statics.Score, 200);
}

// The next save replaces a file that cannot be read: a copy of it is kept beside it first.
TEST_F(SaveLoadTest, AnUnreadableSaveIsKeptBeforeTheNextSaveReplacesIt) {
  // The letter after the digits makes the score unreadable, so the load fails while the text stays
  // easy to recognise in the kept copy.
  test::writeFile(mainFile(), "<GameData><Score>12a</Score></GameData>");
  SaveLoad::Load();
  Statics.Score = 5;
  SaveLoad::Save();
  // The copy must match the original text exactly, including the part that could not be read.
  EXPECT_EQ(test::readFile(mainFile() + kUnreadableSuffix), "<GameData><Score>12a</Score></GameData>");
  EXPECT_EQ(scoreIn(mainFile()), 5);
  // One copy: the next unreadable file takes its place.
  test::writeFile(mainFile(), "<GameData><Score>13a</Score></GameData>");
  // No save follows this load, so the copy is made by loading itself and does not wait for the
  // next write.
  SaveLoad::Load();
  EXPECT_EQ(test::readFile(mainFile() + kUnreadableSuffix), "<GameData><Score>13a</Score></GameData>");
}

// A crash in the middle of a save leaves its temporary file; the next start removes it.
TEST_F(SaveLoadTest, ALeftoverTemporaryFileIsRemovedAtTheNextStart) {
  Statics.Score = 100;
  SaveLoad::Save();
  // Both leftovers are cut short, as a crash would leave them. The main save beside them is whole,
  // so this also shows that the clean-up does not depend on a failed load.
  test::writeFile(temporaryPathFor(mainFile()), "<GameData><Score>2");
  test::writeFile(temporaryPathFor(fallbackFile()), "<GameData>");
  ResetStaticsToStartUp();
  SaveLoad::Load();
  EXPECT_EQ(Statics.Score, 100);
  EXPECT_FALSE(fileExists(temporaryPathFor(mainFile())));
  EXPECT_FALSE(fileExists(temporaryPathFor(fallbackFile())));
}

// A named pipe as the save file: the game neither hangs nor loses the save, which goes to the
// fallback file.
TEST_F(SaveLoadTest, ANamedPipeAsTheSaveFileNeitherHangsNorLosesTheSave) {
  // Opening a pipe for reading normally waits until someone opens it for writing, and nobody does
  // here. A loader that simply opened the path would never return.
  ASSERT_EQ(mkfifo(mainFile().c_str(), 0644), 0);
  SaveLoad::Load();
  EXPECT_NE(Statics.errormsg.find("not a regular file"), std::string::npos) << Statics.errormsg;
  Statics.Score = 77;
  SaveLoad::Save();
  EXPECT_EQ(scoreIn(fallbackFile()), 77);
  // The reset takes the score out of memory, so the 77 after the second load has to come from the
  // fallback on disk.
  ResetStaticsToStartUp();
  SaveLoad::Load();
  EXPECT_EQ(Statics.Score, 77);
}

// The save tells at start what stands in the way of saving.
TEST_F(SaveLoadTest, SavingProblemSaysWhenTheDataDirectoryIsAFile) {
  // An empty string means that nothing stands in the way; it is checked first with the usable
  // directory from the fixture.
  EXPECT_EQ(savingProblem(), "");
  test::writeFile(dir_.file("a-file"), "x");
  // The path exists but is a plain file, so testing for existence alone would not find the
  // problem. TearDown turns the data directory away from it again.
  setDataDirectory(dir_.file("a-file"));
  EXPECT_NE(savingProblem().find("is not a folder"), std::string::npos) << savingProblem();
}

}  // namespace
}  // namespace orv
