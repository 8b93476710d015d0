#include "actors/PlayerDeathByElevatorScript.h"

#include "content/BehaviourRegistry.h"
#include "platform/media/AudioSource.h"
#include "platform/physics/BoxCollider2D.h"
#include "state/Sounds.h"
#include "state/Statics.h"

namespace orv {

void PlayerDeathByElevatorScript::describe(BehaviourDescription<PlayerDeathByElevatorScript>& d) {
  d.name("PlayerDeathByElevatorScript");
}

void PlayerDeathByElevatorScript::OnTriggerStay2D(BoxCollider2D& other) {
  if (Statics.IsImmortal) return;
  const GameObject& o = other.gameObject();
  if (!o.compareTag("ElevatorEdge") && !o.compareTag("Rock") && !o.compareTag("Untagged")) return;
  // Untagged stands for the walls and ceilings he can be pressed against. An untagged trigger
  // area (his brother, a map, a door's reach) has nothing solid to crush him with.
  if (o.compareTag("Untagged") && other.isTrigger()) return;
  if (Statics.Dying) return;
  Statics.Dying = true;
  Statics.IsNormalDeath = true;
  if (!Statics.stopMovement) StartIfSoundOn(gameObject().getComponent<AudioSource>());
}

}  // namespace orv
