/*
 * Holds the state a knight's behaviours share (speed, IsDying, KnightColor) and runs its walking
 * sound. Update chooses one of three states per frame: dying, walking or frozen. Other behaviours
 * write the fields, and this one reacts to IsDying by shutting the body and colliders down.
 */
#include "actors/KnightMainScript.h"

#include "content/BehaviourRegistry.h"
#include "platform/physics/BoxCollider2D.h"
#include "state/Sounds.h"
#include "state/Statics.h"

namespace orv {

void KnightMainScript::describe(BehaviourDescription<KnightMainScript>& d) {
  d.name("KnightMainScript")
      .field("speed", &KnightMainScript::speed, "how fast the knight walks: 2 is 0.018 units per physics step")
      .field("IsDying", &KnightMainScript::IsDying, "the knight is dying (set by what kills it)")
      .field("KnightColor", &KnightMainScript::KnightColor,
             "the kind of knight, \"Knight\" or \"KnightRed\"; taken from the kill collider's tag on start")
      .check(&KnightMainScript::CheckContent);
}

std::vector<std::string> KnightMainScript::CheckContent(const KnightMainScript& self) {
  std::vector<std::string> problems;
  if (!self.gameObject().getComponent<Rigidbody2D>())
    problems.push_back("a knight needs a rigid body on its root: it carries the knight's parts and stands him on floors");
  for (std::string& problem : RestartedSoundProblems(self.gameObject().getComponent<AudioSource>()))
    problems.push_back(std::move(problem));
  return problems;
}


void KnightMainScript::Start() {
  source = refOf(gameObject().getComponent<AudioSource>());
  body = refOf(gameObject().getComponent<Rigidbody2D>());
}

void KnightMainScript::Update() {
  // Dying is tested before the freeze, so a dying knight's colliders are switched off even while
  // movement is stopped.
  if (IsDying)
    Dying();
  else if (!Statics.stopMovement)
    Walking();
  else
    Frozen();
}

void KnightMainScript::Dying() {
  if (Statics.Sound && source && source->isPlaying()) source->Stop();
  // The shutdown below is needed once, while Dying runs on each frame until the root is destroyed.
  if (BoxCollidersRemoved) return;
  BoxCollidersRemoved = true;
  // With its colliders off nothing would hold the knight up, so gravity goes to zero; the velocity
  // is cleared too, since what it already had would carry it on.
  if (body) {
    body->setGravityScale(0.0f);
    body->setVelocity({0.0f, 0.0f});
  }
  for (BoxCollider2D* collider : gameObject().getComponentsInChildren<BoxCollider2D>()) collider->setEnabled(false);
}

void KnightMainScript::Walking() {
  // Sound can be turned off in mid-walk, so a sound already playing has to be stopped here.
  if (!Statics.Sound) {
    if (source) source->Stop();
    return;
  }
  StartIfSoundOn(source.get());
}

void KnightMainScript::Frozen() {
  if (Statics.Sound && source && source->isPlaying()) source->Stop();
}

}  // namespace orv
