#pragma once
// The prince: reads the keyboard and the chosen touch scheme, walks, jumps and falls, freezes and
// unfreezes the world, switches between land and water, and takes over a death.
//
// It sits on a child of the player object together with the player's animator; walking moves the
// parent, which carries the rigid body.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/media/Animator.h"
#include "platform/media/AudioSource.h"
#include "platform/scene/Behaviour.h"
#include "platform/physics/Rigidbody2D.h"

namespace orv {

template <class T>
class BehaviourDescription;

class PlayerController : public Behaviour {
 public:
  // Public fields a room may set.
  bool AllowJump = false;
  bool IsDying = false;

  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  /// Plays the player's audio source once, until `Played` is cleared.
  void PlaySound();
  /// The player's part of the state reset at the end of a death.
  void resetStatics();
  static void describe(BehaviourDescription<PlayerController>& d);

 private:
  // The frame update's steps, in the order Update runs them.
  void RefreshHeadsUpButtons();
  void FollowParent();
  void ImmortalityCountdown();
  void OxygenCountdown();
  void ChangeLandAndWaterValues();
  void TakeOverDeath();
  void SharedGroundedCountdown();
  void WorldFreeze();
  void DeathCountdown();
  void WalkingSound();
  void ActiveTouchScheme();
  void WalkingAnimationFlags();
  void TouchJumpStart();
  void Keyboard();
  void HoverAtTop();
  void FallAndLand();

  // The touch schemes and the shared procedures of the controls.
  void OnScreenButtonsScheme();
  void TiltScheme();
  void SwipeScheme();
  bool TouchesAllowed();
  void CountDownReleaseTimer();
  void StopWalking();
  void WalkRightIntent();
  void WalkLeftIntent();
  void CutTheRise();
  void ReleaseJumpTouch();
  void BeginJump();
  void SetFlags(const char* const (&flags)[3], bool value);

  // The physics step's motions.
  void PushStep();
  void StepRight();
  void StepLeft();
  void GroundTest();
  void FreezeLoop(bool frozen);
  void GatherFreezeTargets();
  AudioSource* SourceOnSelfOrParents() const;

  Animator* animator() const { return ani.get(); }
  Rigidbody2D* body() const { return rigidBody.get(); }
  GameObject* parentObject() const { return gameObject().parent(); }

  Ref<Animator> ani;
  Ref<Rigidbody2D> rigidBody;
  // What the freeze changes, one entry per object in scene order, gathered again whenever the
  // scene's holdings change (Scene::changeCount), so a frozen frame walks no objects.
  struct FreezeTarget {
    Rigidbody2D* body = nullptr;
    Animator* animator = nullptr;
  };
  std::vector<FreezeTarget> freezeTargets;
  std::uint64_t freezeTargetsOf = ~std::uint64_t{0};
  float speed = 3.0f;
  int jumptimer = 36;
  int jumptimerreset = 36;
  bool reachedtop = false;
  int toptimer = 50;
  bool IsFalling = false;
  float LastTimePressed = 0.0f;
  bool Grounded = true;
  int DyingCounter = 150;
  int touchJumpReleasedTimer = 30;
  int GroundedJumpTimer = 15;
  bool StartGroundedJumpTimer = true;
  bool animationEnabled = false;
  float gravityJump = -0.75f;
  float gravityFall = 0.75f;
  bool StartIsGroundedTimer = false;
  int IsGroundedTimer = 10;
  int IsGroundedTimerReset = 10;
  bool setoxygentexture = false;
  bool Walking = false;
  bool JumpSoundPlayed = false;
  bool TouchLeft = false;
  bool TouchRight = false;
  bool TouchJump = false;
  bool TouchJumpStay = false;
  bool TouchJumpReleased = true;
  Ref<GameObject> MapButton;
  Ref<GameObject> SoundButton;
  Ref<GameObject> MapWindow;
  Ref<GameObject> OxygenTimerObject;
  std::shared_ptr<const AudioClip> WalkoutWater;
  std::shared_ptr<const AudioClip> PrinceWalk;
  std::shared_ptr<const AudioClip> princeFall;
  bool Played = false;
  bool isFallkingPlayed = true;

  friend class PlayerControllerProbe;  // lets tests read the private state
};

}  // namespace orv
