// Where the game looks for its assets: beside its own binary, installed or in the build tree.

#include "platform/support/AssetsFolder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "support/TempDirectory.h"

namespace orv {
namespace {

namespace fs = std::filesystem;

// Checks how the assets folder is found: a program folder yields an ordered list of candidates,
// and the first one that holds a prefabs folder is taken. The tests cover the two steps
// separately, then the program folder itself.
TEST(AssetsFolder, AnInstalledBinaryLooksInShareFirstThenBesideItself) {
  struct Case {
    const char* program;
    const char* installed;
    const char* beside;
  } cases[] = {
      {"/usr/bin/", "/usr/share/orvane", "/usr/bin/assets"},
      {"/home/me/.local/bin", "/home/me/.local/share/orvane", "/home/me/.local/bin/assets"},
      {"/src/orvane/build/", "/src/orvane/share/orvane", "/src/orvane/build/assets"},
  };
  for (const Case& c : cases) {
    // The installed path is built from the parent of the program folder, with or without a
    // trailing slash: /usr/bin/ gives /usr/share/orvane.
    const auto candidates = assetsCandidates(c.program);
    ASSERT_EQ(candidates.size(), 2u) << c.program;
    EXPECT_EQ(candidates[0], fs::path(c.installed)) << c.program;
    EXPECT_EQ(candidates[1], fs::path(c.beside)) << c.program;
  }
  EXPECT_TRUE(assetsCandidates("").empty()) << "a program that does not know where it is looks nowhere";
}

TEST(AssetsFolder, TheFirstFolderWithPrefabsWins) {
  const test::TempDirectory root;
  const fs::path empty = fs::path(root.path()) / "share/orvane", other = fs::path(root.path()) / "bin/assets",
                 both = fs::path(root.path()) / "elsewhere";
  fs::create_directories(empty);
  fs::create_directories(other / "prefabs");
  fs::create_directories(both / "prefabs");
  EXPECT_EQ(firstAssetsFolder({empty, other, both}), other) << "a folder without prefabs is no assets folder";
  EXPECT_EQ(firstAssetsFolder({both, other}), both);
  EXPECT_EQ(firstAssetsFolder({empty, fs::path(root.path()) / "missing"}), fs::path());
  // The name alone is not enough: prefabs must be a directory, so a plain file of that name still
  // gives the empty path.
  test::writeFile((empty / "prefabs").string(), "a file, not a folder");
  EXPECT_EQ(firstAssetsFolder({empty}), fs::path());
}

TEST(AssetsFolder, TheProgramFolderIsTheOneOfTheRunningBinary) {
  char self[4096];
  // readlink does not terminate what it writes, so one byte is held back for the terminator set
  // below.
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  // Must stop the test here: on failure n is -1 and would index before the buffer.
  ASSERT_GT(n, 0);
  self[n] = '\0';
  // Appending "" adds a trailing slash, which path comparison takes into account, so
  // programFolder() has to end in one too.
  EXPECT_EQ(fs::path(programFolder()).lexically_normal(), (fs::path(self).parent_path() / "").lexically_normal());
}

}  // namespace
}  // namespace orv
