/*
 * Asks for its object's sound on each frame in which the world moves, through a source reference
 * that Start looks up once.
 */
#include "actors/PowerScript.h"

#include "content/BehaviourRegistry.h"
#include "platform/media/AudioSource.h"
#include "state/Sounds.h"
#include "state/Statics.h"

namespace orv {

void PowerScript::describe(BehaviourDescription<PowerScript>& d) {
  d.name("PowerScript").check(&PowerScript::CheckContent);
}

std::vector<std::string> PowerScript::CheckContent(const PowerScript& self) {
  const AudioSource* own = self.gameObject().getComponent<AudioSource>();
  // Returning here means that RestartedSoundProblems is only ever given a source that exists.
  if (!own) return {"a hum needs an audio source on its own object: it has nothing to play"};
  return RestartedSoundProblems(own);
}

void PowerScript::Start() { source = refOf(gameObject().getComponent<AudioSource>()); }

void PowerScript::Update() {
  if (!Statics.stopMovement) StartIfSoundOn(source.get());
}

}  // namespace orv
