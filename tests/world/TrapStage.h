#pragma once
// The traps on a stage: a test room of the shipped prefabs (support/TestRoom.h) run frame by frame
// (support/SceneHarness.h) with the world moving and sound on. Its room has the camera and what the
// test places; no room start (it would freeze the world), no heads-up display, and no prince unless
// the test places one.
//
//   test::TestRoom room = test::trapRoom();
//   room.solid("Wall", 5, 6, 0, 2);
//   room.place("Saw", {-3, 0.5f}).set("moveRight", true);
//   room.then(test::box("Obstacle", "HiddenWall", {0, 0.5f}, {0.4f, 1}, true));
//   test::TrapStage stage(room);
//   stage.steps(10);
//   stage.object("Saw").position();

#include <functional>
#include <string>

#include "platform/physics/BoxCollider2D.h"
#include "state/Statics.h"
#include "support/SceneHarness.h"
#include "support/TestRoom.h"

namespace orv::test {

/// A room with the camera only, for the traps and what the test puts beside them.
inline TestRoom trapRoom() {
  TestRoom room;
  room.without("RoomScript").without("Interface").without("Player");
  return room;
}

/// Code for TestRoom::then: a static box collider of that size centred at `at`, with a tag; a
/// trigger when asked. (TestRoom::solid makes the untagged and solid ones a map's tiles would.)
inline std::function<void(Scene&)> box(std::string name, std::string tag, Vec2 at, Vec2 size, bool trigger = false) {
  return [=](Scene& scene) {
    GameObject& o = scene.createObject(name);
    o.setTag(tag);
    o.setPosition({at.x, at.y, 0.0f});
    o.addComponent<BoxCollider2D>(BoxColliderDef{.size = size, .isTrigger = trigger});
  };
}

class TrapStage {
 public:
  /// Builds the room and starts its behaviours (the first frame), with the world unfrozen.
  explicit TrapStage(const TestRoom& room) : harness_(room) {
    ResetStaticsToStartUp();
    Statics.stopMovement = false;
    harness_.frame();
  }
  ~TrapStage() { ResetStaticsToStartUp(); }
  TrapStage(const TrapStage&) = delete;
  TrapStage& operator=(const TrapStage&) = delete;

  /// One frame of 1/60 s, or of `seconds`.
  void frame() { harness_.frame(); }
  void frame(double seconds) {
    harness_.engine.runFrame(InputFrame{}, static_cast<std::int64_t>(seconds * Engine::kTicksPerSecond + 0.5));
  }
  void frames(int n) { harness_.frames(n); }
  /// One frame as long as a physics step, which runs exactly one step.
  void step() { harness_.engine.runFrame(InputFrame{}, Engine::kTicksPerStep); }
  void steps(int n) {
    for (int i = 0; i < n; ++i) step();
  }

  GameObject& object(const std::string& name) {
    GameObject* o = harness_.scene().find(name);
    if (!o) throw std::invalid_argument("no object \"" + name + "\" on the stage");
    return *o;
  }
  /// The first T on the object or below it.
  template <class T>
  T& component(const std::string& name) {
    T* c = object(name).getComponentInChildren<T>();
    if (!c) throw std::invalid_argument("object \"" + name + "\" has no such component");
    return *c;
  }

 private:
  SceneHarness harness_;
};

}  // namespace orv::test
