/*
 * Moves the knight's root sideways by a fixed step, turns it on front contacts and plays out its
 * death. FixedUpdate walks or runs the death countdown depending on the shared IsDying flag. Walk
 * also sets GetDown, which OnTriggerEnter2D reads to decide whether a hidden wall turns the
 * knight.
 */
#include "actors/KnightMovementScript.h"

#include "actors/KnightMainScript.h"
#include "content/BehaviourRegistry.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/scene/Scene.h"
#include "state/Statics.h"

namespace orv {

void KnightMovementScript::describe(BehaviourDescription<KnightMovementScript>& d) {
  d.name("KnightMovementScript")
      .field("walkRight", &KnightMovementScript::walkRight, "the knight starts walking to the right (false: to the left)")
      .needsObject("Player", "the prince, whom a red knight comes down to")
      .check(&KnightMovementScript::CheckContent);
}

std::vector<std::string> KnightMovementScript::CheckContent(const KnightMovementScript& self) {
  std::vector<std::string> problems;
  if (!self.gameObject().getComponentInParent<KnightMainScript>())
    problems.push_back("a knight's walker needs a KnightMainScript on its object or above: that is what it moves");
  const BoxCollider2D* front = self.gameObject().getComponent<BoxCollider2D>();
  if (!front || !front->isTrigger())
    problems.push_back("a knight's walker needs a trigger collider on its own object: its front, where it turns");
  return problems;
}


void KnightMovementScript::Start() {
  ani = refOf(gameObject().getComponent<Animator>());
  // This must follow the line that sets ani, or the first walking flags would be skipped.
  updatedirection();
  if (GameObject* player = scene().find("Player")) Player = player->ref();
  MainScript = refOf(gameObject().getComponentInParent<KnightMainScript>());
}

void KnightMovementScript::FixedUpdate() {
  if (Statics.stopMovement || !MainScript) return;
  if (!MainScript->IsDying)
    Walk();
  else
    DyingStep();
}

void KnightMovementScript::Walk() {
  GameObject& root = MainScript->gameObject();
  const Vec3 at = root.position();
  // The 0.2 margin keeps a red knight at about the prince's height from counting as above him:
  // with the prince at y 1.0, a knight at 1.3 gets down and one at 1.1 does not.
  GetDown = MainScript->KnightColor == "KnightRed" && Player && at.y > Player->position().y + 0.2f;
  // At the default speed of 2 the step is 0.009 * 2 = 0.018 units; a speed of 0 leaves the knight
  // in place.
  const Vec3 step = move * MainScript->speed;
  root.setPosition(walkRight ? at + step : at - step);
}

void KnightMovementScript::DyingStep() {
  if (ani) {
    ani->SetBool("WalkRight", false);
    ani->SetBool("WalkLeft", false);
    ani->SetBool("Death", true);
  }
  ShowScoreCounter -= 1;
  // The counter runs on below zero, so the test for exactly 0 pays the 100 points once, on the
  // 60th step.
  if (ShowScoreCounter != 0) return;
  if (ani) ani->SetBool("ShowScore", true);
  Statics.Score += 100;
}

void KnightMovementScript::OnTriggerEnter2D(BoxCollider2D& other) {
  if (gameObject().compareTag("DontTouch")) return;
  const std::string& tag = other.gameObject().tag();
  if (tag == "DontTouch" || tag == "Knight" || tag == "KnightRed" || tag == "KnightDeath") return;
  // Ignoring the contact keeps the direction, so the knight walks on through the wall.
  if (tag == "HiddenWall" && GetDown) return;
  OnTriggerCode();
}

void KnightMovementScript::OnTriggerCode() {
  walkRight = !walkRight;
  updatedirection();
}

void KnightMovementScript::updatedirection() {
  // The front sits at x 0.09 when walking right and -0.15 when walking left; its height is kept.
  if (auto* front = gameObject().getComponent<BoxCollider2D>()) front->setOffset({walkRight ? 0.09f : -0.15f, front->offset().y});
  if (ani) {
    ani->SetBool("WalkRight", walkRight);
    ani->SetBool("WalkLeft", !walkRight);
  }
}

}  // namespace orv
