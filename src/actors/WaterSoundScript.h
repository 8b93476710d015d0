#pragma once
// The water ambience: the muffled sound under water while the prince's head is under, the sound of
// the water's surface while it is not.

#include <string>
#include <vector>

#include <memory>

#include "platform/media/Audio.h"
#include "platform/media/AudioSource.h"
#include "platform/scene/Behaviour.h"

namespace orv {

template <class T>
class BehaviourDescription;

class WaterSoundScript : public Behaviour {
 public:
  void Start() override;
  void Update() override;
  static void describe(BehaviourDescription<WaterSoundScript>& d);
  /// What the content check refuses: what would silently keep this behaviour from working.
  static std::vector<std::string> CheckContent(const WaterSoundScript& self);

 private:
  Ref<AudioSource> source;
  std::shared_ptr<const AudioClip> InWaterRange;
  std::shared_ptr<const AudioClip> OutWaterRange;
};

}  // namespace orv
