// Where and when each hazard is dangerous: the prince's guards trigger (where his death triggers
// sit) meets a saw's, a plant's, a barrier's and a flame's colliders, with their death tags, only
// while they are dangerous. The prince is made immortal so that no death stops the world.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/media/Animator.h"
#include "platform/scene/Behaviour.h"
#include "world/TrapStage.h"

namespace orv {
namespace {

using test::TrapStage;

/// Sits on the prince's guards trigger and notes the tags of what touches it.
class TouchRecorder : public Behaviour {
 public:
  void OnTriggerEnter2D(BoxCollider2D& other) override { touching.push_back(other.gameObject().tag()); }
  void OnTriggerExit2D(BoxCollider2D& other) override {
    const auto it = std::find(touching.begin(), touching.end(), other.gameObject().tag());
    if (it != touching.end()) touching.erase(it);
  }
  bool touches(const std::string& tag) const {
    return std::find(touching.begin(), touching.end(), tag) != touching.end();
  }
  std::vector<std::string> touching;
};

/// The prince placed at `at`, his guards trigger noting what touches it.
void placePrince(test::TestRoom& room, Vec2 at) {
  room.place("Player", at);
  room.then([](Scene& scene) { scene.find("GuardsTrigger")->addComponent<TouchRecorder>(); });
}

/// A floor with its top at 0 and the prince standing on it at x.
test::TestRoom roomWithPrince(float x) {
  test::TestRoom room = test::trapRoom();
  room.solid("Floor", -10, 10, -2, 0);
  placePrince(room, {x, 0.6f});
  return room;
}

TouchRecorder& recorder(TrapStage& stage) {
  return *stage.object("Player").findChild("GuardsTrigger")->getComponent<TouchRecorder>();
}

void immortal() {
  Statics.IsImmortal = true;
  Statics.ImmortalTimer = 100000;
}

TEST(Hazards, APlantsBudLetsThePrinceWalkOverItAndTheGrownPlantReachesHim) {
  test::TestRoom room = roomWithPrince(0);
  room.place("Plant", {0, 0.5f});
  TrapStage stage(room);
  immortal();
  const Animator& plant = stage.component<Animator>("Plant");
  const auto phase = [&] { return plant.normalizedTime() - std::floor(plant.normalizedTime()); };
  while (phase() < 0.15f) {
    stage.frame();
    ASSERT_FALSE(recorder(stage).touches("Plant")) << "the bud lies in the floor, under his feet";
  }
  while (phase() < 0.3f) stage.frame();
  EXPECT_TRUE(recorder(stage).touches("Plant")) << "grown, it bites";
}

TEST(Hazards, ASawReachesThePrinceInItsRowAsADeadlyArea) {
  test::TestRoom room = roomWithPrince(0);
  room.solid("LeftWall", -7, -6, 0, 2);
  room.solid("RightWall", 6, 7, 0, 2);
  room.place("Saw", {-4, 0.5f}).set("moveRight", true);
  TrapStage stage(room);
  immortal();
  bool touched = false;
  for (int i = 0; i < 120 && !touched; ++i) {
    stage.frame();
    touched = recorder(stage).touches("KillArea");
  }
  EXPECT_TRUE(touched);
}

TEST(Hazards, ABarrierReachesThePrinceInItsPitOnlyWhileItShocks) {
  // The pit: the floor one unit lower between x -1 and 1, the barrier in it, the prince at its bottom.
  test::TestRoom room = test::trapRoom();
  room.solid("Left", -10, -1, -2, 0);
  room.solid("Right", 1, 10, -2, 0);
  room.solid("PitBottom", -1, 1, -2, -1);
  room.place("ElectricBarrier", {0, -0.5f});
  placePrince(room, {0, -0.4f});
  TrapStage stage(room);
  immortal();
  stage.component<Animator>("ElectricBarrier").setEnabled(true);
  int shocked = 0;
  for (int i = 0; i < 60 * 9; ++i) {
    stage.frame();
    shocked += recorder(stage).touches("Elec");
  }
  EXPECT_NEAR(shocked / 60.0, 6.0, 0.6) << "about six seconds of the nine";
}

TEST(Hazards, AFlameThatCatchesUpReachesThePrince) {
  test::TestRoom room = roomWithPrince(-3);
  room.place("Flame", {3, 3});
  TrapStage stage(room);
  immortal();
  bool burnt = false;
  for (int i = 0; i < 600 && !burnt; ++i) {
    stage.frame();
    burnt = recorder(stage).touches("Fire");
  }
  EXPECT_TRUE(burnt);
}

}  // namespace
}  // namespace orv
