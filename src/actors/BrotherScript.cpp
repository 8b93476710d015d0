/*
 * Hides the end-of-game display at the start, then shows it and raises the shared movement stop
 * once the player touches the brother's trigger.
 */
#include "actors/BrotherScript.h"

#include "content/BehaviourRegistry.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/scene/Scene.h"
#include "state/Statics.h"

namespace orv {

void BrotherScript::describe(BehaviourDescription<BrotherScript>& d) {
  d.name("BrotherScript").needsObject("Congratulations", "the end-of-game display the brother shows");
}

void BrotherScript::Start() {
  if (GameObject* display = scene().find("Congratulations")) {
    Congratulations = display->ref();
    display->setActive(false);
  }
}

void BrotherScript::OnTriggerStay2D(BoxCollider2D& other) {
  if (!other.gameObject().compareTag("Player")) return;
  // Without a display found in Start this is skipped, yet movement still stops below.
  if (Congratulations) Congratulations->setActive(true);
  Statics.stopMovement = true;
}

}  // namespace orv
