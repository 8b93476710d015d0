#pragma once
// Rooms for the tests of rocks and elevators: the shipped prefabs placed in a test room, and quick
// access to the state the behaviours keep private. The flag tests call a behaviour's
// handlers directly with stand-in colliders that carry the tag in question, so each case is one
// call and its outcome, without the physics in between.

#include <memory>
#include <string>

#include "platform/media/Animator.h"
#include "platform/media/AudioSource.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "state/Statics.h"
#include "support/SceneHarness.h"
#include "support/TestRoom.h"
#include "world/BoxRLColliderScript.h"
#include "world/ElevatorRoomScript.h"
#include "world/ElevatorScript.h"
#include "world/RockElectricBC.h"
#include "world/RockScript.h"
#include "world/WreckRockScript.h"

namespace orv {

class RockScriptProbe {
 public:
  explicit RockScriptProbe(RockScript& r) : r_(&r) {}
  bool& falledplayed() { return r_->falledplayed; }
  float& prevX() { return r_->prevX; }

 private:
  RockScript* r_;
};

class BoxRLColliderScriptProbe {
 public:
  explicit BoxRLColliderScriptProbe(BoxRLColliderScript& s) : s_(&s) {}
  bool& touchedwhileflying() { return s_->touchedwhileflying; }

 private:
  BoxRLColliderScript* s_;
};

class RockElectricBCProbe {
 public:
  explicit RockElectricBCProbe(RockElectricBC& s) : s_(&s) {}
  float& prevx() { return s_->prevx; }

 private:
  RockElectricBC* s_;
};

class WreckRockScriptProbe {
 public:
  explicit WreckRockScriptProbe(WreckRockScript& s) : s_(&s) {}
  bool& WreckRock() { return s_->WreckRock; }
  int& WreckRockTimer() { return s_->WreckRockTimer; }
  bool& played() { return s_->played; }

 private:
  WreckRockScript* s_;
};

class ElevatorScriptProbe {
 public:
  explicit ElevatorScriptProbe(ElevatorScript& s) : s_(&s) {}
  int& ptime() { return s_->ptime; }
  bool& pause() { return s_->pause; }

 private:
  ElevatorScript* s_;
};

namespace test {

/// A test room of shipped prefabs without the standard objects: no prince to freeze the world,
/// no room start, no interface.
inline TestRoom bareRoom() {
  TestRoom room;
  for (const char* standard : {"RoomScript", "RoomCamera", "Player", "Interface"}) room.without(standard);
  return room;
}

/// Places the prefab at `at` under `name`, with fields set as a room's custom properties set them.
inline Placement& place(TestRoom& room, const std::string& prefab, Vec2 at, const std::string& name,
                        const nlohmann::json& fields = nlohmann::json::object()) {
  Placement& p = room.place(prefab, at).name(name);
  for (const auto& [field, value] : fields.items()) p.set(field, value);
  return p;
}

/// A trigger far from everything that carries a tag: what the handlers are called with.
inline BoxCollider2D& standIn(Scene& s, const std::string& tag) {
  auto& o = s.createObject("StandIn" + tag);
  o.setTag(tag);
  o.setPosition({40, 40, 0});
  return o.addComponent<BoxCollider2D>(BoxColliderDef{.size = {0.2f, 0.2f}, .isTrigger = true});
}

/// Runs frames with the world unfrozen and sound on, from the start-up state.
struct WorldRoom {
  explicit WorldRoom(const TestRoom& room) : h((ResetStaticsToStartUp(), room.builder())) {
    Statics.stopMovement = false;
    h.frame();
  }
  ~WorldRoom() { ResetStaticsToStartUp(); }
  GameObject& object(const std::string& name) { return *h.scene().find(name); }
  template <class T>
  T& script(const std::string& name) {
    return *object(name).getComponentInChildren<T>();
  }
  SceneHarness h;
};

}  // namespace test
}  // namespace orv
