#pragma once
// The sound of a trigger on the prince: the clip goes into the first audio source on the trigger's
// object or up its parents, and the trigger's own source starts unless it is playing. With the
// source on the trigger's own object, as the prefab has it, both are one source, and a sound that
// is playing already is not cut short by the same sound again.
//
// Callers decide when it sounds (sound switched on, world not frozen, ...).

#include <memory>

#include "platform/media/Audio.h"
#include "platform/scene/GameObject.h"

namespace orv {

void TriggerSound(GameObject& trigger, const std::shared_ptr<const AudioClip>& clip);

}  // namespace orv
