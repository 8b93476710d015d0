#pragma once
// A pushable rock. The physics engine moves it: the prince's body pushes it sideways and gravity
// makes it fall. This behaviour and the side triggers (BoxRLColliderScript) only decide, step by
// step, whether it may move sideways, through the freeze flags of its rigid body; the rock also
// plays its slide and fall sounds on its one audio source.

#include <memory>
#include <string>
#include <vector>

#include "platform/media/Audio.h"
#include "platform/scene/Behaviour.h"
#include "state/Held.h"

namespace orv {

template <class T>
class BehaviourDescription;
class AudioSource;
class Rigidbody2D;

class RockScript : public Behaviour {
 public:
  // The rock's state, kept by its side triggers and its bottom trigger; rooms leave them false.
  bool freezright = false;
  bool freezleft = false;
  bool AllowMovingRight = false;
  bool AllowMovingLeft = false;
  bool playerJumpFreez = false;
  bool isOnTreadmill = false;
  bool IsFalling = false;

  void Start() override;
  void FixedUpdate() override;
  static void describe(BehaviourDescription<RockScript>& d);
  /// What the content check refuses: what would silently break this behaviour in its room.
  static std::vector<std::string> CheckContent(const RockScript& r);

  /// The rock's rigid body (the first on its object or above); null when it has none.
  Rigidbody2D* body() const;
  /// Replaces the freeze flags (5: sideways and rotation frozen, 7: all three).
  void SetFreezeFlags(int flags) const;
  /// Clears one freeze bit (1 sideways, 2 vertical), leaving the others as they are.
  void ClearFreezeBit(int bit) const;

 private:
  friend class RockScriptProbe;
  void Gravity() const;
  void Falling();
  void SlideSound();
  void FallSound();

  bool falledplayed = false;
  float prevX = 0.0f;
  std::shared_ptr<const AudioClip> Slid;
  std::shared_ptr<const AudioClip> Fall;
  AudioSource* source() const;
  // Looked up every step by the rock and its triggers; found again when the scene changes.
  mutable Held<Rigidbody2D*> heldBody;
  mutable Held<AudioSource*> heldSource;
};

}  // namespace orv
