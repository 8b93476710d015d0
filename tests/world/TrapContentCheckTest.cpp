// The content check refuses what would silently break a trap in a room: a flame without hidden
// walls, a saw with nothing to turn at or that starts touching a wall, a barrier without its floor
// or shock colliders, a plant without its animator, a treadmill without its tag. Each case is a
// room (and, where the mistake is in a prefab, a designer's own prefab) in a copy of the shipped
// content.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "content/ContentLibrary.h"
#include "support/TempDirectory.h"

namespace orv {
namespace {

namespace fs = std::filesystem;

// 18 x 10 tiles: walls left and right, a floor with its top at y = -4 (row 9), a ceiling (row 0).
std::string mapWith(const std::string& objects, bool rightWall = true) {
  std::string solid;
  for (int r = 0; r < 10; ++r) {
    for (int c = 0; c < 18; ++c) {
      const bool wall = r == 0 || r == 9 || c == 0 || (c == 17 && rightWall);
      solid += std::string(wall ? "1" : "0") + (c < 17 ? "," : (r < 9 ? ",\n" : "\n"));
    }
  }
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<map version=\"1.8\" tiledversion=\"1.8.2\" orientation=\"orthogonal\" renderorder=\"right-down\" "
         "width=\"18\" "
         "height=\"10\" tilewidth=\"32\" tileheight=\"32\" infinite=\"0\" nextlayerid=\"3\" nextobjectid=\"20\">\n"
         " <tileset firstgid=\"1\" source=\"tiles.tsx\"/>\n"
         " <layer id=\"1\" name=\"Solid\" width=\"18\" height=\"10\">\n  <data encoding=\"csv\">\n" +
         solid + "</data>\n </layer>\n <objectgroup id=\"2\" name=\"Objects\">\n" + objects +
         " </objectgroup>\n</map>\n";
}

// Map objects; positions in map pixels (x from the left, y from the top; a tile is 32).
std::string rect(int id, const std::string& name, const std::string& type, int x, int y, int w = 32, int h = 32) {
  return "  <object id=\"" + std::to_string(id) + "\" name=\"" + name + "\" type=\"" + type + "\" x=\"" +
         std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" width=\"" + std::to_string(w) + "\" height=\"" +
         std::to_string(h) + "\"/>\n";
}

const std::string kHiddenShelf = rect(1, "Shelf", "HiddenWall", 32, 160, 512, 32);
const std::string kSawInLane = rect(2, "Saw1", "Saw", 256, 256);  // on the floor's top row, clear of it

struct Case {
  const char* name;
  std::string objects;
  std::string expect;       ///< a problem the check must report ("" for none at all)
  std::string prefab = "";  ///< a designer's own prefab, prefabs/Custom.json
  bool rightWall = true;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class TrapContent : public ::testing::TestWithParam<Case> {
 protected:
  static void SetUpTestSuite() {
    shipped_ = std::make_unique<test::TempDirectory>();
    fs::copy(ORVANE_SOURCE_DIR "/assets", shipped_->file("assets"), fs::copy_options::recursive);
    for (const auto& entry : fs::directory_iterator(shipped_->file("assets/rooms")))
      if (entry.path().extension() == ".tmx") fs::remove(entry.path());
  }
  static void TearDownTestSuite() { shipped_.reset(); }

  std::vector<std::string> check(const Case& c) {
    const fs::path root = shipped_->file("assets");
    std::ofstream(root / "rooms" / "Check.tmx") << mapWith(c.objects, c.rightWall);
    fs::remove(root / "prefabs" / "Custom.json");
    if (!c.prefab.empty()) std::ofstream(root / "prefabs" / "Custom.json") << c.prefab;
    return ContentLibrary(root).checkAll();
  }

  static std::unique_ptr<test::TempDirectory> shipped_;
};
std::unique_ptr<test::TempDirectory> TrapContent::shipped_;

std::string all(const std::vector<std::string>& problems) {
  std::string out;
  for (const auto& p : problems) out += p + "\n";
  return out;
}

TEST_P(TrapContent, IsCheckedAsADesignerWouldWishIt) {
  const Case& c = GetParam();
  const std::vector<std::string> problems = check(c);
  if (c.expect.empty()) {
    EXPECT_TRUE(problems.empty()) << all(problems);
  } else {
    ASSERT_EQ(problems.size(), 1u) << all(problems);
    EXPECT_NE(problems[0].find(c.expect), std::string::npos) << problems[0];
    EXPECT_NE(problems[0].find("Check.tmx"), std::string::npos) << "the message names the room: " << problems[0];
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rooms, TrapContent,
    ::testing::Values(
        Case{"EveryTrapRightlyPlaced",
             kHiddenShelf + kSawInLane + rect(3, "Flame1", "Flame", 480, 64) +
                 rect(4, "Barrier1", "ElectricBarrier", 96, 256, 64, 32) + rect(5, "Plant1", "Plant", 384, 256) +
                 rect(6, "Treadmill1", "Treadmill", 416, 224, 96, 32),
             ""},
        Case{"FlameWithoutHiddenWalls", rect(3, "Flame1", "Flame", 480, 64),
             "object \"Flame1\" (Flame): FlameScript: the room has no hidden walls"},
        Case{"FlameThatBurnsNobody", kHiddenShelf + rect(3, "Flame1", "Custom", 480, 64),
             "FlameScript: a flame must carry the tag \"Fire\"", R"({"prefab": "Flame", "tag": "KillArea"})"},
        Case{"SawWithNothingOnItsRight", kSawInLane, "nothing turns the saw on its right", "", false},
        Case{"SawSunkIntoTheFloor", rect(2, "Saw1", "Saw", 256, 264), "the saw starts touching \"Solid\""},
        Case{
            "SawWithoutABody", rect(2, "Saw1", "Custom", 256, 256), "a saw needs a rigid body",
            R"({"components": [{"type": "BoxCollider2D", "size": [0.8, 0.8], "isTrigger": true}, {"type": "SawScript"}]})"},
        Case{"SawWhoseSoundLoops", rect(2, "Saw1", "Custom", 256, 256),
             "SawScript: its audio source loops: it would go on sounding after the player switches sound off",
             R"({"tag": "KillArea", "components": [{"type": "Rigidbody2D", "kinematic": true, "gravityScale": 0},
                 {"type": "BoxCollider2D", "size": [0.8, 0.8], "isTrigger": true},
                 {"type": "AudioSource", "clip": "Sounds/Saw", "loop": true}, {"type": "SawScript"}]})"},
        Case{"BarrierWithoutItsFloor", rect(4, "Barrier1", "Custom", 96, 256, 64, 32), "a barrier needs its floor",
             R"({"components": [{"type": "Animator", "controller": "animations/ElectricBarrier"},
                                {"type": "SpriteRenderer", "sprite": "sprites/traps/electric_barrier_0"},
                                {"type": "ElectricScript"}],
                 "children": [{"name": "Shock", "tag": "Elec",
                               "components": [{"type": "BoxCollider2D", "isTrigger": true, "enabled": false}]}]})"},
        Case{
            "BarrierWithoutShocks", rect(4, "Barrier1", "Custom", 96, 256, 64, 32),
            "a barrier needs a shock collider tagged \"Elec\"",
            R"({"components": [{"type": "Animator", "controller": "animations/ElectricBarrier"}, {"type": "ElectricScript"}],
                 "children": [{"name": "Floor", "tag": "ElectricRockBC",
                               "components": [{"type": "BoxCollider2D", "isTrigger": true}]}]})"},
        Case{"BarrierShockingBeforeItsCycle", rect(4, "Barrier1", "Custom", 96, 256, 64, 32),
             "the shock collider \"Shock\" is on before the barrier's first cycle",
             R"({"prefab": "ElectricBarrier",
                 "children": [{"name": "Shock", "tag": "Elec", "components": [{"type": "BoxCollider2D", "isTrigger": true}]}]})"},
        Case{"BarrierWithAnUntaggedCollider", rect(4, "Barrier1", "Custom", 96, 256, 64, 32),
             "the collider of \"Spark\" (tag \"Untagged\") is switched on and off with the shocks but kills nobody",
             R"({"prefab": "ElectricBarrier",
                 "children": [{"name": "Spark", "components": [{"type": "BoxCollider2D", "isTrigger": true, "enabled": false}]}]})"},
        Case{
            "PlantWithoutItsAnimator", rect(5, "Plant1", "Custom", 384, 256),
            "a plant needs an animator on its own object",
            R"({"tag": "Plant", "components": [{"type": "BoxCollider2D", "isTrigger": true}, {"type": "PlantScript"}]})"},
        Case{"TreadmillWithoutItsTag", rect(6, "Treadmill1", "Custom", 416, 224, 96, 32),
             "no collider of the treadmill carries the tag \"Treadmill\"",
             R"({"prefab": "Treadmill", "tag": "Untagged"})"}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orv
