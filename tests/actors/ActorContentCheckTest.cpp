// The content check refuses what would silently break a knight, an oxygen bottle, water or the
// immortality ray in a room: a kill collider without its tag or its knight, a walker without its
// front, a bottle without a tag (the prince's crush trigger would die on it), a looping ambience
// that would go on sounding after the sound is switched off. Each case is a room with a designer's
// own prefab in a copy of the shipped content.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/CheckedRoom.h"

namespace orv {
namespace {

using test::mapRect;

const std::string kShippedOnes = mapRect(1, "Guard", "Knight", 200, 224) + mapRect(2, "Red", "KnightRed", 300, 224) +
                                 mapRect(3, "Bottle", "Oxygen", 100, 256) + mapRect(4, "Pool", "Water", 400, 192, 96, 64) +
                                 mapRect(5, "Ray", "ImmortalRay", 40, 160, 32, 96);
const std::string kCustom = mapRect(6, "Thing", "Custom", 480, 128);

struct Case {
  const char* name;
  std::string prefab;  ///< prefabs/Custom.json, placed as "Thing" ("" for none)
  std::string expect;  ///< the problem the check reports ("" for none at all)
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

using ActorContent = test::CheckedRoomSuite<Case>;

TEST_P(ActorContent, IsCheckedAsADesignerWouldWishIt) {
  const Case& c = GetParam();
  const std::string map =
      test::checkedRoomMap(kShippedOnes + (c.prefab.empty() ? "" : kCustom), test::RoomWalls::FloorOnly);
  test::expectTheOneProblem(content().check(map, c.prefab), c.expect, "Thing");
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
