#pragma once
// What pick-ups and doors do alike once they are taken or opened: they stop touching anything,
// are recorded so that the room removes them on later visits, and go a fixed number of frames
// later, which leaves time for their sound and animation.

#include <string_view>

#include "platform/scene/GameObject.h"

namespace orv {

/// Appends the removal record `room` + `object` (no separator) to the record of destroyed objects.
void AppendRemovalRecord(std::string_view room, std::string_view object);

/// Appends the record of `object` in its own scene.
void RecordRemoval(const GameObject& object);

/// Disables every box collider on the object itself (not its children).
void DisableOwnColliders(GameObject& object);

/// One frame of a destroy countdown: destroys the object when `timer` is 0 or less, otherwise
/// counts it down by one. From n the object goes on the (n + 1)th call.
void DestroyWhenDue(GameObject& object, int& timer);

}  // namespace orv
