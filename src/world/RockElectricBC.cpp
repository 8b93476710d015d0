/*
 * Does two separate jobs for the rock above it. The trigger callbacks freeze and release the
 * rock's height and tell its RockScript about treadmills. FixedUpdate, for an elevator box only,
 * compares the rock's x with prevx from an earlier step and shifts each elevator room by the
 * difference. It sets no limits on the heights; ElevatorRoomScript clamps them in its own Update.
 */
#include "world/RockElectricBC.h"

#include <cmath>

#include "content/BehaviourRegistry.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Scene.h"
#include "world/ElevatorRoomScript.h"
#include "world/RockScript.h"

namespace orv {

void RockElectricBC::describe(BehaviourDescription<RockElectricBC>& d) {
  d.name("RockElectricBC")
      .field("IsElevatorBox", &RockElectricBC::IsElevatorBox,
             "pushing the rock across its zone raises and lowers every elevator room")
      .field("EffectHightTop", &RockElectricBC::EffectHightTop, "the zone: the rock's height is below this")
      .field("EffectHightButtom", &RockElectricBC::EffectHightButtom, "the zone: the rock's height is above this")
      .field("EffectLeftPoint", &RockElectricBC::EffectLeftPoint, "the zone: the rock is right of this x")
      .field("EffectRightPoint", &RockElectricBC::EffectRightPoint, "the zone: the rock is left of this x")
      .check(&RockElectricBC::CheckContent);
}

std::vector<std::string> RockElectricBC::CheckContent(const RockElectricBC& b) {
  std::vector<std::string> problems;
  const GameObject* parent = b.gameObject().parent();
  if (!parent || !parent->getComponent<RockScript>())
    problems.push_back("a rock's bottom trigger must be a child of an object with RockScript");
  // The zone and the rooms matter only to an elevator box, so other rocks may leave the bounds at
  // 0.
  if (!b.IsElevatorBox) return problems;
  if (!(b.EffectLeftPoint < b.EffectRightPoint && b.EffectHightButtom < b.EffectHightTop))
    problems.push_back(
        "the elevator box's zone is empty: EffectLeftPoint must be left of EffectRightPoint and EffectHightButtom "
        "below EffectHightTop");
  if (!b.scene().findWithTag("ElevatorRoom"))
    problems.push_back("the elevator box drives the objects tagged \"ElevatorRoom\", and the room has none");
  return problems;
}

bool InsideZone(Vec3 rock, float top, float buttom, float left, float right) {
  return buttom < rock.y && rock.y < top && left < rock.x && rock.x < right;
}

Rigidbody2D* RockElectricBC::body() const {
  return heldBody.get(scene(), [this] { return gameObject().getComponentInParent<Rigidbody2D>(); });
}

Vec3 RockElectricBC::rockPosition() const {
  const Rigidbody2D* b = body();
  // Without a body the trigger's own position stands in for the rock's.
  return b ? b->gameObject().position() : gameObject().position();
}

void RockElectricBC::Start() {
  for (GameObject* room : scene().findAllWithTag("ElevatorRoom")) ElevatorRoom.push_back(room->ref());
  prevx = kNotMeasured;
  // RockScript is looked for on the direct parent only, while the body may be on an object further
  // up.
  if (GameObject* parent = gameObject().parent()) RockMainScript = refOf(parent->getComponent<RockScript>());
}

void RockElectricBC::OnTriggerStay2D(BoxCollider2D& other) {
  const GameObject& o = other.gameObject();
  if (o.compareTag("ElectricRockBC") || o.compareTag("KillArea")) {
    // This replaces the whole set of constraints, so one that is not named here is lifted while
    // the contact lasts.
    if (Rigidbody2D* b = body()) b->setConstraints(FreezePositionY | FreezeRotation);
  }
  if (o.compareTag("Treadmill") && RockMainScript) RockMainScript->isOnTreadmill = true;
}

void RockElectricBC::OnTriggerExit2D(BoxCollider2D& other) {
  const GameObject& o = other.gameObject();
  if (o.compareTag("ElectricRockBC") || o.compareTag("KillArea")) {
    // Clears just the height bit; the rotation stays frozen after the rock has left.
    if (Rigidbody2D* b = body()) b->setConstraints(b->constraints() & ~FreezePositionY);
  }
  if (o.compareTag("Treadmill") && RockMainScript) RockMainScript->isOnTreadmill = false;
}

void RockElectricBC::FixedUpdate() {
  if (!IsElevatorBox) return;
  const Vec3 p = rockPosition();
  // Outside the zone prevx keeps its value, so a rock that comes back is measured from the last x
  // seen inside.
  if (!InsideZone(p, EffectHightTop, EffectHightButtom, EffectLeftPoint, EffectRightPoint)) return;
  // The first step inside the zone only records the place, or the rooms would jump by the distance
  // from the marker value.
  if (prevx == kNotMeasured) prevx = p.x;
  if (p.x != prevx) {
    for (const Ref<GameObject>& room : ElevatorRoom) {
      if (!room) continue;
      const float x = rockPosition().x;
      const float d = std::fabs(x - prevx);
      const ElevatorRoomScript* script = room->getComponent<ElevatorRoomScript>();
      // A tagged room without the script counts as not inverse.
      const bool Inverse = script && script->Inverse;
      const bool movedRight = x > prevx;
      const Vec3 r = room->position();
      // A rock going right from 3.0 to 3.5 lowers a normal room by 0.5 and raises an inverse one
      // by 0.5; going left does the opposite.
      const float height = (movedRight != Inverse) ? r.y - d : r.y + d;
      room->setPosition({r.x, height, 0.0f});
    }
  }
  // Updated after the loop, so that every room is measured against the same earlier x.
  prevx = rockPosition().x;
}

}  // namespace orv
