#include "actors/MapScript.h"

#include "actors/TakenObject.h"
#include "content/BehaviourRegistry.h"
#include "platform/media/AudioSource.h"
#include "platform/media/SpriteRenderer.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/scene/Scene.h"
#include "state/Sounds.h"
#include "state/Statics.h"

namespace orv {

void MapScript::describe(BehaviourDescription<MapScript>& d) { d.name("MapScript"); }

void MapScript::OnTriggerEnter2D(BoxCollider2D& other) {
  if (!other.gameObject().compareTag("Player")) return;
  startDestroy = true;
  DisableOwnColliders(gameObject());
  if (auto* sprite = gameObject().getComponent<SpriteRenderer>()) sprite->setEnabled(false);
  // The map's sound plays even while the world is frozen.
  PlayOnce(gameObject().getComponent<AudioSource>(), played);
}

void MapScript::Update() {
  if (!startDestroy) return;
  destroyCounter -= 1;
  // Leaving the room before this frame leaves the map untaken: it is there again next time.
  if (destroyCounter != 0) return;
  // The first room's map is only lent for the tutorial (its exit takes it back).
  if (Statics.CurrentRoom != "000") RecordRemoval(gameObject());
  Statics.HasMap = true;
  scene().destroy(gameObject());
  Statics.MenuButtonPressed = true;
}

}  // namespace orv
