// The physics engine's handles stay inside the engine layer: game code cannot reach a Box2D body,
// fixture or world through the engine's classes, so the layering holds by construction.

#include <gtest/gtest.h>

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace orv {
namespace {

template <class T>
concept HandsOutBody = requires(T& t) { t.body(); };
template <class T>
concept HandsOutFixture = requires(T& t) { t.fixture(); };
template <class T>
concept HandsOutWorld = requires(T& t) { t.world(); };
template <class T>
concept RebuildsFromOutside = requires(T& t, PhysicsWorld& w) { t.joinWorld(w); };
template <class T>
concept CreatesBodyFromOutside = requires(T& t, PhysicsWorld& w) { t.createBody(w); };

// The checks see a public handle when there is one.
struct OpenBody {
  int* body() { return nullptr; }
};
static_assert(HandsOutBody<OpenBody>);

TEST(EngineBoundary, PhysicsHandlesAreNotPublic) {
  static_assert(!HandsOutBody<Rigidbody2D>);
  static_assert(!CreatesBodyFromOutside<Rigidbody2D>);
  static_assert(!HandsOutFixture<BoxCollider2D>);
  static_assert(!RebuildsFromOutside<BoxCollider2D>);
  static_assert(!HandsOutWorld<PhysicsWorld>);
  SUCCEED();
}

}  // namespace
}  // namespace orv
