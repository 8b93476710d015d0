/*
 * Reduces each frame to one answer, dying or not, and counts the changes from no to yes.
 */
#include "app/DeathCount.h"

#include "platform/scene/Engine.h"
#include "player/PlayerController.h"
#include "state/Statics.h"

namespace orv {

void DeathCount::observe(const Engine& engine) {
  const GameObject* found = engine.scene() ? engine.scene()->find("PlayerController") : nullptr;
  const PlayerController* controller = found ? found->getComponent<PlayerController>() : nullptr;
  observe(Statics.Dying || (controller && controller->IsDying));
}

void DeathCount::observe(bool dying) {
  // The answers no, yes, yes, no, yes make two deaths.
  if (dying && !wasDying_) ++deaths_;
  wasDying_ = dying;
}

}  // namespace orv
