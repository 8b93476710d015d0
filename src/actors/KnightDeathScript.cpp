/*
 * Marks a knight as dying on contact with a deadly tag, then counts down to its removal. The
 * trigger handler only sets IsDying on the shared KnightMainScript; FixedUpdate and the knight's
 * other behaviours act on that flag.
 */
#include "actors/KnightDeathScript.h"

#include "actors/KnightMainScript.h"
#include "content/BehaviourRegistry.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/scene/Scene.h"
#include "state/Sounds.h"
#include "state/Statics.h"

namespace orv {

void KnightDeathScript::describe(BehaviourDescription<KnightDeathScript>& d) {
  d.name("KnightDeathScript").check(&KnightDeathScript::CheckContent);
}

std::vector<std::string> KnightDeathScript::CheckContent(const KnightDeathScript& self) {
  std::vector<std::string> problems;
  if (!self.gameObject().getComponentInParent<KnightMainScript>())
    problems.push_back("a knight's death trigger needs a KnightMainScript on its object or above: the knight that dies");
  const BoxCollider2D* trigger = self.gameObject().getComponent<BoxCollider2D>();
  if (!trigger || !trigger->isTrigger())
    problems.push_back("a knight's death trigger needs a trigger collider on its own object: it meets rocks and water there");
  return problems;
}

void KnightDeathScript::Start() {
  MainScript = refOf(gameObject().getComponentInParent<KnightMainScript>());
  source = refOf(gameObject().getComponent<AudioSource>());
}

void KnightDeathScript::OnTriggerStay2D(BoxCollider2D& other) {
  const std::string& tag = other.gameObject().tag();
  if (!MainScript) return;
  if (tag == "Rock" || tag == "ElevatorEdge" || tag == "Water" || tag == "KillArea") MainScript->IsDying = true;
}

void KnightDeathScript::FixedUpdate() {
  if (Statics.stopMovement || !MainScript || !MainScript->IsDying) return;
  PlayOnce(source.get(), Played);
  MainScript->speed = 0.0f;
  // Steps skipped while movement is stopped do not count. From 120 the value reaches 0 on the
  // 120th step, after KnightMovementScript's 60-step score countdown.
  DyingCounter -= 1;
  if (DyingCounter != 0) return;
  // The root is destroyed rather than this object, so the whole knight goes; its name is recorded
  // first, joined directly to the scene's name.
  GameObject& root = MainScript->gameObject();
  // Recorded in every room, the first one too, so that the knight stays away on later visits.
  Statics.DeletedObjectsNames->push_back(scene().name() + root.name());
  scene().destroy(root);
}

}  // namespace orv
