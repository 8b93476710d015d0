/*
 * Picks one of two clips on each frame from Statics.isHeadInWater and asks for the sound while the
 * world moves. Start must have found the source and loaded the clips; with no source, Update does
 * nothing.
 */
#include "actors/WaterSoundScript.h"

#include "content/BehaviourRegistry.h"
#include "platform/media/AudioSource.h"
#include "platform/scene/Engine.h"
#include "state/Sounds.h"
#include "state/Statics.h"

namespace orv {

void WaterSoundScript::describe(BehaviourDescription<WaterSoundScript>& d) {
  d.name("WaterSoundScript").check(&WaterSoundScript::CheckContent);
}

std::vector<std::string> WaterSoundScript::CheckContent(const WaterSoundScript& self) {
  const AudioSource* own = self.gameObject().getComponent<AudioSource>();
  if (!own) return {"the water ambience needs an audio source on its own object: it has nothing to play"};
  return RestartedSoundProblems(own);
}

void WaterSoundScript::Start() {
  source = refOf(gameObject().getComponent<AudioSource>());
  InWaterRange = engine().resources().clip("Sounds/UnderWater");
  OutWaterRange = engine().resources().clip("Sounds/WaterRange");
}

void WaterSoundScript::Update() {
  if (!source) return;
  // Chosen even while the world is frozen, so the clip already fits when it moves again.
  source->setClip(Statics.isHeadInWater ? InWaterRange : OutWaterRange);
  if (!Statics.stopMovement) StartIfSoundOn(source.get());
}

}  // namespace orv
