#pragma once
// The prince's guards trigger: knights, kill areas, plants, electricity and fire kill him unless he
// is immortal; an immortal prince kills the knights he touches. It also tells him that his body
// went into or out of water, and that he took the immortality ray.

#include <memory>

#include "platform/media/Audio.h"
#include "platform/scene/Behaviour.h"

namespace orv {

template <class T>
class BehaviourDescription;

class PlayerDeathByGuardsScript : public Behaviour {
 public:
  void Start() override;
  void OnTriggerEnter2D(BoxCollider2D& other) override;
  void OnTriggerExit2D(BoxCollider2D& other) override;
  static void describe(BehaviourDescription<PlayerDeathByGuardsScript>& d);

 private:
  /// The trigger's sound, only while sound is on and the world moves.
  void PlayTriggerSound(const std::shared_ptr<const AudioClip>& clip);

  std::shared_ptr<const AudioClip> DeathElecFire;
  std::shared_ptr<const AudioClip> EnterWaterByLegs;
  std::shared_ptr<const AudioClip> NormalDeath;
  std::shared_ptr<const AudioClip> ImmortalRayTaken;
};

}  // namespace orv
