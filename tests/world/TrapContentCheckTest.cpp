// The content check refuses what would silently break a trap in a room: a flame without hidden
// walls, a saw with nothing to turn at or that starts touching a wall, a barrier without its floor
// or shock colliders, a plant without its animator, a treadmill without its tag. Each case is a
// room (and, where the mistake is in a prefab, a designer's own prefab) in a copy of the shipped
// content.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/CheckedRoom.h"

namespace orv {
namespace {

using test::mapRect;

const std::string kHiddenShelf = mapRect(1, "Shelf", "HiddenWall", 32, 160, 512, 32);
const std::string kSawInLane = mapRect(2, "Saw1", "Saw", 256, 256);  // on the floor's top row, clear of it

struct Case {
  const char* name;
  std::string objects;
  std::string expect;       ///< a problem the check must report ("" for none at all)
  std::string prefab = "";  ///< a designer's own prefab, prefabs/Custom.json
  bool rightWall = true;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

using TrapContent = test::CheckedRoomSuite<Case>;

TEST_P(TrapContent, IsCheckedAsADesignerWouldWishIt) {
  const Case& c = GetParam();
  const std::string map =
      test::checkedRoomMap(c.objects, c.rightWall ? test::RoomWalls::Closed : test::RoomWalls::OpenOnTheRight);
  test::expectTheOneProblem(content().check(map, c.prefab), c.expect, "Check.tmx");
}

INSTANTIATE_TEST_SUITE_P(
    Rooms, TrapContent,
    ::testing::Values(
        Case{"EveryTrapRightlyPlaced",
             kHiddenShelf + kSawInLane + mapRect(3, "Flame1", "Flame", 480, 64) +
                 mapRect(4, "Barrier1", "ElectricBarrier", 96, 256, 64, 32) + mapRect(5, "Plant1", "Plant", 384, 256) +
                 mapRect(6, "Treadmill1", "Treadmill", 416, 224, 96, 32),
             ""},
        Case{"FlameWithoutHiddenWalls", mapRect(3, "Flame1", "Flame", 480, 64),
             "object \"Flame1\" (Flame): FlameScript: the room has no hidden walls"},
        Case{"FlameThatBurnsNobody", kHiddenShelf + mapRect(3, "Flame1", "Custom", 480, 64),
             "FlameScript: a flame must carry the tag \"Fire\"", R"({"prefab": "Flame", "tag": "KillArea"})"},
        Case{"SawWithNothingOnItsRight", kSawInLane, "nothing turns the saw on its right", "", false},
        Case{"SawSunkIntoTheFloor", mapRect(2, "Saw1", "Saw", 256, 264), "the saw starts touching \"Solid\""},
        Case{
            "SawWithoutABody", mapRect(2, "Saw1", "Custom", 256, 256), "a saw needs a rigid body",
            R"({"components": [{"type": "BoxCollider2D", "size": [0.8, 0.8], "isTrigger": true}, {"type": "SawScript"}]})"},
        Case{"SawWhoseSoundLoops", mapRect(2, "Saw1", "Custom", 256, 256),
             "SawScript: its audio source loops: it would go on sounding after the player switches sound off",
             R"({"tag": "KillArea", "components": [{"type": "Rigidbody2D", "kinematic": true, "gravityScale": 0},
                 {"type": "BoxCollider2D", "size": [0.8, 0.8], "isTrigger": true},
                 {"type": "AudioSource", "clip": "Sounds/Saw", "loop": true}, {"type": "SawScript"}]})"},
        Case{"BarrierWithoutItsFloor", mapRect(4, "Barrier1", "Custom", 96, 256, 64, 32), "a barrier needs its floor",
             R"({"components": [{"type": "Animator", "controller": "animations/ElectricBarrier"},
                                {"type": "SpriteRenderer", "sprite": "sprites/traps/electric_barrier_0"},
                                {"type": "ElectricScript"}],
                 "children": [{"name": "Shock", "tag": "Elec",
                               "components": [{"type": "BoxCollider2D", "isTrigger": true, "enabled": false}]}]})"},
        Case{
            "BarrierWithoutShocks", mapRect(4, "Barrier1", "Custom", 96, 256, 64, 32),
            "a barrier needs a shock collider tagged \"Elec\"",
            R"({"components": [{"type": "Animator", "controller": "animations/ElectricBarrier"}, {"type": "ElectricScript"}],
                 "children": [{"name": "Floor", "tag": "ElectricRockBC",
                               "components": [{"type": "BoxCollider2D", "isTrigger": true}]}]})"},
        Case{"BarrierShockingBeforeItsCycle", mapRect(4, "Barrier1", "Custom", 96, 256, 64, 32),
             "the shock collider \"Shock\" is on before the barrier's first cycle",
             R"({"prefab": "ElectricBarrier",
                 "children": [{"name": "Shock", "tag": "Elec", "components": [{"type": "BoxCollider2D", "isTrigger": true}]}]})"},
        Case{"BarrierWithAnUntaggedCollider", mapRect(4, "Barrier1", "Custom", 96, 256, 64, 32),
             "the collider of \"Spark\" (tag \"Untagged\") is switched on and off with the shocks but kills nobody",
             R"({"prefab": "ElectricBarrier",
                 "children": [{"name": "Spark", "components": [{"type": "BoxCollider2D", "isTrigger": true, "enabled": false}]}]})"},
        Case{
            "PlantWithoutItsAnimator", mapRect(5, "Plant1", "Custom", 384, 256),
            "a plant needs an animator on its own object",
            R"({"tag": "Plant", "components": [{"type": "BoxCollider2D", "isTrigger": true}, {"type": "PlantScript"}]})"},
        Case{"TreadmillWithoutItsTag", mapRect(6, "Treadmill1", "Custom", 416, 224, 96, 32),
             "no collider of the treadmill carries the tag \"Treadmill\"",
             R"({"prefab": "Treadmill", "tag": "Untagged"})"}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orv
