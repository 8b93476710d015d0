/*
 * Decides on each physics step whether a rock may slide sideways, from what touches one of its
 * sides. OnTriggerStay2D freezes the rock against a neighbour or bar, or frees it for a push by
 * the prince, and OnTriggerExit2D takes these back. Both sides write to the RockScript of their
 * parent, so its freeze and permission flags carry what one side found over to the other.
 */
#include "world/BoxRLColliderScript.h"

#include "content/BehaviourRegistry.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "state/Statics.h"
#include "world/RockScript.h"

namespace orv {

void BoxRLColliderScript::describe(BehaviourDescription<BoxRLColliderScript>& d) {
  d.name("BoxRLColliderScript")
      .field("IsRightCollider", &BoxRLColliderScript::IsRightCollider,
             "true on the rock's right side trigger, false on its left one")
      .field("prevposition", &BoxRLColliderScript::prevposition,
             "where the rock was before a prince in the air touched this side (the game sets it)")
      .check(&BoxRLColliderScript::CheckContent);
}

std::vector<std::string> BoxRLColliderScript::CheckContent(const BoxRLColliderScript& s) {
  std::vector<std::string> problems;
  const GameObject* parent = s.gameObject().parent();
  if (!parent || !parent->getComponent<RockScript>())
    problems.push_back("a rock's side trigger must be a child of an object with RockScript");
  // The tag and IsRightCollider must agree: a neighbouring rock judges this side by its tag, while
  // this side's own code goes by the field.
  if (s.gameObject().compareTag("RockLeftCollider") && s.IsRightCollider)
    problems.push_back("the left side (tag RockLeftCollider) needs IsRightCollider false");
  if (s.gameObject().compareTag("RockRightCollider") && !s.IsRightCollider)
    problems.push_back("the right side (tag RockRightCollider) needs IsRightCollider true");
  return problems;
}

GameObject* BoxRLColliderScript::rock() const { return gameObject().parent(); }

void BoxRLColliderScript::Start() {
  if (GameObject* parent = rock()) RockMainScript = refOf(parent->getComponent<RockScript>());
}

void BoxRLColliderScript::FixedUpdate() {
  // The position is recorded until a touch in the air sets the flag, then stays as it was so that
  // OnTriggerStay2D can put the rock back there.
  if (!touchedwhileflying && rock()) prevposition = rock()->position();
  if (Statics.IsGrounded) touchedwhileflying = false;
}

void BoxRLColliderScript::OnTriggerEnter2D(BoxCollider2D& other) {
  if (other.gameObject().compareTag("Player") && !Statics.IsGrounded && !touchedwhileflying)
    touchedwhileflying = true;
}

// Needs RockMainScript set, which OnTriggerStay2D tests first. A contact on the right freezes the
// rock only while AllowMovingLeft is false: a rock being pushed left is moving away from that
// obstacle and must not be held.
void BoxRLColliderScript::Blocking(const GameObject& other) const {
  RockScript& r = *RockMainScript;
  const bool bar = other.compareTag("ElevatorBar");
  if (IsRightCollider) {
    if ((other.compareTag("RockLeftCollider") || bar) && !r.AllowMovingLeft) {
      r.SetFreezeFlags(FreezePositionX | FreezeRotation);
      r.freezright = true;
    }
  } else if ((other.compareTag("RockRightCollider") || bar) && !r.AllowMovingRight) {
    r.SetFreezeFlags(FreezePositionX | FreezeRotation);
    r.freezleft = true;
  }
}

void BoxRLColliderScript::PushPermission(const GameObject& other) const {
  if (!other.compareTag("Player")) return;
  RockScript& r = *RockMainScript;
  // A push on the right side moves the rock left, so it is refused when the left side is blocked
  // (freezleft), not the right.
  if (IsRightCollider) {
    if (!r.freezleft && !r.IsFalling) {
      r.AllowMovingLeft = true;
      r.ClearFreezeBit(FreezePositionX);
    }
  } else if (!r.freezright && !r.IsFalling) {
    r.AllowMovingRight = true;
    r.ClearFreezeBit(FreezePositionX);
  }
}

void BoxRLColliderScript::OnTriggerStay2D(BoxCollider2D& other) {
  if (!RockMainScript) return;
  RockScript& r = *RockMainScript;
  const GameObject& o = other.gameObject();
  Blocking(o);
  PushPermission(o);
  if (!o.compareTag("Player")) return;
  if (r.IsFalling) r.SetFreezeFlags(FreezePositionX | FreezeRotation);
  if (Statics.IsGrounded || r.isOnTreadmill) {
    if (!r.freezleft && !r.freezright && !r.IsFalling) r.ClearFreezeBit(FreezePositionX);
    return;
  }
  // The prince is in the air: the rock holds still, and goes back to where it stood before his
  // touch if he came at it flying, so a jump against a rock never shoves it.
  const Rigidbody2D* body = r.body();
  // A vertical freeze already in force is read first and passed on with the others, so that it is
  // kept.
  const bool verticalFrozen = body && (body->constraints() & FreezePositionY) != 0;
  r.SetFreezeFlags(verticalFrozen ? FreezePositionX | FreezePositionY | FreezeRotation
                                  : FreezePositionX | FreezeRotation);
  if (touchedwhileflying && rock()) rock()->setPosition(prevposition);
  r.playerJumpFreez = true;
}

void BoxRLColliderScript::OnTriggerExit2D(BoxCollider2D& other) {
  if (!RockMainScript) return;
  RockScript& r = *RockMainScript;
  const GameObject& o = other.gameObject();
  if (o.compareTag("RockRightCollider") || o.compareTag("ElevatorBar")) r.freezleft = false;
  if (o.compareTag("RockLeftCollider") || o.compareTag("ElevatorBar")) r.freezright = false;
  if (o.compareTag("Player")) {
    r.AllowMovingRight = false;
    r.AllowMovingLeft = false;
    r.playerJumpFreez = false;
    touchedwhileflying = false;
  }
  // Sideways movement is freed only when no reason to hold is left: with the prince gone but a
  // neighbour still on the right, freezright keeps the rock frozen.
  if (!r.freezright && !r.freezleft && !r.playerJumpFreez && !r.IsFalling) r.ClearFreezeBit(FreezePositionX);
}

}  // namespace orv
