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

/// A floor with its top at 0, the prince standing on it at x, and what `build` adds.
TrapStage stageWithPrince(float x, const std::function<void(TrapStage::Builder&)>& build) {
  return TrapStage([=](TrapStage::Builder& b) {
    b.box("Floor", "Untagged", {0, -1}, {20, 2});
    GameObject& prince = b.prefab("Player", {x, 0.6f});
    prince.findChild("GuardsTrigger")->addComponent<TouchRecorder>();
    build(b);
  });
}

TouchRecorder& recorder(TrapStage& stage) {
  return *stage.object("Player").findChild("GuardsTrigger")->getComponent<TouchRecorder>();
}

void immortal() {
  Statics.IsImmortal = true;
  Statics.ImmortalTimer = 100000;
}

TEST(Hazards, APlantsBudLetsThePrinceWalkOverItAndTheGrownPlantReachesHim) {
  TrapStage stage = stageWithPrince(0, [](TrapStage::Builder& b) { b.prefab("Plant", {0, 0.5f}); });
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
  TrapStage stage = stageWithPrince(0, [](TrapStage::Builder& b) {
    b.box("LeftWall", "Untagged", {-6.5f, 1}, {1, 2});
    b.box("RightWall", "Untagged", {6.5f, 1}, {1, 2});
    b.prefab("Saw", {-4, 0.5f}, {{"moveRight", true}});
  });
  immortal();
  bool touched = false;
  for (int i = 0; i < 120 && !touched; ++i) {
    stage.frame();
    touched = recorder(stage).touches("KillArea");
  }
  EXPECT_TRUE(touched);
}

TEST(Hazards, ABarrierReachesThePrinceInItsPitOnlyWhileItShocks) {
  // The pit: a floor two units lower between x -1 and 1, the barrier in it, the prince at its bottom.
  TrapStage stage([](TrapStage::Builder& b) {
    b.box("Left", "Untagged", {-5.5f, -1}, {9, 2});
    b.box("Right", "Untagged", {5.5f, -1}, {9, 2});
    b.box("PitBottom", "Untagged", {0, -2}, {2, 2});
    b.prefab("ElectricBarrier", {0, -0.5f});
    GameObject& prince = b.prefab("Player", {0, -0.4f});
    prince.findChild("GuardsTrigger")->addComponent<TouchRecorder>();
  });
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
  TrapStage stage = stageWithPrince(-3, [](TrapStage::Builder& b) { b.prefab("Flame", {3, 3}); });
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
