#pragma once
// The prince's head trigger: it knows whether his head is under water, and drowns him in the first
// frame that it is, unless he carries oxygen or is immortal.

#include <memory>

#include "platform/media/Audio.h"
#include "platform/scene/Behaviour.h"

namespace orv {

template <class T>
class BehaviourDescription;

class PlayerDeathByWater : public Behaviour {
 public:
  void Start() override;
  void OnTriggerEnter2D(BoxCollider2D& other) override;
  void OnTriggerExit2D(BoxCollider2D& other) override;
  /// Drowning.
  void Update() override;
  static void describe(BehaviourDescription<PlayerDeathByWater>& d);

 private:
  std::shared_ptr<const AudioClip> waterIn;
  std::shared_ptr<const AudioClip> WaterOut;
  std::shared_ptr<const AudioClip> Drawning;
};

}  // namespace orv
