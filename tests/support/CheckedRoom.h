#pragma once
// One room put before the content check: a copy of the shipped content without its rooms, into
// which a test writes a small room map (and, if it likes, a designer's own prefab,
// prefabs/Custom.json) and runs the whole check, as `--check-content` does. The copy is made once
// and shared by the cases of a suite.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "content/ContentLibrary.h"
#include "support/TempDirectory.h"

namespace orv::test {

/// Which walls the room's solid layer has besides its floor (the bottom row, top at y = -4).
enum class RoomWalls {
  FloorOnly,       ///< nothing but the floor
  Closed,          ///< a ceiling and walls left and right
  OpenOnTheRight,  ///< a ceiling and the left wall
};

/// An 18 x 10 room map with the given objects (lines of `mapRect`).
inline std::string checkedRoomMap(const std::string& objects, RoomWalls walls) {
  std::string solid;
  for (int r = 0; r < 10; ++r) {
    for (int c = 0; c < 18; ++c) {
      const bool enclosed = walls != RoomWalls::FloorOnly && (r == 0 || c == 0 || (c == 17 && walls == RoomWalls::Closed));
      solid += std::string(r == 9 || enclosed ? "1" : "0") + (c < 17 ? "," : (r < 9 ? ",\n" : "\n"));
    }
  }
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<map version=\"1.8\" tiledversion=\"1.8.2\" orientation=\"orthogonal\" renderorder=\"right-down\" "
         "width=\"18\" height=\"10\" tilewidth=\"32\" tileheight=\"32\" infinite=\"0\" nextlayerid=\"3\" "
         "nextobjectid=\"20\">\n"
         " <tileset firstgid=\"1\" source=\"tiles.tsx\"/>\n"
         " <layer id=\"1\" name=\"Solid\" width=\"18\" height=\"10\">\n  <data encoding=\"csv\">\n" +
         solid + "</data>\n </layer>\n <objectgroup id=\"2\" name=\"Objects\">\n" + objects +
         " </objectgroup>\n</map>\n";
}

/// A rectangle object of the map; positions in map pixels (x from the left, y from the top; a tile
/// is 32).
inline std::string mapRect(int id, const std::string& name, const std::string& type, int x, int y, int w = 32,
                           int h = 32) {
  return "  <object id=\"" + std::to_string(id) + "\" name=\"" + name + "\" type=\"" + type + "\" x=\"" +
         std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" width=\"" + std::to_string(w) + "\" height=\"" +
         std::to_string(h) + "\"/>\n";
}

/// The shipped content without its rooms, in a scratch directory.
class ContentWithoutRooms {
 public:
  ContentWithoutRooms() {
    namespace fs = std::filesystem;
    fs::copy(ORVANE_SOURCE_DIR "/assets", root(), fs::copy_options::recursive);
    for (const auto& entry : fs::directory_iterator(root() / "rooms"))
      if (entry.path().extension() == ".tmx") fs::remove(entry.path());
  }

  /// The problems the check finds with `map` as the room "Check" (and `customPrefab`, when not
  /// empty, as prefabs/Custom.json).
  std::vector<std::string> check(const std::string& map, const std::string& customPrefab = "") const {
    std::ofstream(root() / "rooms" / "Check.tmx") << map;
    std::filesystem::remove(root() / "prefabs" / "Custom.json");
    if (!customPrefab.empty()) std::ofstream(root() / "prefabs" / "Custom.json") << customPrefab;
    return ContentLibrary(root()).checkAll();
  }

 private:
  std::filesystem::path root() const { return directory_.file("assets"); }
  TempDirectory directory_;
};

/// The problems one per line, for a failure message.
inline std::string allProblems(const std::vector<std::string>& problems) {
  std::string out;
  for (const auto& p : problems) out += p + "\n";
  return out;
}

/// A table of rooms put before the check, sharing one copy of the content.
template <class Case>
class CheckedRoomSuite : public ::testing::TestWithParam<Case> {
 protected:
  static void SetUpTestSuite() { content_ = std::make_unique<ContentWithoutRooms>(); }
  static void TearDownTestSuite() { content_.reset(); }
  static const ContentWithoutRooms& content() { return *content_; }

 private:
  static inline std::unique_ptr<ContentWithoutRooms> content_;
};

/// No problem at all when `expect` is empty; else exactly one, which says `expect` and names
/// `where` (the room or the object at fault).
inline void expectTheOneProblem(const std::vector<std::string>& problems, const std::string& expect,
                                const std::string& where) {
  if (expect.empty()) {
    EXPECT_TRUE(problems.empty()) << allProblems(problems);
    return;
  }
  ASSERT_EQ(problems.size(), 1u) << allProblems(problems);
  EXPECT_NE(problems[0].find(expect), std::string::npos) << problems[0];
  EXPECT_NE(problems[0].find(where), std::string::npos) << "the message names " << where << ": " << problems[0];
}

}  // namespace orv::test
