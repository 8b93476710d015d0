/*
 * Runs a barrier's cycle off one timer. Start gathers the animators and colliders and switches the
 * first animator off; Update stands idle until something outside this code enables it, then
 * compares the timer with the fixed times and calls SwitchOn, Shock or SwitchOff. AnimationOn
 * keeps the timer running while the barrier itself has its animators off. ShockEnabled and
 * TurnedOn make the hum and the closing snap start a single time in a cycle, although their
 * windows span many frames.
 */
#include "world/ElectricScript.h"

#include <cmath>

#include "content/BehaviourRegistry.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "state/Sounds.h"

namespace orv {

namespace {
constexpr float kShockFrom = 0.2f;
constexpr float kShockUntil = 0.5f;
constexpr float kSwitchOffAfter = 6.0f;
constexpr float kSwitchOffBelowPhase = 0.4f;
constexpr float kCycle = 9.0f;
}  // namespace

void ElectricScript::describe(BehaviourDescription<ElectricScript>& d) {
  d.name("ElectricScript").check(&ElectricScript::CheckContent);
}

std::vector<std::string> ElectricScript::CheckContent(const ElectricScript& barrier) {
  std::vector<std::string> problems;
  const GameObject& self = barrier.gameObject();
  if (!self.getComponentInChildren<Animator>())
    problems.push_back(
        "a barrier needs an animator (on it or a child): its cycle starts when its animator is first enabled");
  bool floor = false;
  bool shock = false;
  for (const BoxCollider2D* c : self.getComponentsInChildren<BoxCollider2D>()) {
    const GameObject& o = c->gameObject();
    // A collider is judged by the tag of the object it sits on, so one on a child needs the tag on
    // that child, not on the barrier.
    if (o.compareTag(kFloorTag)) {
      floor = true;
    } else if (o.compareTag("Elec")) {
      shock = true;
      if (c->enabled())
        problems.push_back(
            "the shock collider \"" + o.name() +
            "\" is on before the barrier's first cycle, while the barrier stands dark: start it disabled");
    } else {
      problems.push_back(
          "the collider of \"" + o.name() + "\" (tag \"" + o.tag() +
          "\") is switched on and off with the shocks but kills nobody: tag it \"Elec\" (a shock) or \"" + kFloorTag +
          "\" (the floor)");
    }
  }
  if (!floor)
    problems.push_back(std::string("a barrier needs its floor, a collider tagged \"") + kFloorTag +
                       "\": without it rocks pushed onto the barrier fall into it");
  if (!shock)
    problems.push_back("a barrier needs a shock collider tagged \"Elec\": without one it never harms the prince");
  return problems;
}

void ElectricScript::Start() {
  ElecOnOff = engine().resources().clip("Sounds/electricity On Off");
  ElecOn = engine().resources().clip("Sounds/electricity sound");
  firstAnimator = refOf(gameObject().getComponentInChildren<Animator>());
  source = refOf(gameObject().getComponentInChildren<AudioSource>());
  // The first animator is in this list too, so SetAnimators switches it along with the others.
  for (Animator* a : gameObject().getComponentsInChildren<Animator>()) animators.push_back(refOf(a));
  for (BoxCollider2D* c : gameObject().getComponentsInChildren<BoxCollider2D>()) colliders.push_back(refOf(c));
  if (firstAnimator) firstAnimator->setEnabled(false);
}

void ElectricScript::Update() {
  if (firstAnimator && firstAnimator->enabled()) {
    // Nothing here clears this again. SwitchOff disables the first animator too, and without the
    // latch the timer would stop there and never reach the next cycle.
    AnimationOn = true;
  } else if (!AnimationOn) {
    return;
  }
  if (firstAnimator) {
    const float normalized = firstAnimator->normalizedTime();
    // The whole part counts finished loops and the rest is the phase: 3.25 gives 0.25, a quarter
    // into the fourth loop.
    playbackTime = normalized - std::floor(normalized);
  }
  const float t = Timer;
  // The exact comparison works because the timer starts at 0 and is set back to exactly 0, not
  // reduced by the cycle's length.
  if (t == 0.0f) SwitchOn();
  if (t > kShockFrom && t < kShockUntil && !ShockEnabled) Shock();
  // The phase can hold the switch-off back: at 6.1 s with phase 0.7 the barrier stays on, and it
  // goes off once the loop wraps round to, say, 0.05.
  if (t > kSwitchOffAfter && playbackTime < kSwitchOffBelowPhase) SwitchOff();
  Timer = t + engine().deltaTime();
  if (Timer > kCycle) Timer = 0.0f;
}

void ElectricScript::SwitchOn() {
  SetAnimators(true);
  if (source) source->setClip(ElecOnOff);
  // Arms the closing snap again for this cycle's SwitchOff.
  TurnedOn = false;
  StartWhileWorldMoves(source.get());
}

void ElectricScript::Shock() {
  // This takes in the floor colliders as well; SwitchOff passes over them.
  for (const auto& c : colliders)
    if (c) c->setEnabled(true);
  ShockEnabled = true;
  if (source) source->setClip(ElecOn);
  StartWhileWorldMoves(source.get());
}

// Runs in every frame of the switch-off window; the snap is started once per cycle.
void ElectricScript::SwitchOff() {
  SetAnimators(false);
  for (const auto& c : colliders)
    if (c && !c->gameObject().compareTag(kFloorTag)) c->setEnabled(false);
  if (!TurnedOn) {
    TurnedOn = true;
    if (source) source->setClip(ElecOnOff);
    StartWhileWorldMoves(source.get());
  }
  // Allows the next cycle's shock. It cannot bring one back in this cycle, as the timer is already
  // past the shock window.
  ShockEnabled = false;
}

void ElectricScript::SetAnimators(bool enabled) {
  for (const auto& a : animators)
    if (a) a->setEnabled(enabled);
}

}  // namespace orv
