/*
 * Each physics step sets the rock's gravity, decides from its vertical velocity whether it is
 * falling, then drives the slide and fall sounds. The order in FixedUpdate matters: both sound
 * steps read IsFalling, which Falling has just brought up to date. One audio source serves both
 * sounds, so each sound step compares the current clip before stopping it. A rock without a body
 * or a source skips the steps that need it.
 */
#include "world/RockScript.h"

#include "content/BehaviourRegistry.h"
#include "platform/media/AudioSource.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Engine.h"
#include "state/Sounds.h"
#include "state/Statics.h"

namespace orv {

void RockScript::describe(BehaviourDescription<RockScript>& d) {
  d.name("RockScript")
      .field("freezright", &RockScript::freezright, "blocked on the right by a rock or a bar (the game sets it)")
      .field("freezleft", &RockScript::freezleft, "blocked on the left by a rock or a bar (the game sets it)")
      .field("AllowMovingRight", &RockScript::AllowMovingRight, "the prince may push it right (the game sets it)")
      .field("AllowMovingLeft", &RockScript::AllowMovingLeft, "the prince may push it left (the game sets it)")
      .field("playerJumpFreez", &RockScript::playerJumpFreez, "held still by a prince in the air (the game sets it)")
      .field("isOnTreadmill", &RockScript::isOnTreadmill, "stands on a treadmill (the game sets it)")
      .field("IsFalling", &RockScript::IsFalling, "falling (the game sets it)")
      .check(&RockScript::CheckContent);
}

std::vector<std::string> RockScript::CheckContent(const RockScript& r) {
  std::vector<std::string> problems;
  if (!r.body()) problems.push_back("the rock has no Rigidbody2D on it or above it, so nothing moves it");
  if (!r.gameObject().getComponent<AudioSource>()) problems.push_back("the rock has no AudioSource for its slide and fall");
  return problems;
}

Rigidbody2D* RockScript::body() const {
  return heldBody.get(scene(), [this] { return gameObject().getComponentInParent<Rigidbody2D>(); });
}

AudioSource* RockScript::source() const {
  return heldSource.get(scene(), [this] { return gameObject().getComponent<AudioSource>(); });
}

void RockScript::SetFreezeFlags(int flags) const {
  if (Rigidbody2D* b = body()) b->setConstraints(flags);
}

// Starting from flags 5, clearing bit 1 leaves 4: the rock may slide, and its rotation stays
// frozen.
void RockScript::ClearFreezeBit(int bit) const {
  if (Rigidbody2D* b = body()) b->setConstraints(b->constraints() & ~bit);
}

void RockScript::Start() {
  // Seeds the comparison in SlideSound. Left at 0, a rock placed at any other x would count as
  // moved in its first step and start the slide sound.
  prevX = gameObject().position().x;
  Slid = engine().resources().clip("Sounds/RockMove");
  Fall = engine().resources().clip("Sounds/RockFall");
}

void RockScript::FixedUpdate() {
  Gravity();
  Falling();
  SlideSound();
  FallSound();
}

void RockScript::Gravity() const {
  // In a frozen world the scale stays as it was; otherwise it is written again every step, so a
  // value set elsewhere lasts only until then.
  if (Statics.stopMovement) return;
  if (Rigidbody2D* b = body()) b->setGravityScale(0.5f);
}

void RockScript::Falling() {
  const Rigidbody2D* b = body();
  if (!b) return;
  // Measured in double precision: a velocity of exactly -0.1f lies just below -0.1 and counts.
  if (static_cast<double>(b->velocity().y) < -0.1 && !IsFalling) IsFalling = true;
  // Only a vertical velocity of exactly zero ends a fall. A slow drop of -0.05 neither starts a
  // fall nor ends one under way.
  if (IsFalling && b->velocity().y == 0.0f) IsFalling = false;
}

void RockScript::SlideSound() {
  AudioSource* s = source();
  if (!s) return;
  const float x = gameObject().position().x;
  const bool p = s->isPlaying();
  if (x != prevX) {
    // A silent source may take the clip whatever the switch says: every later test of the clip
    // asks first whether the source is playing.
    if (!p) {
      s->setClip(Slid);
      PlayIfSoundOn(s);
    }
    prevX = x;
  } else if (p && !IsFalling && s->clip() == Slid) {
    // The clip test keeps a rock that is still in x from cutting off its own fall sound.
    StopIfSoundOn(s);
  }
}

void RockScript::FallSound() {
  AudioSource* s = source();
  if (!s) return;
  if (IsFalling) {
    if (!s->isPlaying() && !falledplayed) {
      s->setClip(Fall);
      PlayOnce(s, falledplayed);
    }
  } else {
    // Arms the fall sound again, so that the next fall can be heard.
    falledplayed = false;
    if (s->isPlaying() && s->clip() == Fall) s->Stop();
  }
}

}  // namespace orv
