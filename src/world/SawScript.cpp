/*
 * Moves a saw by a fixed offset in each physics step and reverses it when its trigger meets a
 * collider whose tag turns it. FixedUpdate reads moveRight and the trigger callback flips it, so a
 * turn shows in the next step that moves the saw. The content check applies the same tag rule as
 * the callback, which keeps what it accepts as a turning point in line with what turns the saw in
 * play.
 */
#include "world/SawScript.h"

#include <cmath>

#include "content/BehaviourRegistry.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Scene.h"
#include "state/Sounds.h"
#include "state/Statics.h"

namespace orv {

void SawScript::describe(BehaviourDescription<SawScript>& d) {
  d.name("SawScript")
      .field("speed", &SawScript::speed, "how fast it slides: 0.02 units per physics step times this")
      .field("moveRight", &SawScript::moveRight, "true: it starts moving to the right; false: to the left")
      .check(&SawScript::CheckContent);
}

void SawScript::Start() { source = refOf(gameObject().getComponent<AudioSource>()); }

void SawScript::FixedUpdate() {
  // The early return leaves position and direction untouched, so the saw carries on the same way
  // once the world moves again.
  if (Statics.stopMovement) {
    StopIfSoundOn(source.get());
    return;
  }
  // At the default speed of 3 the step is 0.02 * 3 = 0.06 units in x. The y and z parts of move
  // are zero, which keeps the saw in its row.
  const Vec3 step{move.x * speed, move.y * speed, move.z * speed};
  gameObject().setPosition(moveRight ? gameObject().position() + step : gameObject().position() - step);
  StartIfSoundOn(source.get());
}

namespace {

// Box2D counts boxes closer than about this as touching.
constexpr float kTouching = 0.02f;

// The walk up the parents begins with the object itself, so the root counts as within itself. The
// check needs this to leave out the saw's own colliders.
bool isWithin(const GameObject& object, const GameObject& root) {
  for (const GameObject* o = &object; o; o = o->parent())
    if (o == &root) return true;
  return false;
}

}  // namespace

std::vector<std::string> SawScript::CheckContent(const SawScript& saw) {
  std::vector<std::string> problems;
  const GameObject& self = saw.gameObject();
  const BoxCollider2D* own = self.getComponent<BoxCollider2D>();
  if (!own || !own->isTrigger())
    problems.push_back("a saw needs a trigger collider on its own object: that is where it meets what turns it");
  if (!self.getComponentInParent<Rigidbody2D>())
    problems.push_back(
        "a saw needs a rigid body (kinematic): walls have none, and two colliders without one never meet");
  for (std::string& problem : RestartedSoundProblems(self.getComponent<AudioSource>()))
    problems.push_back(std::move(problem));
  // The search below measures from the saw's own collider, so without one only the problems found
  // so far can be reported.
  if (!own) return problems;
  const Vec2 centre = own->worldCenter();
  const Vec2 half = own->worldHalfExtents();
  bool left = false;
  bool right = false;
  for (const auto& object : self.scene().objects()) {
    if (!object->activeInHierarchy() || isWithin(*object, self) || !TurnsAt(object->tag())) continue;
    for (const auto& component : object->components()) {
      const auto* other = dynamic_cast<const BoxCollider2D*>(component.get());
      if (!other || !other->enabled()) continue;
      const Vec2 c = other->worldCenter();
      const Vec2 h = other->worldHalfExtents();
      // With half heights of 0.5 each the limit is 1.02: centres 1.1 apart in y are out of the
      // row, centres 1.01 apart are in it.
      if (std::fabs(c.y - centre.y) >= h.y + half.y + kTouching) continue;  // not in the saw's row
      // The row test has passed, so being this close in x as well means contact at the start. Such
      // a collider counts for neither side, and the missing side may be reported too.
      if (std::fabs(c.x - centre.x) < h.x + half.x + kTouching) {
        problems.push_back("the saw starts touching \"" + object->name() +
                           "\": it would turn once at the start and never at that collider again "
                           "(keep its collider clear of floors and walls)");
      } else {
        (c.x < centre.x ? left : right) = true;
      }
    }
  }
  if (!left)
    problems.push_back(
        "nothing turns the saw on its left (a wall, a block or a hidden wall in its row): it would slide out of the "
        "room");
  if (!right)
    problems.push_back(
        "nothing turns the saw on its right (a wall, a block or a hidden wall in its row): it would slide out of the "
        "room");
  return problems;
}

bool SawScript::TurnsAt(const std::string& tag) {
  // Case matters in these comparisons: a tag "rock" would turn the saw.
  return tag != "Player" && tag != "PlayerDeatBox" && !tag.starts_with("Rock");
}

void SawScript::OnTriggerEnter2D(BoxCollider2D& other) {
  if (TurnsAt(other.gameObject().tag())) OnTriggerCode();
}

// This is a toggle, not a set direction, so two calls cancel out.
void SawScript::OnTriggerCode() { moveRight = !moveRight; }

}  // namespace orv
