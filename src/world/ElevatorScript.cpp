/*
 * Moves a platform in single steps with idle physics steps between them. FixedUpdate chooses by
 * the pause flag: Move sets it after each step, and IdleStep counts ptime down and clears it. A
 * movement step plays the sound, moves the platform and then resizes the collider and its picture.
 * The direction turns only in Move, when a limit is reached.
 */
#include "world/ElevatorScript.h"

#include <vector>

#include "content/BehaviourRegistry.h"
#include "platform/media/AudioSource.h"
#include "platform/media/SpriteRenderer.h"
#include "platform/physics/BoxCollider2D.h"
#include "state/Sounds.h"
#include "state/Statics.h"

namespace orv {

void ElevatorScript::describe(BehaviourDescription<ElevatorScript>& d) {
  d.name("ElevatorScript")
      .field("IsSpring", &ElevatorScript::IsSpring, "a spring: its own collider stretches, not a column's")
      .field("goingUp", &ElevatorScript::goingUp, "it sets off upwards (else downwards)")
      .field("pausetime", &ElevatorScript::pausetime, "idle physics steps between two moves: pausetime / 4 + 1")
      .field("top", &ElevatorScript::top, "the highest height it travels to")
      .field("buttom", &ElevatorScript::buttom, "the lowest height it travels to")
      .field("speed", &ElevatorScript::speed, "each move goes 2 x speed units")
      .check(&ElevatorScript::CheckContent);
}

std::vector<std::string> ElevatorScript::CheckContent(const ElevatorScript& e) {
  std::vector<std::string> problems;
  // Uses the same lookup as the running elevator, so what passes here is the collider that Resize
  // will change.
  if (!e.ResizedCollider())
    problems.push_back(e.IsSpring ? "a spring needs a BoxCollider2D of its own"
                                  : "an elevator needs two box colliders (the platform, then the column under it)");
  if (!(e.speed > 0.0f)) problems.push_back("speed must be above 0, or it never moves");
  if (!(e.buttom < e.top)) problems.push_back("top must be above buttom");
  return problems;
}

BoxCollider2D* ElevatorScript::ResizedCollider() const {
  if (IsSpring) return gameObject().getComponent<BoxCollider2D>();
  return gameObject().getComponentInChildren<BoxCollider2D>(1);
}

ElevatorScript::Column ElevatorScript::column() const {
  return heldColumn.get(scene(), [this] {
    BoxCollider2D* c = ResizedCollider();
    // The picture is sought on the collider's own object, which may be a child of the platform.
    // Without one only the collider is resized.
    return Column{c, c ? c->gameObject().getComponent<SpriteRenderer>() : nullptr};
  });
}

AudioSource* ElevatorScript::source() const {
  return heldSource.get(scene(), [this] {
    AudioSource* s = gameObject().getComponent<AudioSource>();
    // Only the first child is tried, and only if the platform has no sound of its own.
    if (!s && !gameObject().children().empty()) s = gameObject().children().front()->getComponent<AudioSource>();
    return s;
  });
}

// Integer division: a pausetime of 10 gives 2, which makes three idle steps, two that count down
// and one that ends the pause. Even 0 leaves one idle step.
void ElevatorScript::Start() { ptime = pausetime / 4; }

void ElevatorScript::FixedUpdate() {
  // Returns before any counter changes, so a stopped elevator later goes on with the same pause or
  // move.
  if (Statics.stopMovement) return;
  if (pause) {
    IdleStep();
  } else {
    MovementStep();
  }
}

void ElevatorScript::IdleStep() {
  if (ptime > 0) {
    ptime -= 1;
  } else {
    ptime = pausetime / 4;
    pause = false;
  }
}

void ElevatorScript::MovementStep() {
  Sound();
  Move();
  Resize();
}

void ElevatorScript::Sound() const { PlayIfSoundOn(source()); }

void ElevatorScript::Move() {
  const Vec3 p = gameObject().position();
  const Vec3 step = move * speed;
  if (goingUp) {
    const Vec3 next = p + step;
    gameObject().setPosition(next);
    pause = true;
    // A step that passes the limit is cut back to it: from 4.5 with a step of 1 and top at 5, the
    // platform would reach 5.5, is set to 5 and turns.
    if (next.y >= top) {
      gameObject().setPosition({next.x, top, 0.0f});
      goingUp = false;
    }
  } else {
    const Vec3 next = p - step;
    gameObject().setPosition(next);
    pause = true;
    if (next.y <= buttom) {
      gameObject().setPosition({next.x, buttom, 0.0f});
      goingUp = true;
    }
  }
}

void ElevatorScript::Resize() const {
  const auto [c, picture] = column();
  if (!c) return;
  const float d = move.y * speed;
  const Vec2 size = c->size();
  const Vec2 offset = c->offset();
  const float grow = goingUp ? d : -d;
  // The centre shifts by half the growth, so the upper edge keeps its place relative to the
  // object. With size 4, offset -2 and a growth of 1, the result is size 5, offset -2.5: the upper
  // edge stays at 0 and the lower goes from -4 to -5.
  c->setBox({size.x, size.y + grow}, {offset.x, offset.y - grow / 2.0f});
  // The column's picture is drawn over its collider, so it stretches with it.
  if (picture) {
    picture->setSize(c->size());
    picture->setOffset(c->offset());
  }
}

}  // namespace orv
