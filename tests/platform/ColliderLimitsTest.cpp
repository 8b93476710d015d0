// A box that the physics cannot hold (far from its body, or of a size beyond floats) is left out,
// where Box2D would stop the whole program over it (found by fuzzing the prefab loader).

#include <gtest/gtest.h>

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/SceneHarness.h"

namespace orv {
namespace {

using test::SceneHarness;

TEST(ColliderLimits, ABoxThePhysicsCannotHoldIsLeftOut) {
  const std::pair<const char*, Vec3> cases[] = {
      {"a child collider 9e19 units from its body", {-9.2e19f, -0.5f, 0.0f}},
      {"a child collider 1e9 units from its body", {1e9f, 0.0f, 0.0f}},
  };
  for (const auto& [what, offset] : cases) {
    const Vec3 where = offset;  // a lambda below takes it, which clang does not allow of a binding
    BoxCollider2D* far = nullptr;
    BoxCollider2D* near = nullptr;
    SceneHarness h([&](Scene& s) {
      auto& rock = s.createObject("Rock");
      rock.addComponent<Rigidbody2D>(RigidbodyDef{.mass = 1.0f});
      near = &rock.addComponent<BoxCollider2D>();
      auto& bottom = s.createObject("Bottom", &rock);
      bottom.setLocalPosition(where);
      far = &bottom.addComponent<BoxCollider2D>(BoxColliderDef{.size = {0.8f, 0.2f}});
    });
    h.frames(3);
    EXPECT_FALSE(far->isLive()) << what;
    EXPECT_TRUE(near->isLive()) << what;
  }
}

TEST(ColliderLimits, AnOrdinaryBoxFarOutInTheWorldStaysLive) {
  BoxCollider2D* box = nullptr;
  SceneHarness h([&](Scene& s) {
    auto& wall = s.createObject("Wall");
    wall.setPosition({5000.0f, 0.0f, 0.0f});
    box = &wall.addComponent<BoxCollider2D>();
  });
  h.frames(1);
  EXPECT_TRUE(box->isLive());
}

}  // namespace
}  // namespace orv
