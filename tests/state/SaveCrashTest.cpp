// Saving survives being killed at any moment: a child process saves in a loop and is killed with
// SIGKILL at random moments, a few hundred times; after each kill the next start reads a complete
// record, the one being saved or the one before it, with no message and no leftover file.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <thread>

#include "platform/support/Files.h"
#include "state/SaveLoad.h"
#include "state/Statics.h"
#include "support/TempDirectory.h"

namespace orv {
namespace {

constexpr int kKills = 300;

// Saves the scores first, first + 1, ... for ever, telling the parent each score once it is saved.
// A long list of destroyed objects makes every save a file of some size, so kills land mid-write.
[[noreturn]] void saveForEver(const std::string& directory, std::int64_t first, int tell) {
  setDataDirectory(directory);
  ResetStaticsToStartUp();
  for (int i = 0; i < 2000; ++i) Statics.DeletedObjectsNames->push_back("001SomeObjectThatWasTaken" + std::to_string(i));
  for (std::int64_t score = first;; ++score) {
    Statics.Score = static_cast<int>(score);
    SaveLoad::Save();
    if (write(tell, &score, sizeof score) != static_cast<ssize_t>(sizeof score)) _exit(1);
  }
}

TEST(SaveCrash, AKilledSaveLeavesTheNewRecordOrThePreviousOne) {
  const test::TempDirectory dir;
  std::mt19937 random(20260101);
  int previous = 0;  // what the last start read
  int survived = 0;
  int midway = 0;  // kills that came while a save was under way (its temporary file left behind)
  for (int kill = 0; kill < kKills; ++kill) {
    int channel[2];
    ASSERT_EQ(pipe(channel), 0);
    const std::int64_t first = static_cast<std::int64_t>(kill + 1) * 100000;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(channel[0]);
      saveForEver(dir.path(), first, channel[1]);
    }
    close(channel[1]);
    // Some kills come before the first save is done, most while the saves run.
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 6000)(random)));
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    std::int64_t lastSaved = -1;
    for (std::int64_t score; read(channel[0], &score, sizeof score) == static_cast<ssize_t>(sizeof score);) lastSaved = score;
    close(channel[0]);
    midway += fileExists(temporaryPathFor(dir.file("OrvaneSave.xml"))) ? 1 : 0;

    setDataDirectory(dir.path());
    ResetStaticsToStartUp();
    SaveLoad::Load();
    setDataDirectory("");
    const int loaded = Statics.Score;
    // The save under way when the kill came is lastSaved + 1 (or `first` when none was done).
    const bool nothingNew = lastSaved < 0 && (loaded == previous || loaded == first);
    const bool newOrPrevious = lastSaved >= 0 && (loaded == lastSaved || loaded == lastSaved + 1);
    ASSERT_TRUE(nothingNew || newOrPrevious)
        << "kill " << kill << ": read " << loaded << ", last save done " << lastSaved << ", before " << previous;
    ASSERT_EQ(Statics.errormsg, "") << "kill " << kill;
    ASSERT_EQ(Statics.DeletedObjectsNames->size(), loaded == 0 ? 0u : 2000u) << "kill " << kill;
    EXPECT_FALSE(fileExists(temporaryPathFor(dir.file("OrvaneSave.xml"))));
    previous = loaded;
    ++survived;
  }
  EXPECT_EQ(survived, kKills);
  std::cout << survived << " kills survived, " << midway << " of them in the middle of a save\n";
}

}  // namespace
}  // namespace orv
