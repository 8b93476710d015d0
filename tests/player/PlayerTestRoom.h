#pragma once
// The room the prince's tests run in, built from the shipped prefabs: a floor, a one-tile step, a
// ledge down to a lower floor, a water area and a rock, with the room's standard objects (the
// heads-up display holds the objects the prince looks up).
//
//   floor:  x -9..2 with its top at y -4     step:  x -1..2, top at y -3
//   lower:  x 2..9 with its top at y -6      water: x 5..9, y -6..-2 (the Water prefab)
//   rock:   the Rock prefab at x -3, resting on the floor
//   torch:  an animated object that is neither the prince nor a rock, at (0, 2)
//   the prince (the Player prefab) starts at (-7, -3.4), standing on the floor: his feet are 0.6
//   below his position

#include <memory>

#include "platform/media/Animator.h"
#include "platform/media/AudioSource.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/media/SpriteRenderer.h"
#include "platform/media/TextLabel.h"
#include "platform/scene/Engine.h"
#include "player/PlayerController.h"
#include "state/Statics.h"
#include "support/SceneHarness.h"
#include "support/TestRoom.h"

namespace orv {

/// Reads the prince's private state in tests.
class PlayerControllerProbe {
 public:
  explicit PlayerControllerProbe(PlayerController& p) : p_(&p) {}
  PlayerController& p() { return *p_; }
  void freezeLoop(bool frozen) { p_->FreezeLoop(frozen); }
  int& jumptimer() { return p_->jumptimer; }
  int& jumptimerreset() { return p_->jumptimerreset; }
  int& toptimer() { return p_->toptimer; }
  int& GroundedJumpTimer() { return p_->GroundedJumpTimer; }
  int& IsGroundedTimer() { return p_->IsGroundedTimer; }
  bool& StartIsGroundedTimer() { return p_->StartIsGroundedTimer; }
  bool& reachedtop() { return p_->reachedtop; }
  bool& IsFalling() { return p_->IsFalling; }
  bool& Grounded() { return p_->Grounded; }
  bool& TouchLeft() { return p_->TouchLeft; }
  bool& TouchRight() { return p_->TouchRight; }
  bool& TouchJump() { return p_->TouchJump; }
  bool& TouchJumpStay() { return p_->TouchJumpStay; }
  bool& Walking() { return p_->Walking; }
  bool& isFallkingPlayed() { return p_->isFallkingPlayed; }
  bool& JumpSoundPlayed() { return p_->JumpSoundPlayed; }
  float& speed() { return p_->speed; }
  float& gravityJump() { return p_->gravityJump; }
  float& gravityFall() { return p_->gravityFall; }
  float& LastTimePressed() { return p_->LastTimePressed; }
  bool& animationEnabled() { return p_->animationEnabled; }

 private:
  PlayerController* p_;
};

namespace test {

/// Gives an object the prince's own animation, so that it animates as no prefab of the game does
/// yet (the rock stands in for an animated rock, the torch for animated scenery).
inline void animate(GameObject& object) {
  if (!object.getComponent<SpriteRenderer>()) object.addComponent<SpriteRenderer>();
  object.addComponent<Animator>(object.scene().engine().resources().animation("animations/Prince"));
}

inline TestRoom playground(std::string name = "Test") {
  TestRoom room(std::move(name));
  room.solid("Floor", -9, 2, -5, -4);
  room.solid("Step", -1, 2, -4, -3);
  room.solid("Lower", 2, 9, -7, -6);
  room.solid("LeftWall", -10, -9, -7, 5);
  room.solid("RightWall", 9, 10, -7, 5);
  room.place("Water", {7, -4}).size(4, 4);
  room.place("Rock", {-3.0f, -3.5f});
  room.place("Player", {-7, -3.4f});
  room.then([](Scene& s) {
    animate(*s.find("Rock"));
    GameObject& torch = s.createObject("Torch");
    torch.setPosition({0, 2, 0});
    animate(torch);
  });
  return room;
}

/// The playground with the prince, and quick access to his parts.
struct PlayerRoom {
  SceneHarness h;

  explicit PlayerRoom(const TestRoom& room = playground()) : h(room) {
    ResetStaticsToStartUp();
    Statics.CurrentPlayerPosition = room.playerStart().value_or(Statics.CurrentPlayerPosition);  // where the room start puts him
  }
  GameObject& player() { return *h.scene().find("Player"); }
  PlayerController& controller() { return *h.scene().find("PlayerController")->getComponent<PlayerController>(); }
  PlayerControllerProbe probe() { return PlayerControllerProbe(controller()); }
  Rigidbody2D& body() { return *player().getComponent<Rigidbody2D>(); }
  Animator& animator() { return *h.scene().find("PlayerController")->getComponent<Animator>(); }
  Vec3 position() { return player().position(); }
  /// Builds the room, unfreezes the world the way a first touch does, and runs `frames` more
  /// (20 of them let the jump delay of the start run out).
  void startUnfrozen(int frames = 20) {
    h.frame();
    Statics.stopMovement = false;
    h.frames(frames);
  }
  /// Runs frames with a key held from the first to the last of them, released after.
  void hold(Key key, int frames) {
    h.frame({.pressed = {key}});
    h.frames(frames - 1);
    h.frame({.released = {key}});
  }
};

}  // namespace test
}  // namespace orv
