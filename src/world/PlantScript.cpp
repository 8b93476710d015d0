/*
 * Gives the plant's box collider one of two fixed shapes in every frame, chosen by the phase of
 * its animation. Start finds the animator and the collider, and Update works out the phase and
 * sets the box.
 */
#include "world/PlantScript.h"

#include <cmath>

#include "content/BehaviourRegistry.h"

namespace orv {

namespace {
constexpr float kBudPhase = 0.2f;
}

void PlantScript::describe(BehaviourDescription<PlantScript>& d) {
  d.name("PlantScript").check(&PlantScript::CheckContent);
}

std::vector<std::string> PlantScript::CheckContent(const PlantScript& plant) {
  std::vector<std::string> problems;
  const GameObject& self = plant.gameObject();
  if (!self.getComponent<Animator>())
    problems.push_back("a plant needs an animator on its own object: its hit box follows the animation's phase");
  if (!self.getComponent<BoxCollider2D>())
    problems.push_back("a plant needs a box collider on its own object: its hit box");
  if (!self.compareTag("Plant"))
    problems.push_back("a plant must carry the tag \"Plant\" to kill the prince (it has \"" + self.tag() + "\")");
  return problems;
}

void PlantScript::Start() {
  ani = refOf(gameObject().getComponent<Animator>());
  box = refOf(gameObject().getComponent<BoxCollider2D>());
}

// A plant whose animator is off (the world frozen) keeps the shape of its last phase.
void PlantScript::Update() {
  if (ani && ani->enabled()) {
    const float normalized = ani->normalizedTime();
    // Drops the finished loops: 2.15 becomes 0.15, a bud, and 2.75 becomes 0.75, grown.
    playbackTime = normalized - std::floor(normalized);
  }
  if (!box) return;
  // A phase of exactly 0.2 counts as grown. Until an enabled animator has been read the phase is
  // 0, so the plant starts as a bud.
  if (playbackTime < kBudPhase) {
    box->setBox(kBudSize, kBudOffset);
  } else {
    box->setBox(kGrownSize, kGrownOffset);
  }
}

}  // namespace orv
