#include "world/TMScript.h"

#include "content/BehaviourRegistry.h"
#include "state/Sounds.h"
#include "state/Statics.h"

namespace orv {

void TMScript::describe(BehaviourDescription<TMScript>& d) { d.name("TMScript"); }

void TMScript::Start() { source = refOf(gameObject().getComponent<AudioSource>()); }

// With sound off nothing is done, so a sound already playing runs out by itself.
void TMScript::Update() {
  if (!Statics.Sound) return;
  if (Statics.stopMovement) {
    if (source) source->Stop();
  } else {
    StartIfSoundOn(source.get());
  }
}

}  // namespace orv
