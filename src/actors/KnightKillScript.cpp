#include "actors/KnightKillScript.h"

#include "actors/KnightMainScript.h"
#include "content/BehaviourRegistry.h"

namespace orv {

void KnightKillScript::describe(BehaviourDescription<KnightKillScript>& d) { d.name("KnightKillScript"); }

void KnightKillScript::Start() {
  MainScript = refOf(gameObject().getComponentInParent<KnightMainScript>());
  if (MainScript) MainScript->KnightColor = gameObject().tag();
}

}  // namespace orv
