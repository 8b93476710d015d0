// The content check refuses what would silently break a knight, an oxygen bottle, water or the
// immortality ray in a room: a kill collider without its tag or its knight, a walker without its
// front, a bottle without a tag (the prince's crush trigger would die on it), a looping ambience
// that would go on sounding after the sound is switched off. Each case is a room with a designer's
// own prefab in a copy of the shipped content.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "content/ContentLibrary.h"
#include "support/TempDirectory.h"

namespace orv {
namespace {

namespace fs = std::filesystem;

// A room of 18 x 10 tiles with a floor in the bottom row and the objects given.
std::string mapWith(const std::string& objects) {
  std::string solid;
  for (int r = 0; r < 10; ++r)
    for (int c = 0; c < 18; ++c) solid += std::string(r == 9 ? "1" : "0") + (c < 17 ? "," : (r < 9 ? ",\n" : "\n"));
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<map version=\"1.8\" tiledversion=\"1.8.2\" orientation=\"orthogonal\" renderorder=\"right-down\" width=\"18\" "
         "height=\"10\" tilewidth=\"32\" tileheight=\"32\" infinite=\"0\" nextlayerid=\"3\" nextobjectid=\"20\">\n"
         " <tileset firstgid=\"1\" source=\"tiles.tsx\"/>\n"
         " <layer id=\"1\" name=\"Solid\" width=\"18\" height=\"10\">\n  <data encoding=\"csv\">\n" +
         solid + "</data>\n </layer>\n <objectgroup id=\"2\" name=\"Objects\">\n" + objects + " </objectgroup>\n</map>\n";
}

std::string rect(int id, const std::string& name, const std::string& type, int x, int y, int w = 32, int h = 32) {
  return "  <object id=\"" + std::to_string(id) + "\" name=\"" + name + "\" type=\"" + type + "\" x=\"" +
         std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" width=\"" + std::to_string(w) + "\" height=\"" +
         std::to_string(h) + "\"/>\n";
}

const std::string kShippedOnes = rect(1, "Guard", "Knight", 200, 224) + rect(2, "Red", "KnightRed", 300, 224) +
                                 rect(3, "Bottle", "Oxygen", 100, 256) + rect(4, "Pool", "Water", 400, 192, 96, 64) +
                                 rect(5, "Ray", "ImmortalRay", 40, 160, 32, 96);
const std::string kCustom = rect(6, "Thing", "Custom", 480, 128);

struct Case {
  const char* name;
  std::string prefab;  ///< prefabs/Custom.json, placed as "Thing" ("" for none)
  std::string expect;  ///< the problem the check reports ("" for none at all)
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class ActorContent : public ::testing::TestWithParam<Case> {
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
    std::ofstream(root / "rooms" / "Check.tmx") << mapWith(kShippedOnes + (c.prefab.empty() ? "" : kCustom));
    fs::remove(root / "prefabs" / "Custom.json");
    if (!c.prefab.empty()) std::ofstream(root / "prefabs" / "Custom.json") << c.prefab;
    return ContentLibrary(root).checkAll();
  }

  static std::unique_ptr<test::TempDirectory> shipped_;
};
std::unique_ptr<test::TempDirectory> ActorContent::shipped_;

TEST_P(ActorContent, IsCheckedAsADesignerWouldWishIt) {
  const Case& c = GetParam();
  const std::vector<std::string> problems = check(c);
  std::string all;
  for (const auto& p : problems) all += p + "\n";
  if (c.expect.empty()) {
    EXPECT_TRUE(problems.empty()) << all;
  } else {
    ASSERT_EQ(problems.size(), 1u) << all;
    EXPECT_NE(problems[0].find(c.expect), std::string::npos) << problems[0];
    EXPECT_NE(problems[0].find("Thing"), std::string::npos) << "the message names the object: " << problems[0];
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rooms, ActorContent,
    ::testing::Values(
        Case{"TheShippedKnightsBottleWaterAndRay", "", ""},
        Case{"AKillColliderWithoutItsTag",
             R"({"name": "Custom", "components": [{"type": "Rigidbody2D"}, {"type": "KnightMainScript"}],
                 "children": [{"name": "Kill", "tag": "KnightDeath", "components": [
                   {"type": "BoxCollider2D", "isTrigger": true}, {"type": "KnightKillScript"}]}]})",
             "must carry the tag \"Knight\" or \"KnightRed\""},
        Case{"AKillColliderWithoutAKnight",
             R"({"name": "Custom", "tag": "Knight", "components": [
                 {"type": "BoxCollider2D", "isTrigger": true}, {"type": "KnightKillScript"}]})",
             "needs a KnightMainScript"},
        Case{"AKnightWithoutARigidBody", R"({"name": "Custom", "tag": "KnightDeath", "components": [{"type": "KnightMainScript"}]})",
             "needs a rigid body"},
        Case{"AWalkerWithoutItsFront",
             R"({"name": "Custom", "components": [{"type": "Rigidbody2D"}, {"type": "KnightMainScript"}],
                 "children": [{"name": "Walker", "tag": "KnightDeath", "components": [{"type": "KnightMovementScript"}]}]})",
             "needs a trigger collider on its own object: its front"},
        Case{"AKnightWhoseMarchLoops",
             R"({"name": "Custom", "tag": "KnightDeath", "components": [{"type": "Rigidbody2D"},
                 {"type": "AudioSource", "clip": "Sounds/KnightWalk", "loop": true}, {"type": "KnightMainScript"}]})",
             "loop"},
        Case{"AnUntaggedBottle",
             R"({"name": "Custom", "components": [{"type": "BoxCollider2D", "isTrigger": true}, {"type": "OxygenScript"}]})",
             "an oxygen bottle needs a tag"},
        Case{"ABottleWithoutATrigger", R"({"name": "Custom", "tag": "DontTouch", "components": [{"type": "OxygenScript"}]})",
             "needs a trigger collider"},
        Case{"ALoopingAmbience",
             R"({"name": "Custom", "tag": "Water", "components": [{"type": "BoxCollider2D", "isTrigger": true},
                 {"type": "AudioSource", "clip": "Sounds/WaterRange", "loop": true}, {"type": "WaterSoundScript"}]})",
             "loop"},
        Case{"AHumWithNothingToPlay", R"({"name": "Custom", "tag": "ImmortalRay", "components": [{"type": "PowerScript"}]})",
             "needs an audio source"}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orv
