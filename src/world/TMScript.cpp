/*
 * Asks in every frame for the treadmill's sound to run or to stop, depending on whether the world
 * is frozen. The request is repeated rather than made on a change, through the source reference
 * taken in Start, so no earlier state has to be remembered.
 */
#include "world/TMScript.h"

#include "content/BehaviourRegistry.h"
#include "platform/physics/BoxCollider2D.h"
#include "state/Sounds.h"
#include "state/Statics.h"

namespace orv {

void TMScript::describe(BehaviourDescription<TMScript>& d) { d.name("TMScript").check(&TMScript::CheckContent); }

std::vector<std::string> TMScript::CheckContent(const TMScript& treadmill) {
  std::vector<std::string> problems;
  const GameObject& self = treadmill.gameObject();
  if (!self.getComponent<AudioSource>())
    problems.push_back("a treadmill needs an audio source on its own object: its running sound");
  // One tagged collider is enough, and others may carry different tags. With no collider at all
  // this stays false and the problem is reported.
  bool tagged = false;
  for (const BoxCollider2D* c : self.getComponentsInChildren<BoxCollider2D>())
    tagged = tagged || c->gameObject().compareTag("Treadmill");
  if (!tagged)
    problems.push_back("no collider of the treadmill carries the tag \"Treadmill\": rocks on it would not know it");
  for (std::string& problem : RestartedSoundProblems(self.getComponent<AudioSource>()))
    problems.push_back(std::move(problem));
  return problems;
}

void TMScript::Start() { source = refOf(gameObject().getComponent<AudioSource>()); }

void TMScript::Update() {
  if (Statics.stopMovement) {
    StopIfSoundOn(source.get());
  } else {
    StartIfSoundOn(source.get());
  }
}

}  // namespace orv
