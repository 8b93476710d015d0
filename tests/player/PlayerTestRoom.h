#pragma once
// A small room built in code to run the prince through the real physics: a floor, a one-tile step,
// a ledge down to a lower floor, a water area and a rock, with the objects the player looks up.
//
//   floor:  x -9..2 with its top at y -4     step:  x -1..2, top at y -3
//   lower:  x 2..9 with its top at y -6      water: x 5..9, y -6..-2 (a trigger tagged "Water")
//   rock:   1x1 at x -3, resting on the floor
//   the prince starts at (-7, -3.4), standing on the floor: he is built as the Player prefab is,
//   his body's collider raised by 0.2 so that his feet are 0.6 below his position

#include <memory>

#include "platform/media/Animator.h"
#include "platform/media/AudioSource.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/media/SpriteRenderer.h"
#include "platform/media/TextLabel.h"
#include "player/PlayerController.h"
#include "state/RoomScript.h"
#include "state/Statics.h"
#include "support/SceneHarness.h"

namespace orv {

/// Reads the prince's private state in tests.
class PlayerControllerProbe {
 public:
  explicit PlayerControllerProbe(PlayerController& p) : p_(&p) {}
  PlayerController& p() { return *p_; }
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

/// Every animation flag the prince's animator knows.
inline std::shared_ptr<const AnimatorController> princeFlags() {
  auto c = std::make_shared<AnimatorController>();
  c->flags = {"WalkRight", "WalkLeft", "WaterRight", "WaterLeft", "ImmortalRight", "ImmortalLeft",
              "Jump", "WaterJump", "ImmortalJump", "Water", "Immortal", "Death", "WaterDeath",
              "DeathWater", "DeathFire", "DeathElec"};
  c->states.push_back({"Idle", {"sprites/prince/idle_0"}, 4.0f, true});
  c->start = "Idle";
  return c;
}

inline GameObject& solid(Scene& s, const char* name, float left, float right, float bottom, float top) {
  auto& o = s.createObject(name);
  o.setPosition({(left + right) / 2, (bottom + top) / 2, 0});
  o.addComponent<BoxCollider2D>(BoxColliderDef{.size = {right - left, top - bottom}});
  return o;
}

inline void buildPlayground(Scene& s) {
  s.createObject("Room").addComponent<RoomScript>();
  solid(s, "Floor", -9, 2, -5, -4);
  solid(s, "Step", -1, 2, -4, -3);
  solid(s, "Lower", 2, 9, -7, -6);
  solid(s, "LeftWall", -10, -9, -7, 5);
  solid(s, "RightWall", 9, 10, -7, 5);
  auto& water = s.createObject("Water");
  water.setTag("Water");
  water.setPosition({7, -4, 0});
  water.addComponent<BoxCollider2D>(BoxColliderDef{.size = {4, 4}, .isTrigger = true});

  auto& rock = s.createObject("Rock");
  rock.setTag("Rock");
  rock.setPosition({-3.0f, -3.5f, 0});
  rock.addComponent<Rigidbody2D>(RigidbodyDef{.constraints = FreezeRotation, .mass = 1.0f});
  rock.addComponent<BoxCollider2D>();
  rock.addComponent<Animator>(princeFlags());

  auto& torch = s.createObject("Torch");
  torch.setPosition({0, 2, 0});
  torch.addComponent<Animator>(princeFlags());

  auto& player = s.createObject("Player");
  player.setTag("Player");
  player.setPosition({-7, -3.4f, 0});
  player.addComponent<Rigidbody2D>(RigidbodyDef{.constraints = FreezeRotation, .mass = 20.0f});
  player.addComponent<BoxCollider2D>(BoxColliderDef{.size = {0.7f, 1.6f}, .offset = {0.0f, 0.2f}, .friction = 0.0f});
  player.addComponent<AudioSource>(AudioSourceDef{.clip = "Sounds/PrinceWalk"});
  auto& controller = s.createObject("PlayerController", &player);
  controller.setTag("Player");
  controller.addComponent<SpriteRenderer>();
  controller.addComponent<Animator>(princeFlags());
  controller.addComponent<PlayerController>();
  s.createObject("JumpSound", &controller).addComponent<AudioSource>(AudioSourceDef{.clip = "Sounds/Jump"});

  s.createObject("MapButton");
  s.createObject("SoundButton");
  s.createObject("MapWindow").addComponent<SpriteRenderer>();
  s.createObject("OxygenTimer").addComponent<TextLabel>();
}

/// The playground with the prince, and quick access to his parts.
struct PlayerRoom {
  SceneHarness h;

  explicit PlayerRoom(SceneHarness::Build build = buildPlayground) : h(std::move(build)) {
    ResetStaticsToStartUp();
    Statics.CurrentPlayerPosition = {-7, -3.4f, 0};  // where the room start puts him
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
