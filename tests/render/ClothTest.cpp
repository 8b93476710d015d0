// The flag's cloth: its pinned edge, the pushes on it, and that it stays a piece of cloth.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/media/Cloth.h"
#include "platform/scene/Scene.h"
#include "render/RenderSupport.h"

namespace orv::test {
namespace {

// Drives the cloth simulation and compares particle positions before and after a number of steps.
// The flag built here is the common starting point: 3 by 2 units with 10 columns and 6 rows, so
// neighbours lie 3/9 apart along a row and 2/5 down a column. A test changes the pushes, the seed
// or the pinned edge in the definition, makes a Cloth from it and lets run advance it. Many
// comparisons are exact, since two cloths with equal definitions and step counts must agree to the
// last bit.
ClothDef flag(ClothEdge pinned = ClothEdge::Left) {
  ClothDef def;
  def.size = {3.0f, 2.0f};
  def.columns = 10;
  def.rows = 6;
  def.pinned = pinned;
  return def;
}

// Uses a fixed step of 0.02 s, so 10 steps are 0.2 s; the test against the engine relies on this
// being its physics step too.
void run(Cloth& cloth, int steps) {
  for (int i = 0; i < steps; ++i) cloth.simulate(0.02f);
}

// The mean of every particle that is not pinned.
Vec3 freeCentre(const Cloth& cloth) {
  Vec3 sum;
  int n = 0;
  for (int r = 0; r < cloth.rows(); ++r)
    for (int c = 0; c < cloth.columns(); ++c)
      if (!cloth.isPinned(c, r)) {
        sum = sum + cloth.particle(c, r);
        ++n;
      }
  return {sum.x / static_cast<float>(n), sum.y / static_cast<float>(n), sum.z / static_cast<float>(n)};
}

float distance(Vec3 a, Vec3 b) {
  const Vec3 d = a - b;
  return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

TEST(ClothTest, StartsAsAFlatRectangleCentredOnItsObject) {
  const Cloth cloth(flag());
  EXPECT_EQ(cloth.particles().size(), 60u);
  EXPECT_EQ(cloth.particle(0, 0), (Vec3{-1.5f, 1.0f, 0.0f}));
  // Rows count downwards: row 0 lies at y 1 and row 5 at y -1, while the texture's second
  // coordinate grows from 0 to 1 the same way.
  EXPECT_EQ(cloth.particle(9, 5), (Vec3{1.5f, -1.0f, 0.0f}));
  EXPECT_EQ(cloth.textureCoordinate(9, 0), (Vec2{1.0f, 0.0f}));
  EXPECT_EQ(cloth.textureCoordinate(0, 5), (Vec2{0.0f, 1.0f}));
}

TEST(ClothTest, ThePinnedEdgeStaysWhereItIs) {
  struct Case {
    ClothEdge edge;
    int column, row;  // a particle of that edge
    int freeColumn, freeRow;
  } cases[] = {
      {ClothEdge::Left, 0, 3, 9, 3},
      {ClothEdge::Right, 9, 3, 0, 3},
      {ClothEdge::Top, 4, 0, 4, 5},
      {ClothEdge::Bottom, 4, 5, 4, 0},
  };
  for (const Case& c : cases) {
    ClothDef def = flag(c.edge);
    def.externalAcceleration = {-3.0f, 1.0f, 1.0f};
    def.randomAcceleration = {3.0f, 0.1f, 2.0f};
    Cloth cloth(def);
    const Vec3 pinned = cloth.particle(c.column, c.row);
    const Vec3 loose = cloth.particle(c.freeColumn, c.freeRow);
    run(cloth, 100);
    EXPECT_TRUE(cloth.isPinned(c.column, c.row));
    EXPECT_FALSE(cloth.isPinned(c.freeColumn, c.freeRow));
    // Compared exactly: a pinned particle may not drift even by a rounding error, however hard the
    // rest pulls on it.
    EXPECT_EQ(cloth.particle(c.column, c.row), pinned) << static_cast<int>(c.edge);
    EXPECT_GT(distance(cloth.particle(c.freeColumn, c.freeRow), loose), 0.1f) << static_cast<int>(c.edge);
  }
}

TEST(ClothTest, ItGoesTheWayItIsPushed) {
  struct Case {
    const char* what;
    Vec3 gravity, external;
    Vec3 direction;
  } cases[] = {
      {"gravity pulls it down", {0.0f, -9.81f, 0.0f}, {}, {0.0f, -1.0f, 0.0f}},
      {"the wind of the intro blows it away from the camera", {}, {0.0f, 0.0f, 3.0f}, {0.0f, 0.0f, 1.0f}},
      {"a wind from below lifts it", {}, {0.0f, 9.81f, 0.0f}, {0.0f, 1.0f, 0.0f}},
  };
  for (const Case& c : cases) {
    ClothDef def = flag();
    // Replaces the definition's own gravity, so the two wind cases run with none and only the wind
    // can move the cloth.
    def.gravity = c.gravity;
    def.externalAcceleration = c.external;
    Cloth cloth(def);
    const Vec3 before = freeCentre(cloth);
    run(cloth, 30);
    const Vec3 moved = freeCentre(cloth) - before;
    // The dot product with a unit direction is the distance moved that way, so sideways sway does
    // not count.
    EXPECT_GT(moved.x * c.direction.x + moved.y * c.direction.y + moved.z * c.direction.z, 0.05f) << c.what;
  }
}

TEST(ClothTest, ItKeepsItsSizeWhileItHangs) {
  Cloth cloth(flag());
  run(cloth, 200);
  // Neighbours along a row stay about one spacing apart: the cloth neither tears nor shrinks.
  const float spacing = 3.0f / 9.0f;
  // With a spacing of 0.333 the 15% margin is 0.05, so each gap must lie between 0.283 and 0.383.
  for (int r = 0; r < cloth.rows(); ++r)
    for (int c = 0; c + 1 < cloth.columns(); ++c)
      EXPECT_NEAR(distance(cloth.particle(c, r), cloth.particle(c + 1, r)), spacing, spacing * 0.15f) << c << ", " << r;
  EXPECT_LT(cloth.particle(9, 5).y, -1.0f) << "the free corner hangs below where it started";
}

TEST(ClothTest, TheRandomPushIsRepeatableFromItsSeed) {
  auto flutter = [](std::uint32_t seed) {
    ClothDef def = flag();
    def.gravity = {};
    def.randomAcceleration = {3.0f, 0.1f, 2.0f};
    def.seed = seed;
    Cloth cloth(def);
    run(cloth, 40);
    return cloth.particles();
  };
  EXPECT_EQ(flutter(7), flutter(7));
  EXPECT_NE(flutter(7), flutter(8));
  const auto moved = flutter(7);
  EXPECT_NE(moved, Cloth(flag()).particles()) << "a random push alone moves it";
}

TEST(ClothTest, ChangingThePushesTakesEffectAtTheNextStep) {
  ClothDef def = flag();
  def.gravity = {};
  Cloth cloth(def);
  run(cloth, 10);
  // With no push, ten steps must change nothing, so the difference found at the end can only come
  // from the two setters.
  EXPECT_EQ(cloth.particles(), Cloth(def).particles()) << "no push, no movement";
  cloth.setExternalAcceleration({-3.0f, 1.0f, 1.0f});
  cloth.setRandomAcceleration({3.0f, 0.1f, 1.0f});
  EXPECT_EQ(cloth.externalAcceleration(), (Vec3{-3.0f, 1.0f, 1.0f}));
  EXPECT_EQ(cloth.randomAcceleration(), (Vec3{3.0f, 0.1f, 1.0f}));
  run(cloth, 1);
  EXPECT_NE(cloth.particles(), Cloth(def).particles());
}

TEST(ClothTest, AnAbsurdPushPutsItBackAtRest) {
  ClothDef def = flag();
  def.externalAcceleration = {std::numeric_limits<float>::infinity(), 0.0f, 0.0f};
  Cloth cloth(def);
  run(cloth, 3);
  for (const Vec3& p : cloth.particles()) ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
  // The push stays infinite through all three steps, so the last step too must end in the rest
  // shape.
  EXPECT_EQ(cloth.particles(), Cloth(flag()).particles());
}

TEST(ClothTest, TooFewParticlesAreMadeEnough) {
  ClothDef def = flag();
  def.columns = 0;
  def.rows = 1;
  const Cloth cloth(def);
  EXPECT_EQ(cloth.columns(), 2);
  EXPECT_EQ(cloth.rows(), 2);
}

TEST(ClothTest, ItMovesInStepWithTheWorld) {
  // As a behaviour of its object, the cloth takes one step per physics step of the engine.
  auto engine = engineWithScene({}, [](Scene& scene) { scene.createObject("Flag").addComponent<Cloth>(flag()); });
  // Brings the scene up so that the flag can be found; it must add no cloth step, or the count
  // below would no longer be ten.
  engine->runFrame({}, 0);
  Cloth* cloth = engine->scene()->find("Flag")->getComponent<Cloth>();
  Cloth alone(flag());
  for (int frame = 0; frame < 12; ++frame) engine->runFrame({});  // 10 steps of 0.02 s in 12 frames
  run(alone, 10);
  EXPECT_EQ(cloth->particles(), alone.particles());
}

}  // namespace
}  // namespace orv::test
