// Rigid bodies and box colliders through the physics engine: gravity, velocity, the kinematic
// switch, freeze flags and teleports.

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Behaviour.h"
#include "support/SceneHarness.h"

namespace orv {
namespace {

using test::SceneHarness;

// A floor from x -10 to 10 with its top at y 0.
void addFloor(Scene& s) {
  auto& floor = s.createObject("Floor");
  floor.setPosition({0, -0.5f, 0});
  floor.addComponent<BoxCollider2D>(BoxColliderDef{.size = {20, 1}});
}

GameObject& addBox(Scene& s, const char* name, Vec3 at, RigidbodyDef def = {}) {
  auto& box = s.createObject(name);
  box.setPosition(at);
  box.addComponent<Rigidbody2D>(def);
  box.addComponent<BoxCollider2D>();
  return box;
}

TEST(Physics, AHeavyBodyDroppedOnAStackOfLightOnesComesToRestOnIt) {
  const struct {
    const char* why;
    int light;  // bodies of mass 1 stacked on the floor
    float heavy;
  } cases[] = {
      {"on one light body", 1, 20.0f},
      {"on two light bodies", 2, 20.0f},
      {"on three light bodies", 3, 20.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    SceneHarness h([&](Scene& s) {
      addFloor(s);
      for (int i = 0; i < c.light; ++i)
        addBox(s, ("Light" + std::to_string(i)).c_str(), {0, 0.5f + static_cast<float>(i), 0},
               RigidbodyDef{.constraints = 4, .mass = 1.0f});
      addBox(s, "Heavy", {0, 1.5f + static_cast<float>(c.light), 0}, RigidbodyDef{.constraints = 4, .mass = c.heavy});
    });
    h.frames(60);  // dropped from a unit up: landed, and half a second to settle
    Rigidbody2D& heavy = *h.scene().find("Heavy")->getComponent<Rigidbody2D>();
    float fastest = 0.0f;
    for (int frame = 0; frame < 120; ++frame) {
      h.frame();
      fastest = std::max(fastest, std::abs(heavy.velocity().y));
    }
    EXPECT_LT(fastest, 0.02f) << "it bobs on the stack";
    EXPECT_NEAR(h.scene().find("Heavy")->position().y, 0.5f + static_cast<float>(c.light), 0.06f);
  }
}

TEST(Physics, AConveyorCarriesWhatRestsOnItTopForwardsAndUnderItBackwards) {
  const struct {
    const char* why;
    bool conveyorFirst;  // Box2D's order of the two in their contact follows the order they were made
    float friction;
    float boxAt;  // above (1) or below (-1) the conveyor, whose surface is at 0.5 or -0.5
    float expectedVx;
  } cases[] = {
      {"on top, conveyor made first", true, 0.4f, 1.0f, 2.0f},
      {"on top, conveyor made second", false, 0.4f, 1.0f, 2.0f},
      {"a body without friction stays put", true, 0.0f, 1.0f, 0.0f},
      {"under it, held up against it", true, 0.4f, -1.0f, -2.0f},
      {"under it, conveyor made second", false, 0.4f, -1.0f, -2.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    SceneHarness h([&](Scene& s) {
      const auto conveyor = [&] {
        auto& belt = s.createObject("Belt");
        belt.addComponent<BoxCollider2D>(BoxColliderDef{.size = {20, 1}, .surfaceSpeed = 2.0f});
      };
      if (c.conveyorFirst) conveyor();
      auto& box = s.createObject("Box");
      box.setPosition({0, c.boxAt, 0});
      // Under the belt the box is pushed up against it, as a rising rock would be.
      box.addComponent<Rigidbody2D>(RigidbodyDef{.gravityScale = c.boxAt > 0 ? 1.0f : -1.0f, .constraints = 4});
      box.addComponent<BoxCollider2D>(BoxColliderDef{.friction = c.friction});
      if (!c.conveyorFirst) conveyor();
    });
    h.frames(120);
    const auto* body = h.scene().find("Box")->getComponent<Rigidbody2D>();
    EXPECT_NEAR(body->velocity().x, c.expectedVx, 0.05f);
  }
}

TEST(Physics, AConveyorsEndsPushNothingUpOrDown) {
  SceneHarness h([](Scene& s) {
    auto& belt = s.createObject("Belt");
    belt.addComponent<BoxCollider2D>(BoxColliderDef{.size = {2, 4}, .surfaceSpeed = 3.0f});
    // A box floating against the belt's right end.
    auto& box = s.createObject("Box");
    box.setPosition({1.5f, 0, 0});
    box.addComponent<Rigidbody2D>(RigidbodyDef{.gravityScale = 0.0f, .constraints = 4});
    box.addComponent<BoxCollider2D>();
    box.getComponent<Rigidbody2D>()->setVelocity({-0.5f, 0});
  });
  h.frames(60);
  EXPECT_NEAR(h.scene().find("Box")->getComponent<Rigidbody2D>()->velocity().y, 0.0f, 0.01f);
}

TEST(Physics, GravityScaleDecidesFallAndRise) {
  struct Case {
    float scale;
    float expectedVy;  // after one second, from rest
  } cases[] = {{1.0f, -9.81f}, {0.5f, -4.905f}, {0.0f, 0.0f}, {-0.75f, 7.3575f}};
  for (const Case& c : cases) {
    SceneHarness h([&](Scene& s) { addBox(s, "Box", {0, 50, 0}, {.gravityScale = c.scale}); });
    h.frames(61);  // 50 steps of 0.02 s
    const auto* body = h.scene().find("Box")->getComponent<Rigidbody2D>();
    EXPECT_NEAR(body->velocity().y, c.expectedVy, 0.01f) << "gravity scale " << c.scale;
  }
}

TEST(Physics, ObjectsFollowTheirBodies) {
  SceneHarness h([](Scene& s) {
    addFloor(s);
    addBox(s, "Box", {0, 3, 0});
  });
  h.frames(120);
  const Vec3 p = h.scene().find("Box")->position();
  EXPECT_NEAR(p.y, 0.5f, 0.02f);  // resting on the floor
  EXPECT_NEAR(p.x, 0.0f, 1e-4f);
}

// A body of its own below a falling one: its object stays where its body hangs, also once the body
// has fallen asleep there.
TEST(Physics, AnObjectWithABodyOfItsOwnStaysWithItWhileItsParentFalls) {
  SceneHarness h([](Scene& s) {
    addFloor(s);
    GameObject& carrier = addBox(s, "Carrier", {0, 5, 0});
    GameObject& rider = s.createObject("Rider", &carrier);
    rider.setLocalPosition({5, 0, 0});
    rider.addComponent<Rigidbody2D>(RigidbodyDef{.kinematic = true});
    rider.addComponent<BoxCollider2D>();
  });
  h.frames(120);
  ASSERT_NEAR(h.scene().find("Carrier")->position().y, 0.5f, 0.02f);
  ASSERT_FALSE(h.scene().find("Rider")->getComponent<Rigidbody2D>()->isAwake());
  const Vec3 p = h.scene().find("Rider")->position();
  EXPECT_FLOAT_EQ(p.x, 5.0f);
  EXPECT_FLOAT_EQ(p.y, 5.0f);
}

TEST(Physics, KinematicBodiesHangStillAndGetTheirVelocityBack) {
  SceneHarness h([](Scene& s) { addBox(s, "Box", {0, 10, 0}); });
  h.frames(31);
  auto* body = h.scene().find("Box")->getComponent<Rigidbody2D>();
  const Vec2 before = body->velocity();
  ASSERT_LT(before.y, -1.0f);
  body->setKinematic(true);
  const float y = h.scene().find("Box")->position().y;
  h.frames(30);
  EXPECT_EQ(h.scene().find("Box")->position().y, y);
  EXPECT_EQ(body->velocity(), before);  // kept aside, not lost
  body->setKinematic(true);             // again: no change
  body->setKinematic(false);
  h.frame();
  EXPECT_LT(body->velocity().y, before.y);  // falling on from where it was
}

// The world freeze at a room start: a body held kinematic where it stands on a floor, then let go.
// Box2D looks for a body's new contacts after the step unless told to, so the floor would take
// its weight only a step late and it would sink into it first (where it stands along the floor
// decides whether Box2D happens to find the contact in time).
TEST(Physics, ABodyLetGoWhereItStandsIsHeldByTheFloorFromItsFirstStep) {
  for (const float x : {-9.0f, -6.0f, 0.0f, 3.0f, 6.0f}) {
    SCOPED_TRACE(x);
    SceneHarness h([x](Scene& s) {
      addFloor(s);
      addBox(s, "Box", {x, 0.5f, 0}).getComponent<Rigidbody2D>()->setKinematic(true);
    });
    h.frames(10);
    GameObject& box = *h.scene().find("Box");
    ASSERT_EQ(box.position().y, 0.5f) << "held still";
    box.getComponent<Rigidbody2D>()->setKinematic(false);
    for (int i = 0; i < 10; ++i) {
      h.frame();
      EXPECT_GE(box.position().y, 0.5f - 1e-4f) << "frame " << i << ": it sinks into the floor";
    }
  }
}

TEST(Physics, FreezeFlagsHoldTheirAxes) {
  struct Case {
    int flags;
    bool movesX, movesY;
  } cases[] = {{0, true, true}, {FreezePositionX, false, true}, {FreezePositionY, true, false},
               {FreezePositionX | FreezeRotation, false, true}, {FreezePositionX | FreezePositionY | FreezeRotation, false, false}};
  for (const Case& c : cases) {
    SceneHarness h([&](Scene& s) { addBox(s, "Box", {0, 10, 0}, {.constraints = c.flags}); });
    h.frame();
    auto* body = h.scene().find("Box")->getComponent<Rigidbody2D>();
    body->setVelocity({2.0f, 0.0f});
    h.frames(30);
    const Vec3 p = h.scene().find("Box")->position();
    EXPECT_EQ(p.x != 0.0f, c.movesX) << "flags " << c.flags;
    EXPECT_EQ(p.y != 10.0f, c.movesY) << "flags " << c.flags;
  }
}

TEST(Physics, FreezeRotationKeepsABodyUpright) {
  for (const bool frozen : {false, true}) {
    SceneHarness h([&](Scene& s) {
      addFloor(s);
      addBox(s, "Box", {0, 0.6f, 0}, {.constraints = frozen ? FreezeRotation : 0});
    });
    h.frame();
    h.scene().find("Box")->getComponent<Rigidbody2D>()->setVelocity({0, 0});
    h.scene().find("Box")->setLocalEulerAngles({0, 0, 30});
    h.frames(60);
    const float angle = h.scene().find("Box")->localEulerAngles().z;
    if (frozen)
      EXPECT_FLOAT_EQ(angle, 30.0f);
    else
      EXPECT_NE(angle, 30.0f);  // it tips over onto a face
  }
}

TEST(Physics, ATeleportWakesASleepingBodyAndWhatItTouches) {
  SceneHarness h([](Scene& s) {
    addFloor(s);
    addBox(s, "Lower", {0, 0.5f, 0});
  });
  h.frames(200);
  GameObject& lower = *h.scene().find("Lower");
  ASSERT_FALSE(lower.getComponent<Rigidbody2D>()->isAwake());
  lower.setPosition({3, 2, 0});
  EXPECT_TRUE(lower.getComponent<Rigidbody2D>()->isAwake());
  h.frames(60);
  EXPECT_NEAR(lower.position().y, 0.5f, 0.02f);  // it fell back down from where it was put
  EXPECT_NEAR(lower.position().x, 3.0f, 0.01f);
}

TEST(Physics, ATeleportedPlayerPushesARock) {
  SceneHarness h([](Scene& s) {
    addFloor(s);
    auto& player = s.createObject("Player");
    player.setPosition({0, 0.8f, 0});
    player.addComponent<Rigidbody2D>(RigidbodyDef{.constraints = FreezeRotation, .mass = 20.0f});
    player.addComponent<BoxCollider2D>(BoxColliderDef{.size = {0.7f, 1.6f}, .friction = 0.0f});
    addBox(s, "Rock", {1.0f, 0.5f, 0}, {.constraints = FreezeRotation});
  });
  h.frames(100);  // the rock falls asleep
  GameObject& player = *h.scene().find("Player");
  for (int i = 0; i < 100; ++i) {
    player.setPosition(player.position() + Vec3{0.06f, 0, 0});
    h.frame();
  }
  EXPECT_GT(h.scene().find("Rock")->position().x, 4.0f);
}

TEST(Physics, CollidersOnChildrenBelongToTheParentsBody) {
  SceneHarness h([](Scene& s) {
    auto& root = s.createObject("Root");
    root.setPosition({0, 5, 0});
    root.addComponent<Rigidbody2D>();
    auto& child = s.createObject("Child", &root);
    child.setLocalPosition({1, 0, 0});
    child.addComponent<BoxCollider2D>();
    s.createObject("Loose").addComponent<BoxCollider2D>();
  });
  h.frame();
  auto* childCollider = h.scene().find("Child")->getComponent<BoxCollider2D>();
  EXPECT_EQ(childCollider->attachedRigidbody(), h.scene().find("Root")->getComponent<Rigidbody2D>());
  EXPECT_EQ(h.scene().find("Loose")->getComponent<BoxCollider2D>()->attachedRigidbody(), nullptr);
  h.frames(30);
  EXPECT_NEAR(h.scene().find("Child")->position().x, 1.0f, 1e-4f);
  EXPECT_LT(h.scene().find("Child")->position().y, 5.0f);  // carried down with its parent
}

TEST(Physics, ColliderSizeOffsetAndEnabledSwitchShapeWhatIsSolid) {
  struct Case {
    BoxColliderDef floor;
    bool holds;  // a box dropped at x 0 comes to rest on it
  } cases[] = {
      {{.size = {4, 1}}, true},
      {{.size = {4, 1}, .offset = {5, 0}}, false},   // moved out from under the box
      {{.size = {0.8f, 1}, .offset = {0.3f, 0}}, true},  // still under its centre
      {{.size = {4, 1}, .isTrigger = true}, false},  // triggers are not solid
      {{.size = {4, 1}, .enabled = false}, false},
  };
  for (const Case& c : cases) {
    SceneHarness h([&](Scene& s) {
      auto& floor = s.createObject("Floor");
      floor.setPosition({0, -0.5f, 0});
      floor.addComponent<BoxCollider2D>(c.floor);
      addBox(s, "Box", {0, 1, 0});
    });
    h.frames(90);
    EXPECT_EQ(h.scene().find("Box")->position().y > 0.0f, c.holds)
        << "size " << c.floor.size.x << " offset " << c.floor.offset.x << " trigger " << c.floor.isTrigger;
  }
}

}  // namespace
}  // namespace orv

namespace orv {
namespace {

// A frozen axis holds like a wall against whatever presses on it, however light the frozen body.
struct FrozenCase {
  const char* why;
  int rockFlags;
  Vec3 rockAt;
  float expectedPlayerRight;  // right edge of the walking player after 3 s; 50 or more: only the rock is checked
  float rockMinX;             // the rock ends at least here
};

TEST(Physics, AFrozenAxisHoldsAgainstAHeavierBody) {
  const FrozenCase cases[] = {
      {"frozen in x: a wall", FreezePositionX | FreezeRotation, {2, 0.5f, 0}, 1.5f, 2.0f},
      {"free: pushed along", FreezeRotation, {2, 0.5f, 0}, 100.0f, 4.0f},
  };
  for (const FrozenCase& c : cases) {
    SceneHarness h([&](Scene& s) {
      addFloor(s);
      auto& player = s.createObject("Player");
      player.setPosition({0, 0.8f, 0});
      player.addComponent<Rigidbody2D>(RigidbodyDef{.constraints = FreezeRotation, .mass = 20.0f});
      player.addComponent<BoxCollider2D>(BoxColliderDef{.size = {0.7f, 1.6f}, .friction = 0.0f});
      addBox(s, "Rock", c.rockAt, {.constraints = c.rockFlags, .mass = 1.0f});
    });
    h.frames(10);
    GameObject& player = *h.scene().find("Player");
    for (int i = 0; i < 180; ++i) {
      player.setPosition(player.position() + Vec3{0.05f, 0, 0});
      h.frame();
    }
    const float right = player.position().x + 0.35f;
    if (c.expectedPlayerRight < 50.0f) {
      EXPECT_NEAR(right, c.expectedPlayerRight, 0.03f) << c.why;
    }
    EXPECT_GE(h.scene().find("Rock")->position().x, c.rockMinX) << c.why;
  }
}

TEST(Physics, ABodyFrozenInYCarriesWhatStandsOnIt) {
  SceneHarness h([](Scene& s) {
    addBox(s, "Ledge", {0, 0, 0}, {.gravityScale = 0.0f, .constraints = FreezePositionY | FreezeRotation, .mass = 1.0f});
    auto& player = s.createObject("Player");
    player.setPosition({0, 1.3f, 0});
    player.addComponent<Rigidbody2D>(RigidbodyDef{.constraints = FreezeRotation, .mass = 20.0f});
    player.addComponent<BoxCollider2D>(BoxColliderDef{.size = {0.7f, 1.6f}});
  });
  h.frames(120);
  EXPECT_NEAR(h.scene().find("Player")->position().y, 1.3f, 0.03f);
  EXPECT_EQ(h.scene().find("Ledge")->position().y, 0.0f);
}

TEST(Physics, AFrozenRockOnAFreeOneDoesNotSinkIntoIt) {
  SceneHarness h([](Scene& s) {
    addFloor(s);
    addBox(s, "Lower", {0, 0.5f, 0}, {.constraints = FreezeRotation, .mass = 1.0f});
    addBox(s, "Upper", {0, 1.5f, 0}, {.constraints = FreezePositionX | FreezeRotation, .mass = 1.0f});
  });
  h.frames(120);
  EXPECT_NEAR(h.scene().find("Upper")->position().y - h.scene().find("Lower")->position().y, 1.0f, 0.03f);
}

// A heavy prince against a light rock that static geometry holds: Box2D alone shares the push by
// mass, squeezes the rock aside and lets the prince through.
TEST(Physics, WhatAWallHoldsCannotBeSqueezedThrough) {
  SceneHarness h([](Scene& s) {
    addFloor(s);
    auto& wall = s.createObject("Wall");
    wall.setPosition({3.5f, 1.5f, 0});
    wall.addComponent<BoxCollider2D>(BoxColliderDef{.size = {1, 3}});
    auto& player = s.createObject("Player");
    player.setPosition({0, 0.8f, 0});
    player.addComponent<Rigidbody2D>(RigidbodyDef{.constraints = FreezeRotation, .mass = 20.0f});
    player.addComponent<BoxCollider2D>(BoxColliderDef{.size = {0.7f, 1.6f}, .friction = 0.0f});
    addBox(s, "Rock", {1.0f, 0.5f, 0}, {.constraints = FreezeRotation, .mass = 1.0f});
  });
  h.frames(10);
  GameObject& player = *h.scene().find("Player");
  for (int i = 0; i < 180; ++i) {
    player.setPosition(player.position() + Vec3{0.05f, 0, 0});
    h.frame();
  }
  EXPECT_NEAR(h.scene().find("Rock")->position().x, 2.5f, 0.03f) << "the rock stands against the wall";
  EXPECT_NEAR(player.position().x + 0.35f, 2.0f, 0.03f) << "the prince stands against the rock";
}

// Resting is no squeeze: what only rests on the floor or on other bodies falls asleep, as Box2D
// alone lets it, and stays where it came to rest.
TEST(Physics, WhatRestsOnTheFloorOrOnOtherBodiesFallsAsleep) {
  const struct {
    const char* why;
    std::vector<Vec3> boxes;
  } cases[] = {
      {"one on the floor", {{0, 0.5f, 0}}},
      {"a stack of four", {{0, 0.5f, 0}, {0, 1.51f, 0}, {0, 2.52f, 0}, {0, 3.53f, 0}}},
      {"a row side by side", {{-1, 0.5f, 0}, {0, 0.5f, 0}, {1, 0.5f, 0}}},
      {"a pyramid", {{-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0, 1.51f, 0}}},
      {"landed from a height", {{0, 4, 0}, {1.5f, 8, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    SceneHarness h([&](Scene& s) {
      addFloor(s);
      for (std::size_t i = 0; i < c.boxes.size(); ++i)
        addBox(s, ("Box" + std::to_string(i)).c_str(), c.boxes[i], {.constraints = FreezeRotation, .mass = 1.0f});
    });
    h.frames(200);
    std::vector<Vec3> rest;
    for (std::size_t i = 0; i < c.boxes.size(); ++i) {
      const GameObject& box = *h.scene().find("Box" + std::to_string(i));
      EXPECT_FALSE(box.getComponent<Rigidbody2D>()->isAwake()) << box.name();
      rest.push_back(box.position());
    }
    h.frames(60);
    for (std::size_t i = 0; i < c.boxes.size(); ++i)
      EXPECT_EQ(h.scene().find("Box" + std::to_string(i))->position(), rest[i]) << "Box" << i;
  }
}

// A box that has come to rest on a floor and fallen asleep; `then` goes on from there.
void withABoxAsleepOnAFloor(const char* why, const std::function<void(SceneHarness&, Rigidbody2D&)>& then) {
  SceneHarness h([](Scene& s) {
    addFloor(s);
    addBox(s, "Box", {0, 0.5f, 0}, {.constraints = FreezeRotation});
  });
  h.frames(120);
  auto& body = *h.scene().find("Box")->getComponent<Rigidbody2D>();
  ASSERT_FALSE(body.isAwake()) << why;
  then(h, body);
}

// Behaviours set a body's gravity and freeze flags every step; only a change wakes it.
TEST(Physics, OnlyAChangedGravityOrFreezeFlagWakesASleepingBody) {
  const struct {
    const char* why;
    void (*set)(Rigidbody2D&);
    bool wakes;
  } cases[] = {
      {"the same gravity", [](Rigidbody2D& b) { b.setGravityScale(1.0f); }, false},
      {"another gravity", [](Rigidbody2D& b) { b.setGravityScale(0.5f); }, true},
      {"the same flags", [](Rigidbody2D& b) { b.setConstraints(FreezeRotation); }, false},
      {"other flags", [](Rigidbody2D& b) { b.setConstraints(FreezePositionX | FreezeRotation); }, true},
  };
  for (const auto& c : cases) {
    withABoxAsleepOnAFloor(c.why, [&](SceneHarness& h, Rigidbody2D& body) {
      for (int i = 0; i < 3; ++i) {
        c.set(body);
        h.frame();
      }
      EXPECT_EQ(body.isAwake(), c.wakes) << c.why;
    });
  }
}

// Behaviours set a collider's shape every frame, mostly to what it is: only a change rebuilds the
// box, whose new contacts would wake what rests on it.
TEST(Physics, SettingAFloorsShapeToWhatItIsLeavesWhatRestsOnItAsleep) {
  const struct {
    const char* why;
    void (*set)(BoxCollider2D&);
    bool wakes;
  } cases[] = {
      {"the same size", [](BoxCollider2D& c) { c.setSize({20, 1}); }, false},
      {"the same offset", [](BoxCollider2D& c) { c.setOffset({0, 0}); }, false},
      {"still solid", [](BoxCollider2D& c) { c.setTrigger(false); }, false},
      {"a new size", [](BoxCollider2D& c) { c.setSize({20, 1.01f}); }, true},
      {"the same size and offset", [](BoxCollider2D& c) { c.setBox({20, 1}, {0, 0}); }, false},
      {"a new offset with the same size", [](BoxCollider2D& c) { c.setBox({20, 1}, {0, 0.01f}); }, true},
      {"a new size and offset", [](BoxCollider2D& c) { c.setBox({20, 1.02f}, {0, 0.01f}); }, true},
  };
  for (const auto& c : cases) {
    withABoxAsleepOnAFloor(c.why, [&](SceneHarness& h, Rigidbody2D& body) {
      c.set(*h.scene().find("Floor")->getComponent<BoxCollider2D>());
      h.frames(2);
      EXPECT_EQ(body.isAwake(), c.wakes) << c.why;
    });
  }
}

// A platform moved from code at every physics step (a lift) lifts what stands on it the whole way
// at each step, instead of letting it sink in and catch up over the next steps.
struct Lifter : Behaviour {
  void FixedUpdate() override { gameObject().setPosition(gameObject().position() + Vec3{0, 0.1f, 0}); }
};

TEST(Physics, ALiftCarriesWhatStandsOnItWithoutSinkingIn) {
  SceneHarness h([](Scene& s) {
    auto& lift = s.createObject("Lift");
    lift.setPosition({0, -0.5f, 0});
    lift.addComponent<BoxCollider2D>(BoxColliderDef{.size = {4, 1}});
    auto& player = s.createObject("Player");
    player.setPosition({0, 0.8f, 0});
    player.addComponent<Rigidbody2D>(RigidbodyDef{.constraints = FreezeRotation, .mass = 20.0f});
    player.addComponent<BoxCollider2D>(BoxColliderDef{.size = {0.7f, 1.6f}});
  });
  h.frames(30);
  GameObject& lift = *h.scene().find("Lift");
  GameObject& player = *h.scene().find("Player");
  lift.addComponent<Lifter>();
  for (int i = 0; i < 60; ++i) {
    h.frame();
    EXPECT_NEAR(player.position().y - lift.position().y, 1.3f, 0.02f) << "frame " << i;
  }
  EXPECT_GT(lift.position().y, 4.0f);
}

}  // namespace
}  // namespace orv

namespace orv {
namespace {

TEST(Physics, CollidersOfOneNegativeGroupPassThroughEachOtherAndStillStandOnTheFloor) {
  struct Case {
    const char* why;
    int groupA, groupB;
    bool pass;
  } cases[] = {{"no group: they collide", 0, 0, false},
               {"one negative group: they pass", -1, -1, true},
               {"different groups: they collide", -1, -2, false},
               {"a positive group collides", 1, 1, false}};
  for (const Case& c : cases) {
    SceneHarness h([&](Scene& s) {
      addFloor(s);
      auto& a = s.createObject("A");
      a.setPosition({-2, 0.5f, 0});
      a.addComponent<Rigidbody2D>(RigidbodyDef{.constraints = FreezeRotation});
      a.addComponent<BoxCollider2D>(BoxColliderDef{.friction = 0.0f, .collisionGroup = c.groupA});
      auto& b = s.createObject("B");
      b.setPosition({2, 0.5f, 0});
      b.addComponent<Rigidbody2D>(RigidbodyDef{.constraints = FreezeRotation});
      b.addComponent<BoxCollider2D>(BoxColliderDef{.friction = 0.0f, .collisionGroup = c.groupB});
    });
    h.frame();
    h.scene().find("A")->getComponent<Rigidbody2D>()->setVelocity({4, 0});
    h.scene().find("B")->getComponent<Rigidbody2D>()->setVelocity({-4, 0});
    h.frames(60);
    const Vec3 a = h.scene().find("A")->position();
    EXPECT_EQ(a.x > 0.5f, c.pass) << c.why << ": A at " << a.x;
    EXPECT_NEAR(a.y, 0.5f, 0.05f) << c.why << ": the floor still carries it";
  }
}

}  // namespace
}  // namespace orv
