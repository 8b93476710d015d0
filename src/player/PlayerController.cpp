/*
 * Drives the prince from frame to frame: Update counts the timers, reads touches and keys into
 * flags such as AllowJump, TouchRight and IsFalling, and ends with the ground test, while
 * FixedUpdate turns those flags into motion. A jump goes through BeginJump, PushStep until the
 * push timer runs out, HoverAtTop, then FallAndLand, whose GroundTest resets the jump's state.
 * Requests such as Dying, ChangeSpeed and stopMovement arrive through the shared Statics, and
 * Update's steps take them up in a fixed order. FixedUpdate and the control steps are skipped
 * while IsDying.
 */
#include "player/PlayerController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/BehaviourRegistry.h"
#include "platform/scene/Engine.h"
#include "platform/media/SpriteRenderer.h"
#include "platform/media/TextLabel.h"
#include "state/PaddedNumber.h"
#include "state/SaveLoad.h"
#include "state/Sounds.h"
#include "state/Statics.h"

namespace orv {

namespace {
constexpr const char* kRightFlags[3] = {"ImmortalRight", "WaterRight", "WalkRight"};
constexpr const char* kLeftFlags[3] = {"ImmortalLeft", "WaterLeft", "WalkLeft"};
constexpr const char* kJumpFlags[3] = {"WaterJump", "ImmortalJump", "Jump"};
}  // namespace

void PlayerController::describe(BehaviourDescription<PlayerController>& d) {
  d.name("PlayerController")
      .field("AllowJump", &PlayerController::AllowJump, "a jump is under way and the push may run (the game sets it)")
      .field("IsDying", &PlayerController::IsDying, "the prince is playing his death (the game sets it)");
}

void PlayerController::Start() {
  ani = refOf(gameObject().getComponent<Animator>());
  rigidBody = refOf(gameObject().getComponentInParent<Rigidbody2D>());
  auto found = [this](const char* name) {
    GameObject* object = scene().find(name);
    return object ? object->ref() : Ref<GameObject>{};
  };
  MapButton = found("MapButton");
  SoundButton = found("SoundButton");
  MapWindow = found("MapWindow");
  OxygenTimerObject = found("OxygenTimer");
  // Makes the first Update run RefreshHeadsUpButtons, so the buttons match the state brought into
  // this room.
  Statics.MenuButtonPressed = true;
  WalkoutWater = engine().resources().clip("Sounds/WalkInWater");
  PrinceWalk = engine().resources().clip("Sounds/PrinceWalk");
  princeFall = engine().resources().clip("Sounds/RockFall");
}

// The order matters: TakeOverDeath comes before the IsDying test, so a death stops the controls in
// the frame it is taken up, and the touch scheme comes before the steps that read TouchRight,
// TouchLeft and TouchJump. FallAndLand runs in both cases.
void PlayerController::Update() {
  RefreshHeadsUpButtons();
  FollowParent();
  ImmortalityCountdown();
  OxygenCountdown();
  ChangeLandAndWaterValues();
  TakeOverDeath();
  SharedGroundedCountdown();
  WorldFreeze();
  if (IsDying) {
    DeathCountdown();
  } else {
    WalkingSound();
    ActiveTouchScheme();
    WalkingAnimationFlags();
    TouchJumpStart();
    Keyboard();
    HoverAtTop();
  }
  FallAndLand();
}

void PlayerController::FixedUpdate() {
  if (IsDying || Statics.paused) return;
  const Input& in = engine().input();
  if (in.getKey(Key::Up) && AllowJump) PushStep();
  // TouchJumpStart clears TouchJump, so this push begins only when the touch scheme has set it
  // again, that is while the finger keeps asking for the jump.
  if (TouchJumpStay && AllowJump && TouchJump && !Statics.paused) PushStep();
  if (TouchRight) {
    TouchLeft = false;
    StepRight();
  }
  if (TouchLeft) {
    TouchRight = false;
    StepLeft();
  }
  if (in.getKey(Key::Left) && !Statics.paused) {
    Statics.stopMovement = false;
    StepLeft();
  }
  if (in.getKey(Key::Right) && !Statics.paused) {
    Statics.stopMovement = false;
    StepRight();
  }
}

// ---- Frame steps ----------------------------------------------------------------------------

void PlayerController::RefreshHeadsUpButtons() {
  if (!Statics.MenuButtonPressed) return;
  Statics.MenuButtonPressed = false;
  if (MapWindow)
    if (auto* sprite = MapWindow->getComponent<SpriteRenderer>()) sprite->setEnabled(Statics.ShowMap);
  if (MapButton) MapButton->setActive(Statics.HasMap);
  if (SoundButton) SoundButton->setActive(Statics.Sound);
}

void PlayerController::FollowParent() {
  GameObject* parent = parentObject();
  if (!parent) return;
  // At the origin of a parent that stands in the room itself, the prince's object is exactly where
  // its parent is, and the parent would be put where it stands: there is nothing to follow.
  if (!parent->parent() && gameObject().localPosition() == Vec3{}) return;
  // GroundTest and the walking steps use the parent's position, so it is brought to where the
  // prince's object now is.
  parent->setPosition(gameObject().position());
}

void PlayerController::ImmortalityCountdown() {
  if (!Statics.IsImmortal || Statics.stopMovement) return;
  // The timer counts Updates: from 3 it takes three to reach 0, and the fourth ends immortality
  // and refills the timer for the next time.
  if (Statics.ImmortalTimer < 1) {
    if (animator()) animator()->SetBool("Immortal", false);
    Statics.IsImmortal = false;
    Statics.ImmortalTimer = Statics.ImmortalResetTimer;
  } else {
    if (animator()) animator()->SetBool("Immortal", true);
    Statics.ImmortalTimer -= 1;
  }
}

void PlayerController::OxygenCountdown() {
  if (!Statics.HasOxygen) return;
  TextLabel* text = OxygenTimerObject ? OxygenTimerObject->getComponent<TextLabel>() : nullptr;
  // The end is tested before stopMovement, so spent oxygen is taken away even in a frozen world,
  // while the countdown itself waits.
  if (Statics.oxygenTimer < 1) {
    if (text) text->setEnabled(false);
    setoxygentexture = false;
    Statics.HasOxygen = false;
    if (animator()) animator()->SetBool("Water", false);
    return;
  }
  if (!setoxygentexture) {
    setoxygentexture = true;
    if (animator()) animator()->SetBool("Water", true);
  }
  if (Statics.stopMovement) return;
  Statics.oxygenTimer -= 1;
  if (text) {
    text->setEnabled(true);
    text->setText(PaddedNumber(Statics.oxygenTimer / 60, 2));
  }
}

// Runs once for each ChangeSpeed request. The jump gravity is negative, so it lifts the prince,
// and the fall gravity pulls him down. On land the first push after the change has 16 steps;
// landing then loads jumptimerreset, which gives 36. In water both are 72.
void PlayerController::ChangeLandAndWaterValues() {
  if (!Statics.ChangeSpeed) return;
  Statics.ChangeSpeed = false;
  if (body()) body()->setVelocity({0.0f, 0.0f});
  if (Statics.isInWater) {
    speed = 1.0f;
    gravityJump = -0.25f;
    gravityFall = 0.25f;
    jumptimer = 72;
    jumptimerreset = 72;
  } else {
    speed = 3.0f;
    gravityJump = -0.75f;
    gravityFall = 0.75f;
    jumptimer = 16;
    jumptimerreset = 36;
  }
}

void PlayerController::TakeOverDeath() {
  if (!Statics.Dying || IsDying) return;
  Statics.Dying = false;
  Played = false;
  if (Animator* a = animator()) {
    for (const char* flag : {"WaterRight", "WaterLeft", "WaterDeath", "Death", "DeathWater", "DeathFire", "DeathElec"})
      a->SetBool(flag, false);
  }
  // OxygenCountdown has already run in this frame, so oxygen that ended just now is gone and the
  // causes below decide.
  if (Statics.HasOxygen) {
    if (animator()) animator()->SetBool("WaterDeath", true);
  } else {
    // The first cause set, in this order, chooses the animation; the others stay set.
    const std::pair<bool*, const char*> causes[] = {{&Statics.IsNormalDeath, "Death"},
                                                    {&Statics.IsWaterDeath, "DeathWater"},
                                                    {&Statics.IsFireDeath, "DeathFire"},
                                                    {&Statics.IsElecDeath, "DeathElec"}};
    for (const auto& [cause, flag] : causes) {
      if (!*cause) continue;
      if (animator()) animator()->SetBool(flag, true);
      *cause = false;
      break;
    }
  }
  IsDying = true;
}

// Delays Statics.IsGrounded after a landing: GroundTest starts the count, and a new fall in
// FallAndLand cancels and refills it.
void PlayerController::SharedGroundedCountdown() {
  if (!StartIsGroundedTimer) return;
  if (IsGroundedTimer < 1) {
    StartIsGroundedTimer = false;
    IsGroundedTimer = IsGroundedTimerReset;
    Statics.IsGrounded = true;
  } else {
    IsGroundedTimer -= 1;
  }
}

// Freezing is repeated in every stopped frame, so objects that appear meanwhile are caught too.
// Thawing happens once, on the first frame after, guarded by animationEnabled; repeated, it would
// overwrite the gravity that a jump or fall has set.
void PlayerController::WorldFreeze() {
  if (Statics.stopMovement) {
    animationEnabled = false;
    FreezeLoop(true);
  } else if (!animationEnabled) {
    if (body()) body()->setGravityScale(0.5f);
    animationEnabled = true;
    FreezeLoop(false);
  }
}

void PlayerController::FreezeLoop(bool frozen) {
  if (freezeTargetsOf != scene().changeCount()) GatherFreezeTargets();
  for (const FreezeTarget& t : freezeTargets) {
    if (t.body) t.body->setKinematic(frozen);
    if (t.animator) t.animator->setEnabled(!frozen);
  }
}

void PlayerController::GatherFreezeTargets() {
  // An object without the part to change is left alone; the others are still done.
  freezeTargets.clear();
  scene().forEachActiveObject([this](GameObject& o) {
    if (!o.compareTag("Player")) {
      FreezeTarget t;
      if (o.compareTag("Rock")) {
        t.body = o.getComponentInParent<Rigidbody2D>();
        if (!t.body) return;
      }
      t.animator = o.getComponent<Animator>();
      if (t.body || t.animator) freezeTargets.push_back(t);
    } else if (Rigidbody2D* own = o.getComponentInParent<Rigidbody2D>()) {
      // Only the player's body is frozen, not his animator, so the death animation can run while
      // stopMovement is set.
      freezeTargets.push_back({own, nullptr});
    }
  });
  freezeTargetsOf = scene().changeCount();
}

void PlayerController::DeathCountdown() {
  if (!Statics.stopMovement) {
    Statics.stopMovement = true;
    if (body()) {
      body()->setVelocity({0.0f, 0.0f});
      body()->setGravityScale(0.0f);
    }
  }
  speed = 0.0f;
  DyingCounter -= 1;
  // Exactly one Update meets 0; below it the counter goes on falling and nothing repeats, so it
  // must start above 0.
  if (DyingCounter != 0) return;
  resetStatics();
  scene().destroy(gameObject());
  SaveLoad::LoadLocally();
  // CurrentRoom is read after LoadLocally, so a room set by the load is the one opened.
  engine().loadScene(Statics.CurrentRoom);
}

void PlayerController::resetStatics() {
  Statics.DownScore = 1000;
  Statics.IncreaseCoindSpeed = true;
  // Leaves the world frozen until a walk, a jump or a touch clears it.
  Statics.stopMovement = true;
  Statics.Dying = false;
  Statics.isInWater = false;
  Statics.isHeadInWater = false;
  Statics.ChangeSpeed = false;
  Statics.HasOxygen = false;
  Statics.oxygenTimer = 0;
  Statics.oxygenResetTimer = 0;
  Statics.IsGrounded = true;
  Statics.IsImmortal = false;
  Statics.ImmortalTimer = 0;
  Statics.ImmortalResetTimer = 3600;
  Played = false;
}

void PlayerController::WalkingSound() {
  if (!Walking || !Statics.Sound || Statics.stopMovement || !Statics.IsGrounded) return;
  Played = false;
  if (Statics.isHeadInWater) return;
  AudioSource* source = SourceOnSelfOrParents();
  if (!source) return;
  source->setClip(Statics.isInWater ? WalkoutWater : PrinceWalk);
  if (!source->isPlaying()) source->Play();
}

void PlayerController::ActiveTouchScheme() {
  if (Statics.OnScreenButtons)
    OnScreenButtonsScheme();
  else if (Statics.Accelerometer)
    TiltScheme();
  else
    SwipeScheme();
}

// Sets all three flag pairs for the direction at once. Nothing is cleared here when neither touch
// flag is set; StopWalking and the touch releases do that.
void PlayerController::WalkingAnimationFlags() {
  Animator* a = animator();
  if (!a) return;
  if (TouchRight) {
    a->SetBool("ImmortalRight", true);
    a->SetBool("ImmortalLeft", false);
    a->SetBool("WaterRight", true);
    a->SetBool("WaterLeft", false);
    a->SetBool("WalkRight", true);
    a->SetBool("WalkLeft", false);
  }
  if (TouchLeft) {
    a->SetBool("ImmortalRight", false);
    a->SetBool("ImmortalLeft", true);
    a->SetBool("WaterLeft", true);
    a->SetBool("WaterRight", false);
    a->SetBool("WalkLeft", true);
    a->SetBool("WalkRight", false);
  }
}

// A touch jump needs the ground, the wait after landing at 0, and TouchJumpReleased, which comes
// back when the finger lifts or once CountDownReleaseTimer has run 30 down to 0. That keeps one
// held touch from jumping again at once.
void PlayerController::TouchJumpStart() {
  if (!TouchJump || !Grounded || !TouchJumpReleased || AllowJump || GroundedJumpTimer != 0) return;
  TouchJump = false;
  TouchJumpReleased = false;
  touchJumpReleasedTimer = 30;
  BeginJump();
}

void PlayerController::Keyboard() {
  const Input& in = engine().input();
  if (in.getKey(Key::Left)) {
    SetFlags(kLeftFlags, true);
    Walking = true;
  }
  if (in.getKey(Key::Right)) {
    SetFlags(kRightFlags, true);
    Walking = true;
  }
  if (in.getKeyUp(Key::Left)) {
    SetFlags(kLeftFlags, false);
    Walking = false;
  }
  if (in.getKeyUp(Key::Right)) {
    SetFlags(kRightFlags, false);
    Walking = false;
  }
  if (in.getKeyDown(Key::Up) && Grounded && !AllowJump && GroundedJumpTimer == 0 && !Statics.paused) {
    Walking = false;
    Statics.stopMovement = false;
    BeginJump();
  }
  if (in.getKeyUp(Key::Up)) {
    AllowJump = false;
    IsFalling = true;
    CutTheRise();
  }
}

// Once PushStep reports the top, holds the prince still for toptimer Updates (50 after a landing),
// then lets gravityFall take him; the downward speed that follows makes FallAndLand set IsFalling,
// which ends this step.
void PlayerController::HoverAtTop() {
  if (!reachedtop || IsFalling || !body()) return;
  if (toptimer >= 1) {
    toptimer -= 1;
    body()->setVelocity({0.0f, 0.0f});
    body()->setGravityScale(0.0f);
  } else {
    body()->setGravityScale(gravityFall);
  }
}

void PlayerController::FallAndLand() {
  if (body() && body()->velocity().y < -0.1f && !IsFalling) {
    AllowJump = false;
    IsFalling = true;
    // This wait starts to run at the landing: five Updates bring it to 0, and a new jump needs 0.
    // A rise cut short has set IsFalling already and skips this block, so the count from BeginJump
    // applies instead.
    GroundedJumpTimer = 5;
    body()->setGravityScale(gravityFall);
    Statics.IsGrounded = false;
    StartIsGroundedTimer = false;
    IsGroundedTimer = IsGroundedTimerReset;
  }
  if (StartGroundedJumpTimer) {
    if (GroundedJumpTimer < 1)
      StartGroundedJumpTimer = false;
    else
      GroundedJumpTimer -= 1;
  }
  if (!IsFalling) return;
  if (Statics.Sound && !isFallkingPlayed && !Statics.stopMovement) {
    if (AudioSource* source = SourceOnSelfOrParents()) {
      source->setClip(princeFall);
      // Grounded changes only in GroundTest, which runs only while falling, so it is still true on
      // the first falling frame and the source is stopped. Once GroundTest clears it, the fall
      // sound starts, once until landing.
      if (Grounded) {
        source->Stop();
      } else if (!source->isPlaying()) {
        source->Play();
        isFallkingPlayed = true;
      }
    }
  }
  GroundTest();
}

void PlayerController::GroundTest() {
  const GameObject* parent = parentObject();
  if (!parent) return;
  const Vec3 p = parent->position();
  const Vec2 down{0.0f, -1.0f};
  bool anyHit = false;
  float m = 0.0f;
  bool first = true;
  for (const float dx : {0.0f, -0.2f, 0.2f}) {
    const auto hit = scene().physics().raycast({p.x + dx, p.y - 0.9f}, down);
    anyHit = anyHit || hit.has_value();
    const float distance = hit ? hit->distance : 0.0f;
    m = first ? distance : std::min(m, distance);
    first = false;
  }
  // No hit at all leaves the state as it was. Otherwise the smallest distance decides: 0 means the
  // ground is touched, and anything more, such as 0.3, means still in the air.
  if (!anyHit) return;
  if (m != 0.0f) {
    SetFlags(kJumpFlags, true);
    Grounded = false;
    return;
  }
  SetFlags(kJumpFlags, false);
  reachedtop = false;
  IsFalling = false;
  isFallkingPlayed = false;
  JumpSoundPlayed = false;
  // Statics.IsGrounded does not turn true here; SharedGroundedCountdown does that when its count
  // is over.
  StartIsGroundedTimer = true;
  toptimer = 50;
  AllowJump = false;
  Grounded = true;
  jumptimer = jumptimerreset;
  StartGroundedJumpTimer = true;
}

// ---- Touch schemes ----------------------------------------------------------------------------

bool PlayerController::TouchesAllowed() {
  if (engine().input().touchCount() == 0 || Statics.paused) return false;
  // Any touch outside a pause wakes the frozen world, wherever it lands on the screen.
  Statics.stopMovement = false;
  return true;
}

void PlayerController::OnScreenButtonsScheme() {
  CountDownReleaseTimer();
  if (!TouchesAllowed()) return;
  const int W = engine().screen().width;
  const int H = engine().screen().height;
  // Zones for a screen of 800 by 480: x below 100 walks left, between 100 and 200 right, above 600
  // jumps, all at y below 240.
  const float left = static_cast<float>(W / 8);
  const float right = static_cast<float>(W / 4);
  const float jump = static_cast<float>(W / 4 + W / 2);
  const float lower = static_cast<float>(H / 2);
  for (const Touch& t : engine().input().touches()) {
    const float x = t.position.x;
    if (t.position.y >= lower) continue;
    if (t.phase == TouchPhase::Stationary) {
      if (x < left) {
        WalkLeftIntent();
      } else if (left < x && x < right) {
        WalkRightIntent();
      } else if (x > jump) {
        TouchJump = true;
        TouchJumpStay = true;
      }
    } else if (t.phase == TouchPhase::Ended) {
      if (TouchRight && left < x && x < right) {
        SetFlags(kRightFlags, false);
        TouchRight = false;
        Walking = false;
      }
      if (TouchLeft && x < left) {
        SetFlags(kLeftFlags, false);
        TouchLeft = false;
        Walking = false;
      }
      if ((TouchJump || TouchJumpStay) && x > jump) ReleaseJumpTouch();
    }
  }
}

void PlayerController::TiltScheme() {
  const float tilt = engine().input().acceleration().x;
  if (tilt > 0.15f && !Statics.paused) {
    Statics.stopMovement = false;
    WalkRightIntent();
  }
  if (tilt < -0.15f && !Statics.paused) {
    Statics.stopMovement = false;
    WalkLeftIntent();
  }
  if (tilt >= -0.15f && tilt <= 0.15f) StopWalking();
  CountDownReleaseTimer();
  if (!TouchesAllowed()) return;
  const int H = engine().screen().height;
  // The last quarter of the height is left out: for 480, a jump touch must have y below 360.
  const float below = static_cast<float>(H - H / 4);
  for (const Touch& t : engine().input().touches()) {
    if (t.phase == TouchPhase::Ended) {
      if (TouchJump || TouchJumpStay) ReleaseJumpTouch();
    } else if (t.phase == TouchPhase::Stationary && t.position.y < below) {
      TouchJump = true;
      TouchJumpStay = true;
    }
  }
}

void PlayerController::SwipeScheme() {
  CountDownReleaseTimer();
  if (!TouchesAllowed()) return;
  const int H = engine().screen().height;
  // Only the first touch counts. A finger that rests after a swipe changes nothing, so the walk
  // goes on until it lifts or swipes the other way.
  const Touch& t = engine().input().touches().front();
  if (t.phase == TouchPhase::Ended) {
    StopWalking();
    if (TouchJump || TouchJumpStay) ReleaseJumpTouch();
  } else if (t.phase == TouchPhase::Moved && t.position.y < static_cast<float>(H - H / 3)) {
    const float dx = t.deltaPosition.x;
    const float dy = t.deltaPosition.y;
    // The larger part of the movement decides: (5, 2) walks right, (1, 3) jumps, and a tie counts
    // as vertical.
    if (std::fabs(dx) > std::fabs(dy)) {
      if (dx > 3.0f) WalkRightIntent();
      if (dx < -3.0f) WalkLeftIntent();
    } else {
      if (dy > 2.0f) {
        TouchJump = true;
        TouchJumpStay = true;
      }
      if (dy < -3.0f) ReleaseJumpTouch();
    }
  }
}

// ---- Shared procedures of the controls ------------------------------------------------------

void PlayerController::CountDownReleaseTimer() {
  // Each scheme calls this before it looks at touches, so the count also runs with no finger down.
  if (touchJumpReleasedTimer < 1 || TouchJumpReleased)
    TouchJumpReleased = true;
  else
    touchJumpReleasedTimer -= 1;
}

void PlayerController::StopWalking() {
  if (TouchRight) {
    SetFlags(kRightFlags, false);
    TouchRight = false;
    Walking = false;
  }
  if (TouchLeft) {
    SetFlags(kLeftFlags, false);
    TouchLeft = false;
    Walking = false;
  }
}

void PlayerController::WalkRightIntent() {
  TouchLeft = false;
  TouchRight = true;
  Walking = true;
}

void PlayerController::WalkLeftIntent() {
  TouchLeft = true;
  TouchRight = false;
  Walking = true;
}

void PlayerController::CutTheRise() {
  if (!body()) return;
  // A falling speed is kept; only a rise is stopped.
  if (body()->velocity().y > 0.0f) body()->setVelocity({0.0f, 0.0f});
  body()->setGravityScale(gravityFall);
}

void PlayerController::ReleaseJumpTouch() {
  TouchJumpReleased = true;
  TouchJump = false;
  TouchJumpStay = false;
  IsFalling = true;
  AllowJump = false;
  CutTheRise();
}

void PlayerController::BeginJump() {
  GroundedJumpTimer = 10;
  const float now = engine().time();
  if (now - LastTimePressed <= 0.1f) return;
  // With IsFalling still true, GroundTest would run during the take-off and could clear AllowJump,
  // and HoverAtTop would not hold at the top.
  IsFalling = false;
  LastTimePressed = now;
  AllowJump = true;
}

void PlayerController::SetFlags(const char* const (&flags)[3], bool value) {
  if (Animator* a = animator())
    for (const char* flag : flags) a->SetBool(flag, value);
}

// ---- Physics step motions -------------------------------------------------------------------

void PlayerController::PushStep() {
  if (Statics.CurrentRoom == "000") Statics.swipedup = true;
  Statics.IsGrounded = false;
  Statics.stopMovement = false;
  SetFlags(kJumpFlags, true);
  if (Statics.Sound && !JumpSoundPlayed) {
    JumpSoundPlayed = true;
    if (AudioSource* jump = gameObject().getComponentInChildren<AudioSource>()) jump->Play();
  }
  // Counts physics steps, not frames. With 36 loaded, 36 steps lift and the next one reports the
  // top, after which further steps no longer touch the gravity.
  if (jumptimer < 1) {
    reachedtop = true;
  } else {
    jumptimer -= 1;
    if (!reachedtop && body()) body()->setGravityScale(gravityJump);
  }
}

void PlayerController::StepRight() {
  // Moves the parent directly and sets no velocity, so a jump or fall under way keeps its own. At
  // speed 3 a step of 0.02 s moves 0.06.
  if (GameObject* parent = parentObject()) parent->setPosition(parent->position() + Vec3{speed * Engine::fixedDeltaTime(), 0.0f, 0.0f});
  if (Statics.CurrentRoom == "000") Statics.swipedright = true;
}

void PlayerController::StepLeft() {
  if (GameObject* parent = parentObject()) parent->setPosition(parent->position() - Vec3{speed * Engine::fixedDeltaTime(), 0.0f, 0.0f});
  if (Statics.CurrentRoom == "000") Statics.swipedleft = true;
}

void PlayerController::PlaySound() {
  if (!Statics.stopMovement) PlayOnce(SourceOnSelfOrParents(), Played);
}

AudioSource* PlayerController::SourceOnSelfOrParents() const { return gameObject().getComponentInParent<AudioSource>(); }

}  // namespace orv
