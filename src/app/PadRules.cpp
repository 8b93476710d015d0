/*
 * Answers two questions about the gamepad from the scene's behaviours and the `Statics` switches;
 * without a scene the interface gets the pad.
 */
#include "app/PadRules.h"

#include "platform/scene/Behaviour.h"
#include "platform/scene/Scene.h"
#include "player/PlayerController.h"
#include "state/Statics.h"

namespace orv {

bool interfaceWantsPad(const Scene* scene) {
  if (!scene || Statics.paused) return true;
  for (const auto& behaviour : scene->behaviours())
    if (dynamic_cast<const PlayerController*>(behaviour)) return false;
  return true;
}

bool stickIsTheTilt() { return !Statics.OnScreenButtons && Statics.Accelerometer; }

}  // namespace orv
