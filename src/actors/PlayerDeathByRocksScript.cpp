/*
 * Turns contact with a rock into a death by setting flags in the shared Statics; while Dying stays
 * set, further contact changes nothing.
 */
#include "actors/PlayerDeathByRocksScript.h"

#include "content/BehaviourRegistry.h"
#include "platform/media/AudioSource.h"
#include "platform/physics/BoxCollider2D.h"
#include "state/Sounds.h"
#include "state/Statics.h"

namespace orv {

void PlayerDeathByRocksScript::describe(BehaviourDescription<PlayerDeathByRocksScript>& d) {
  d.name("PlayerDeathByRocksScript");
}

void PlayerDeathByRocksScript::OnTriggerStay2D(BoxCollider2D& other) {
  if (Statics.IsImmortal || !other.gameObject().compareTag("Rock")) return;
  // Tested on each stay call, so a rock first touched in the air can still kill on landing.
  if (!Statics.IsGrounded || Statics.Dying) return;
  Statics.Dying = true;
  Statics.IsNormalDeath = true;
  if (!Statics.stopMovement) StartIfSoundOn(gameObject().getComponent<AudioSource>());
}

}  // namespace orv
