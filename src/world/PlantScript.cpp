#include "world/PlantScript.h"

#include <cmath>

#include "content/BehaviourRegistry.h"

namespace orv {

namespace {
constexpr float kBudPhase = 0.2f;
}

void PlantScript::describe(BehaviourDescription<PlantScript>& d) { d.name("PlantScript"); }

void PlantScript::Start() {
  ani = refOf(gameObject().getComponent<Animator>());
  box = refOf(gameObject().getComponent<BoxCollider2D>());
}

// A plant whose animator is off (the world frozen) keeps the shape of its last phase.
void PlantScript::Update() {
  if (ani && ani->enabled()) {
    const float normalized = ani->normalizedTime();
    playbackTime = normalized - std::floor(normalized);
  }
  if (!box) return;
  if (playbackTime < kBudPhase) {
    box->setSize(kBudSize);
    box->setOffset(kBudOffset);
  } else {
    box->setSize(kGrownSize);
    box->setOffset(kGrownOffset);
  }
}

}  // namespace orv
