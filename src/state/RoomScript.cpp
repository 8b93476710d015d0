/*
 * Applies the progress held in Statics to a starting scene, which it only reads: first the
 * deletions, then the player's position.
 */
#include "state/RoomScript.h"

#include "content/BehaviourRegistry.h"
#include "platform/scene/Scene.h"
#include "state/Statics.h"

namespace orv {

void RoomScript::describe(BehaviourDescription<RoomScript>& d) { d.name("RoomScript"); }

void RoomScript::Start() {
  Statics.stopMovement = true;
  DeleteObjectsAlreadyDestroyed();
  if (GameObject* player = scene().find("Player")) {
    PlayerObject = player->ref();
    player->setPosition(Statics.CurrentPlayerPosition);
  }
}

// A scene name that is not exactly three characters long, such as "MainMenu", matches no entry, so
// nothing is destroyed there.
void RoomScript::DeleteObjectsAlreadyDestroyed() {
  for (const std::string& entry : *Statics.DeletedObjectsNames) {
    // An entry is the room's three characters followed by the object's name.
    if (entry.size() < 3 || entry.compare(0, 3, scene().name()) != 0) continue;
    // In room "042" the entry "042Crate" looks up "Crate"; a name the scene lacks is skipped.
    if (GameObject* object = scene().find(std::string_view(entry).substr(3))) scene().destroy(*object);
  }
}

}  // namespace orv
