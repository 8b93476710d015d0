/*
 * Splits drowning in two: the trigger callbacks keep Statics.isHeadInWater and play the sounds of
 * going under and coming up, and Update turns that flag into a death. Start must have loaded the
 * clips before either plays one.
 */
#include "actors/PlayerDeathByWater.h"

#include "actors/TriggerSound.h"
#include "content/BehaviourRegistry.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/scene/Engine.h"
#include "state/Statics.h"

namespace orv {

void PlayerDeathByWater::describe(BehaviourDescription<PlayerDeathByWater>& d) { d.name("PlayerDeathByWater"); }

void PlayerDeathByWater::Start() {
  Resources& resources = engine().resources();
  waterIn = resources.clip("Sounds/WaterIn");
  WaterOut = resources.clip("Sounds/WaterOutWithBreath");
  Drawning = resources.clip("Sounds/Drawning");
}

void PlayerDeathByWater::OnTriggerEnter2D(BoxCollider2D& other) {
  if (!other.gameObject().compareTag("Water")) return;
  // Tested before the flag is set below, so a second overlapping area plays no second splash.
  if (Statics.Sound && !Statics.stopMovement && !Statics.isHeadInWater) TriggerSound(gameObject(), waterIn);
  Statics.isHeadInWater = true;
}

void PlayerDeathByWater::OnTriggerExit2D(BoxCollider2D& other) {
  if (!other.gameObject().compareTag("Water")) return;
  // Single events: leaving one of two overlapping areas brings the head up, as the game has it.
  Statics.isHeadInWater = false;
  if (Statics.Sound && !Statics.stopMovement) TriggerSound(gameObject(), WaterOut);
}

void PlayerDeathByWater::Update() {
  // Checked each frame, so losing oxygen or immortality while under water drowns him without a new
  // trigger event.
  if (Statics.IsImmortal || Statics.Dying || Statics.HasOxygen || !Statics.isHeadInWater) return;
  Statics.Dying = true;
  Statics.IsWaterDeath = true;
  if (Statics.Sound && !Statics.stopMovement) TriggerSound(gameObject(), Drawning);
}

}  // namespace orv
