#pragma once
// An electric barrier: a fixed cycle of 9 seconds. It switches on with a snap at 0 s, its shock
// colliders (tag "Elec") come on with a hum between 0.2 s and 0.5 s, and after 6 s, at the first
// frame in which its animation is in the first 40% of a loop, it switches off again. Its floor
// colliders (tag "ElectricRockBC"), which rocks rest on, stay on once switched on.
//
// The cycle waits until the barrier's first animator is enabled: the prince's first move after the
// room starts enables every animator of the room.

#include <memory>
#include <string>
#include <vector>

#include "platform/media/Animator.h"
#include "platform/media/AudioSource.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/scene/Behaviour.h"

namespace orv {

template <class T>
class BehaviourDescription;

class ElectricScript : public Behaviour {
 public:
  /// The tag of the barrier's floor colliders; every other collider of the barrier shocks.
  static constexpr const char* kFloorTag = "ElectricRockBC";

  void Start() override;
  void Update() override;
  static void describe(BehaviourDescription<ElectricScript>& d);
  /// What would silently break a barrier: no animator to start its cycle, no floor for rocks, no
  /// shock collider, a collider that is switched with the shocks but kills nobody, a shock that is
  /// on before the first cycle.
  static std::vector<std::string> CheckContent(const ElectricScript& barrier);

  // What the cycle stands at, for tests and the state dump.
  bool animationOn() const { return AnimationOn; }
  float timer() const { return Timer; }
  bool shockEnabled() const { return ShockEnabled; }

 private:
  // The frame's steps, in order.
  void SwitchOn();
  void Shock();
  void SwitchOff();
  void SetAnimators(bool enabled);

  Ref<Animator> firstAnimator;
  Ref<AudioSource> source;
  std::vector<Ref<Animator>> animators;
  std::vector<Ref<BoxCollider2D>> colliders;
  bool AnimationOn = false;
  float Timer = 0.0f;
  float playbackTime = 0.0f;
  bool ShockEnabled = false;
  std::shared_ptr<const AudioClip> ElecOnOff;
  std::shared_ptr<const AudioClip> ElecOn;
  bool TurnedOn = false;
};

}  // namespace orv
