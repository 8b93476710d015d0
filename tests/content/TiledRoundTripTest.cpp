// Every room opens in Tiled, and a room that Tiled saves again builds the same scene as before.
// Skipped, visibly, on a machine without Tiled.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <sstream>

#include "content/ContentFixture.h"
#include "content/ContentLibrary.h"
#include "content/SceneDescription.h"
#include "content/TestBehaviours.h"
#include "support/TempDirectory.h"

namespace orv {
namespace {

namespace fs = std::filesystem;

// Runs the Tiled program on room files and checks its exit status and what it wrote. Shipped rooms
// are exported to JSON to see that they open; copies of rooms are also saved over themselves,
// after which ContentLibrary builds the scene from both folders and the two descriptions must
// match. Tiled writes only into a temporary folder, so the source rooms stay as they are. The
// fixture skips its tests when no tiled is found on PATH.
const fs::path kAssets = fs::path(ORVANE_SOURCE_DIR) / "assets";

// Splits PATH at its colons and looks for a regular file named tiled in each folder. An unset PATH
// is treated as an empty one and finds nothing.
bool tiledInstalled() {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "");
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    std::error_code ec;
    // An empty entry would turn into the relative path "tiled" and search the working directory,
    // so it is passed over. The error code form makes an unreadable folder count as no match
    // instead of throwing.
    if (!dir.empty() && fs::is_regular_file(fs::path(dir) / "tiled", ec)) return true;
  }
  return false;
}

struct TiledRun {
  int status = -1;
  std::string output;
};

/// Runs Tiled without a display: `tiled --export-map FORMAT IN OUT`.
TiledRun exportMap(const std::string& format, const fs::path& in, const fs::path& out, const fs::path& log) {
  // The quotes keep paths with spaces in one piece. The redirection of errors comes last so that
  // they follow the normal output into the log.
  const std::string command = "QT_QPA_PLATFORM=offscreen tiled --export-map " + format + " '" + in.string() + "' '" +
                              out.string() + "' >'" + log.string() + "' 2>&1";
  const int raw = std::system(command.c_str());
  TiledRun run;
  // std::system returns a wait status, not the exit code: on Linux an exit code of 1 arrives as
  // 256. Anything but a normal exit becomes -1 and so cannot pass for success.
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  std::error_code ec;
  if (fs::exists(log, ec)) run.output = test::readFile(log.string());
  return run;
}

/// A content folder whose rooms are copies, beside the original's other folders.
fs::path roomsCopy(const fs::path& original, const test::TempDirectory& dir) {
  // Only rooms is truly copied, because Tiled writes there; its neighbours are links, so relative
  // paths out of rooms still lead somewhere. A link keeps its target as written, so the folder
  // passed in should be an absolute path.
  const fs::path root = fs::path(dir.path()) / "assets";
  fs::create_directories(root);
  for (const auto& entry : fs::directory_iterator(original))
    if (entry.path().filename() != "rooms") fs::create_directory_symlink(entry.path(), root / entry.path().filename());
  fs::copy(original / "rooms", root / "rooms", fs::copy_options::recursive);
  return root;
}

// Uses EXPECT because ASSERT cannot be used in a function that returns a value. After a failed
// build the test is already marked as failed, and whatever the scene holds is described.
nlohmann::json builtScene(ContentLibrary& library, const std::string& room) {
  Engine engine(library.assetsDir());
  Scene scene(engine, room);
  std::string error;
  EXPECT_TRUE(library.buildScene(scene, error)) << error;
  return describeScene(scene, library.registry());
}

class TiledRoundTrip : public ::testing::Test {
 protected:
  // A skip in SetUp keeps the test body from running at all.
  void SetUp() override {
    if (!tiledInstalled()) GTEST_SKIP() << "Tiled is not installed: the rooms were not opened in Tiled";
  }
  test::TempDirectory temp;
};

TEST_F(TiledRoundTrip, EveryShippedRoomOpensInTiled) {
  const ContentLibrary library(kAssets);
  // With no rooms the loop below would pass without checking anything.
  ASSERT_FALSE(library.roomNames().empty());
  for (const std::string& room : library.roomNames()) {
    const fs::path out = fs::path(temp.path()) / (room + ".json");
    const TiledRun run = exportMap("json", library.roomFile(room), out, temp.file(room + ".log"));
    EXPECT_EQ(run.status, 0) << room << ": " << run.output;
    ASSERT_TRUE(fs::exists(out)) << room;
    const nlohmann::json exported = nlohmann::json::parse(test::readFile(out.string()));
    EXPECT_EQ(exported.at("width"), 18) << room;
    EXPECT_FALSE(exported.at("layers").empty()) << room;
  }
}

TEST_F(TiledRoundTrip, ACutMapDoesNotOpenInTiled) {
  const fs::path out = fs::path(temp.path()) / "cut.json";
  const TiledRun run =
      exportMap("json", test::kContentFixtures / "broken" / "rooms" / "Cut.tmx", out, temp.file("cut.log"));
  EXPECT_NE(run.status, 0) << "the check of the exit status would catch nothing";
}

TEST_F(TiledRoundTrip, AShippedRoomSavedAgainByTiledBuildsTheSameScene) {
  ContentLibrary original(kAssets);
  const fs::path root = roomsCopy(kAssets, temp);
  ContentLibrary resaved(root);
  for (const std::string& room : original.roomNames()) {
    // Names the room in each failure that follows, also in those raised inside builtScene.
    SCOPED_TRACE(room);
    const fs::path file = resaved.roomFile(room);
    // Input and output are the same path, so Tiled overwrites the copy in place. This has to come
    // before the copy is built.
    const TiledRun run = exportMap("tmx", file, file, temp.file(room + ".log"));
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(builtScene(resaved, room), builtScene(original, room));
  }
}

TEST_F(TiledRoundTrip, AFixtureRoomWithEveryKindOfObjectSavedAgainBuildsTheSameScene) {
  const fs::path good = test::kContentFixtures / "good";
  // Both libraries get the test behaviours, so the same fields are known on either side of the
  // comparison.
  ContentLibrary original(good, test::testRegistry());
  const fs::path root = roomsCopy(good, temp);
  ContentLibrary resaved(root, test::testRegistry());
  for (const auto& [room, objects] : {std::pair{"Basic", 18u}, std::pair{"Target", 8u}}) {
    SCOPED_TRACE(room);
    const fs::path file = resaved.roomFile(room);
    const TiledRun run = exportMap("tmx", file, file, temp.file(std::string(room) + ".log"));
    ASSERT_EQ(run.status, 0) << run.output;
    const nlohmann::json before = builtScene(original, room);
    EXPECT_EQ(builtScene(resaved, room), before);
    // Two scenes that both lost an object would still be equal, so the count is pinned as well.
    EXPECT_EQ(before.at("objects").size(), objects);
  }
}

}  // namespace
}  // namespace orv
