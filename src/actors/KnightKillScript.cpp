/*
 * Passes the tag of the kill collider to the knight's main behaviour as its kind. The content
 * check covers what this relies on: a main behaviour above, one of two tags and a box collider.
 */
#include "actors/KnightKillScript.h"

#include "actors/KnightMainScript.h"
#include "content/BehaviourRegistry.h"
#include "platform/physics/BoxCollider2D.h"

namespace orv {

void KnightKillScript::describe(BehaviourDescription<KnightKillScript>& d) {
  d.name("KnightKillScript").check(&KnightKillScript::CheckContent);
}

std::vector<std::string> KnightKillScript::CheckContent(const KnightKillScript& self) {
  std::vector<std::string> problems;
  const GameObject& o = self.gameObject();
  if (!o.getComponentInParent<KnightMainScript>())
    problems.push_back("a knight's kill collider needs a KnightMainScript on its object or above: the knight it belongs to");
  if (!o.compareTag("Knight") && !o.compareTag("KnightRed"))
    problems.push_back("a knight's kill collider must carry the tag \"Knight\" or \"KnightRed\" to kill the prince (it has \"" +
                       o.tag() + "\")");
  if (!o.getComponent<BoxCollider2D>()) problems.push_back("a knight's kill collider needs a box collider on its own object");
  return problems;
}

void KnightKillScript::Start() {
  MainScript = refOf(gameObject().getComponentInParent<KnightMainScript>());
  // This replaces whatever KnightColor held before. KnightMovementScript compares it on its
  // walking steps, so the tag "KnightRed" here is what lets a knight pass hidden walls on its way
  // down.
  if (MainScript) MainScript->KnightColor = gameObject().tag();
}

}  // namespace orv
