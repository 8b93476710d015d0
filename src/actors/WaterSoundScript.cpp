#include "actors/WaterSoundScript.h"

#include "content/BehaviourRegistry.h"
#include "platform/media/AudioSource.h"
#include "platform/scene/Engine.h"
#include "state/Sounds.h"
#include "state/Statics.h"

namespace orv {

void WaterSoundScript::describe(BehaviourDescription<WaterSoundScript>& d) { d.name("WaterSoundScript"); }

void WaterSoundScript::Start() {
  source = refOf(gameObject().getComponent<AudioSource>());
  InWaterRange = engine().resources().clip("Sounds/UnderWater");
  OutWaterRange = engine().resources().clip("Sounds/WaterRange");
}

void WaterSoundScript::Update() {
  if (!source) return;
  source->setClip(Statics.isHeadInWater ? InWaterRange : OutWaterRange);
  if (!Statics.stopMovement) StartIfSoundOn(source.get());
}

}  // namespace orv
