/*
 * Helpers for objects that leave a room: they write removal records into Statics, switch off
 * colliders and run a countdown whose timer the caller keeps.
 */
#include "actors/TakenObject.h"

#include <string>

#include "platform/physics/BoxCollider2D.h"
#include "platform/scene/Scene.h"
#include "state/Statics.h"

namespace orv {

void AppendRemovalRecord(std::string_view room, std::string_view object) {
  std::string record(room);
  record += object;
  Statics.DeletedObjectsNames->push_back(std::move(record));
}

void RecordRemoval(const GameObject& object) { AppendRemovalRecord(object.scene().name(), object.name()); }

void DisableOwnColliders(GameObject& object) {
  for (const auto& component : object.components())
    if (auto* collider = dynamic_cast<BoxCollider2D*>(component.get())) collider->setEnabled(false);
}

void DestroyWhenDue(GameObject& object, int& timer) {
  // With a timer of 2, two calls bring it to 0 and the third destroys the object.
  if (timer <= 0)
    object.scene().destroy(object);
  else
    timer -= 1;
}

}  // namespace orv
