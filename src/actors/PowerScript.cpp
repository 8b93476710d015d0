#include "actors/PowerScript.h"

#include "content/BehaviourRegistry.h"
#include "platform/media/AudioSource.h"
#include "state/Sounds.h"
#include "state/Statics.h"

namespace orv {

void PowerScript::describe(BehaviourDescription<PowerScript>& d) { d.name("PowerScript"); }

void PowerScript::Start() { source = refOf(gameObject().getComponent<AudioSource>()); }

void PowerScript::Update() {
  if (!Statics.stopMovement) StartIfSoundOn(source.get());
}

}  // namespace orv
