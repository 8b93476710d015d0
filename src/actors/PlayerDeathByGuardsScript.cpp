#include "actors/PlayerDeathByGuardsScript.h"

#include "actors/KnightMainScript.h"
#include "actors/TriggerSound.h"
#include "content/BehaviourRegistry.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Engine.h"
#include "state/Statics.h"

namespace orv {

void PlayerDeathByGuardsScript::describe(BehaviourDescription<PlayerDeathByGuardsScript>& d) {
  d.name("PlayerDeathByGuardsScript");
}

void PlayerDeathByGuardsScript::Start() {
  Resources& resources = engine().resources();
  DeathElecFire = resources.clip("Sounds/DeathFire");
  EnterWaterByLegs = resources.clip("Sounds/EnterWaterByLegs");
  NormalDeath = resources.clip("Sounds/NormalDeath");
  ImmortalRayTaken = resources.clip("Sounds/SuperPower");
}

void PlayerDeathByGuardsScript::OnTriggerEnter2D(BoxCollider2D& other) {
  const std::string& tag = other.gameObject().tag();
  const bool immortal = Statics.IsImmortal;
  if (!immortal) {
    if (tag == "Knight" || tag == "KillArea" || tag == "Plant" || tag == "KnightRed") {
      Statics.IsNormalDeath = true;
      Statics.Dying = true;
      PlayTriggerSound(NormalDeath);
    } else if (tag == "Elec") {
      Statics.IsElecDeath = true;
      Statics.Dying = true;
      PlayTriggerSound(DeathElecFire);
    } else if (tag == "Fire") {
      // The flame stops where it is, so that it stays on the burning prince.
      if (Rigidbody2D* flame = other.attachedRigidbody()) flame->setKinematic(true);
      Statics.IsFireDeath = true;
      Statics.Dying = true;
      PlayTriggerSound(DeathElecFire);
    }
  }
  if (immortal && (tag == "Knight" || tag == "KnightRed")) {
    if (auto* knight = other.gameObject().getComponentInParent<KnightMainScript>()) knight->IsDying = true;
  }
  if (tag == "Water") {
    Statics.ChangeSpeed = true;
    if (!Statics.isInWater) PlayTriggerSound(EnterWaterByLegs);
    Statics.isInWater = true;
  }
  if (tag == "ImmortalRay") {
    Statics.IsImmortal = true;
    PlayTriggerSound(ImmortalRayTaken);
  }
}

void PlayerDeathByGuardsScript::OnTriggerExit2D(BoxCollider2D& other) {
  const std::string& tag = other.gameObject().tag();
  if (tag == "Water") {
    Statics.isInWater = false;
    Statics.ChangeSpeed = true;
  }
  // Set again on leaving: the first ray after a start or a restart finds the timer empty, so the
  // prince's countdown ends that immortality at once and loads the timer; the period proper runs
  // from here.
  if (tag == "ImmortalRay") Statics.IsImmortal = true;
}

void PlayerDeathByGuardsScript::PlayTriggerSound(const std::shared_ptr<const AudioClip>& clip) {
  if (!Statics.Sound || Statics.stopMovement) return;
  TriggerSound(gameObject(), clip);
}

}  // namespace orv
