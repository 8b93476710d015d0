/*
 * Refills the player's air on touch, sets the restart position and may save the progress.
 * OnTriggerEnter2D writes the global state in a fixed order around the save, then sets
 * startDestroy so that Update can count down to the removal. The sprite is hidden at once, so the
 * bottle looks taken during that delay.
 */
#include "actors/OxygenScript.h"

#include "content/BehaviourRegistry.h"
#include "platform/media/AudioSource.h"
#include "platform/media/SpriteRenderer.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/scene/Scene.h"
#include "state/SaveLoad.h"
#include "state/Sounds.h"
#include "state/Statics.h"

namespace orv {

void OxygenScript::describe(BehaviourDescription<OxygenScript>& d) {
  d.name("OxygenScript")
      .field("oxygenTimer", &OxygenScript::oxygenTimer, "the air it gives, in seconds (a full supply, not added to what is left)")
      .field("saveprogress", &OxygenScript::saveprogress, "taking it saves the progress (with the prince's place here)")
      .check(&OxygenScript::CheckContent);
}

std::vector<std::string> OxygenScript::CheckContent(const OxygenScript& self) {
  std::vector<std::string> problems;
  const BoxCollider2D* trigger = self.gameObject().getComponent<BoxCollider2D>();
  if (!trigger || !trigger->isTrigger())
    problems.push_back("an oxygen bottle needs a trigger collider on its own object: the prince takes it there");
  if (self.gameObject().compareTag("Untagged"))
    problems.push_back("an oxygen bottle needs a tag (the shipped one is \"DontTouch\"): the prince's crush trigger takes an "
                       "untagged collider inside him for a wall squeezing him");
  return problems;
}


void OxygenScript::OnTriggerEnter2D(BoxCollider2D& other) {
  if (!other.gameObject().compareTag("Player")) return;
  PlayIfSoundOn(gameObject().getComponent<AudioSource>());
  if (auto* sprite = gameObject().getComponent<SpriteRenderer>()) sprite->setEnabled(false);
  // Seconds become frames at 60 per second: the default 30 gives 1800.
  Statics.oxygenResetTimer = oxygenTimer * 60;
  // The position has to be set before the save below, so that the saved progress holds the
  // prince's place at this bottle.
  Statics.CurrentPlayerPosition = other.gameObject().position();
  // The snapshot is taken before the air is given: a restart here begins with the air he had.
  if (saveprogress) SaveLoad::SaveLocally();
  startDestroy = true;
  Statics.HasOxygen = true;
  // The supply is assigned, not added: with 500 frames left, a default bottle still gives 1800,
  // not 2300.
  Statics.oxygenTimer = Statics.oxygenResetTimer;
}

void OxygenScript::Update() {
  if (!startDestroy) return;
  destroyTimer -= 1;
  // Starting from 20, the counter reaches 0 on the 20th update after the touch.
  if (destroyTimer == 0) scene().destroy(gameObject());
}

}  // namespace orv
