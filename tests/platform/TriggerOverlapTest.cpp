// Where a trigger's overlap begins: the trigger pass measures upright boxes itself, and must
// decide as Box2D's own overlap test does at every gap, along an axis, across a corner, and for a
// box that is turned (which goes to Box2D's test).

#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <functional>
#include <ostream>
#include <string>

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Behaviour.h"
#include "support/SceneHarness.h"

namespace orv {
namespace {

struct Entered : Behaviour {
  bool entered = false;
  void OnTriggerEnter2D(BoxCollider2D&) override { entered = true; }
};

struct GapCase {
  const char* name;
  Vec2 otherAt;     // the unit box's centre; the trigger is a unit box at the origin
  float turnedDeg;  // the other box turned by this much
};

void PrintTo(const GapCase& c, std::ostream* os) { *os << c.name; }

// Box2D's own answer for the same two boxes.
bool box2dOverlap(const GapCase& c) {
  b2PolygonShape a;
  a.SetAsBox(0.5f, 0.5f);
  b2PolygonShape b;
  b.SetAsBox(0.5f, 0.5f);
  b2Transform at;
  at.SetIdentity();
  const b2Transform bt({c.otherAt.x, c.otherAt.y}, b2Rot(c.turnedDeg * b2_pi / 180.0f));
  return b2TestOverlap(&a, 0, &b, 0, at, bt);
}

class TriggerOverlapEdge : public ::testing::TestWithParam<GapCase> {};

TEST_P(TriggerOverlapEdge, EntersExactlyWhenBox2DSaysTheBoxesOverlap) {
  const GapCase c = GetParam();
  Entered* trigger = nullptr;
  test::SceneHarness h([&](Scene& s) {
    auto& t = s.createObject("Trigger");
    t.addComponent<BoxCollider2D>(BoxColliderDef{.isTrigger = true});
    trigger = &t.addComponent<Entered>();
    auto& other = s.createObject("Other");
    other.setPosition({c.otherAt.x, c.otherAt.y, 0});
    other.setLocalEulerAngles({0, 0, c.turnedDeg});
    other.addComponent<Rigidbody2D>(RigidbodyDef{.kinematic = true, .gravityScale = 0.0f});
    other.addComponent<BoxCollider2D>();
  });
  h.frames(3);
  EXPECT_EQ(trigger->entered, box2dOverlap(c));
}

// The boxes have a skin of b2_polygonRadius each: touching counts up to two skins apart.
constexpr float kSkins = 2.0f * b2_polygonRadius;

INSTANTIATE_TEST_SUITE_P(
    Gaps, TriggerOverlapEdge,
    ::testing::Values(GapCase{"Overlapping", {0.5f, 0.2f}, 0.0f}, GapCase{"Touching", {1.0f, 0.0f}, 0.0f},
                      GapCase{"WithinTheSkins", {1.0f + 0.5f * kSkins, 0.0f}, 0.0f},
                      GapCase{"JustInsideTheSkins", {1.0f + 0.9f * kSkins, 0.0f}, 0.0f},
                      GapCase{"JustOutsideTheSkins", {1.0f + 1.1f * kSkins, 0.0f}, 0.0f},
                      GapCase{"Apart", {1.5f, 0.0f}, 0.0f}, GapCase{"Above", {0.0f, 1.0f + 0.5f * kSkins}, 0.0f},
                      GapCase{"CornerInsideTheSkins", {1.0f + 0.6f * kSkins, 1.0f + 0.6f * kSkins}, 0.0f},
                      GapCase{"CornerOutsideTheSkins", {1.0f + 0.8f * kSkins, 1.0f + 0.8f * kSkins}, 0.0f},
                      GapCase{"TurnedNear", {1.2f, 0.0f}, 45.0f}, GapCase{"TurnedApart", {1.8f, 0.0f}, 45.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// The cases above must straddle the edge, or they would prove nothing.
TEST(TriggerOverlapCases, LieOnBothSidesOfTheEdge) {
  EXPECT_TRUE(box2dOverlap({"", {1.0f + 0.9f * kSkins, 0.0f}, 0.0f}));
  EXPECT_FALSE(box2dOverlap({"", {1.0f + 1.1f * kSkins, 0.0f}, 0.0f}));
  EXPECT_TRUE(box2dOverlap({"", {1.0f + 0.6f * kSkins, 1.0f + 0.6f * kSkins}, 0.0f}));
  EXPECT_FALSE(box2dOverlap({"", {1.0f + 0.8f * kSkins, 1.0f + 0.8f * kSkins}, 0.0f}));
  EXPECT_TRUE(box2dOverlap({"", {1.2f, 0.0f}, 45.0f}));
}

// Pairs of a kinematic trigger and a static box are not searched again while neither changes; every
// change must still end the pair, and undoing it must begin it again.
struct Counts : Behaviour {
  int enters = 0;
  int exits = 0;
  void OnTriggerEnter2D(BoxCollider2D&) override { ++enters; }
  void OnTriggerExit2D(BoxCollider2D&) override { ++exits; }
};

struct StillChange {
  const char* name;
  std::function<void(GameObject& box)> make;  // ends the overlap
  std::function<void(GameObject& box)> undo;  // brings it back
};

void PrintTo(const StillChange& c, std::ostream* os) { *os << c.name; }

class StillPairs : public ::testing::TestWithParam<StillChange> {};

TEST_P(StillPairs, AChangeOfEitherBodyEndsThePairAndUndoingItBeginsItAgain) {
  Counts* trigger = nullptr;
  GameObject* box = nullptr;
  test::SceneHarness h([&](Scene& s) {
    auto& t = s.createObject("Trigger");
    t.addComponent<Rigidbody2D>(RigidbodyDef{.kinematic = true, .gravityScale = 0.0f});
    t.addComponent<BoxCollider2D>(BoxColliderDef{.isTrigger = true});
    trigger = &t.addComponent<Counts>();
    box = &s.createObject("Box");
    box->setPosition({0.8f, 0, 0});
    box->addComponent<BoxCollider2D>();
  });
  h.frames(10);
  ASSERT_EQ(trigger->enters, 1);
  GetParam().make(*box);
  h.frames(10);
  EXPECT_EQ(trigger->exits, 1);
  GetParam().undo(*box);
  h.frames(10);
  EXPECT_EQ(trigger->enters, 2);
  EXPECT_EQ(trigger->exits, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, StillPairs,
    ::testing::Values(
        StillChange{"Moved", [](GameObject& b) { b.setPosition({3, 0, 0}); },
                    [](GameObject& b) { b.setPosition({0.8f, 0, 0}); }},
        StillChange{"Disabled", [](GameObject& b) { b.getComponent<BoxCollider2D>()->setEnabled(false); },
                    [](GameObject& b) { b.getComponent<BoxCollider2D>()->setEnabled(true); }},
        StillChange{"Deactivated", [](GameObject& b) { b.setActive(false); }, [](GameObject& b) { b.setActive(true); }},
        StillChange{"Shrunk", [](GameObject& b) { b.getComponent<BoxCollider2D>()->setSize({0.2f, 0.2f}); },
                    [](GameObject& b) { b.getComponent<BoxCollider2D>()->setSize({1, 1}); }},
        StillChange{"GivenABodyAndMoved",
                    [](GameObject& b) {
                      b.addComponent<Rigidbody2D>(RigidbodyDef{.kinematic = true, .gravityScale = 0.0f});
                      b.setPosition({3, 0, 0});
                    },
                    [](GameObject& b) { b.setPosition({0.8f, 0, 0}); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orv
