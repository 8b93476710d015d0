// Ray casts: the nearest collider along the ray, triggers included, IgnoreRaycast left out, and a
// collider around the origin at distance 0.

#include <gtest/gtest.h>

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/CaseNames.h"
#include "support/SceneHarness.h"

namespace orv {
namespace {

using test::SceneHarness;

// Builds small scenes, casts a ray straight down through the physics world and compares the hit
// with an expected name and distance. A table row holds its boxes as plain data; the parameterised
// body turns them into objects with colliders, runs one frame and casts. A separate test moves a
// kinematic body after that frame and casts without running another, so the query must answer for
// the new position.
struct Box {
  const char* name;
  Vec3 at;
  bool trigger = false;
  Layer layer = Layer::Default;
  bool enabled = true;
};

struct RayCase {
  const char* why;
  std::vector<Box> boxes;
  Vec2 origin;
  const char* expectedName;  // nullptr: no hit
  float expectedDistance;
};

// GoogleTest finds this through argument-dependent lookup and prints the reason for a row instead
// of its raw bytes.
void PrintTo(const RayCase& c, std::ostream* os) { *os << c.why; }

class Raycasts : public ::testing::TestWithParam<RayCase> {};

TEST_P(Raycasts, FindTheNearestCollider) {
  const RayCase& c = GetParam();
  SceneHarness h([&](Scene& s) {
    for (const Box& b : c.boxes) {
      auto& o = s.createObject(b.name);
      o.setPosition(b.at);
      o.setLayer(b.layer);
      o.addComponent<BoxCollider2D>(BoxColliderDef{.isTrigger = b.trigger, .enabled = b.enabled});
    }
  });
  h.frame();
  // The boxes are one unit high, so a centre at y = -3 puts the top face at -2.5, which is 2.5
  // below the origin.
  const auto hit = h.scene().physics().raycast(c.origin, {0, -1});
  if (!c.expectedName) {
    EXPECT_FALSE(hit.has_value()) << c.why;
    return;
  }
  ASSERT_TRUE(hit.has_value()) << c.why;
  EXPECT_EQ(hit->collider->gameObject().name(), c.expectedName) << c.why;
  EXPECT_NEAR(hit->distance, c.expectedDistance, 1e-3f) << c.why;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Raycasts,
    ::testing::Values(
        RayCase{"solid below", {{"Floor", {0, -3, 0}}}, {0, 0}, "Floor", 2.5f},
        RayCase{"nothing below", {{"Above", {0, 3, 0}}}, {0, 0}, nullptr, 0},
        RayCase{"the nearer of two", {{"Far", {0, -6, 0}}, {"Near", {0, -3, 0}}}, {0, 0}, "Near", 2.5f},
        RayCase{"triggers are hit", {{"Water", {0, -3, 0}, true}}, {0, 0}, "Water", 2.5f},
        RayCase{"IgnoreRaycast is not", {{"Own", {0, -2, 0}, true, Layer::IgnoreRaycast}, {"Floor", {0, -5, 0}}}, {0, 0}, "Floor", 4.5f},
        RayCase{"origin inside gives 0", {{"Floor", {0, -0.2f, 0}}}, {0, 0}, "Floor", 0.0f},
        RayCase{"origin inside a trigger gives 0", {{"Water", {0, 0, 0}, true}, {"Floor", {0, -3, 0}}}, {0, 0}, "Water", 0.0f},
        RayCase{"disabled colliders are not hit", {{"Off", {0, -2, 0}, false, Layer::Default, false}}, {0, 0}, nullptr, 0}),
    test::NameByWhy{});

TEST(Raycast, SeesBodiesWhereTheyAreNow) {
  SceneHarness h([](Scene& s) {
    auto& o = s.createObject("Mover");
    o.addComponent<Rigidbody2D>(RigidbodyDef{.kinematic = true});
    o.addComponent<BoxCollider2D>();
  });
  h.frame();
  // No frame runs between this move and the cast. The top face is now at -4 + 0.5 = -3.5; an
  // answer from the old place, around the origin, would give 0.
  h.scene().find("Mover")->setPosition({0, -4, 0});
  const auto hit = h.scene().physics().raycast({0, 0}, {0, -1});
  ASSERT_TRUE(hit.has_value());
  EXPECT_NEAR(hit->distance, 3.5f, 1e-3f);
}

}  // namespace
}  // namespace orv
