#pragma once
// Rooms for the pick-up, door and counter tests, built from the shipped prefabs with a stand-in
// for the prince that the test moves by hand. Saves go to a directory of the test's own and the
// global state starts as at program start.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/support/Files.h"
#include "state/Statics.h"
#include "support/SceneHarness.h"
#include "support/TempDirectory.h"
#include "support/TestRoom.h"

namespace orv::test {

/// A prefab placed in a test room: its name in the room and where its centre stands.
struct Placed {
  std::string prefab;
  std::string name;
  Vec2 position;
  /// Public fields set as a map's custom properties set them.
  std::map<std::string, nlohmann::json> fields = {};
};

/// Where the stand-in prince waits, far from everything placed.
inline constexpr Vec3 kAway{-8.0f, 4.0f, 0.0f};

/// A room with what every room has, but for the prince: a stand-in takes his place, a body tagged
/// "Player" of his size that the test moves by hand (kinematic, no gravity, no behaviour), which
/// the room start puts at kAway. Then the placed prefabs.
inline SceneHarness::Build pickupRoom(const std::vector<Placed>& placed) {
  TestRoom room;
  room.without("Player");
  for (const Placed& p : placed) {
    Placement& object = room.place(p.prefab, p.position).name(p.name);
    for (const auto& [field, value] : p.fields) object.set(field, value);
  }
  room.then([](Scene& s) {
    GameObject& player = s.createObject("Player");
    player.setTag("Player");
    player.setPosition(kAway);
    player.addComponent<Rigidbody2D>(RigidbodyDef{.kinematic = true, .gravityScale = 0.0f});
    player.addComponent<BoxCollider2D>(BoxColliderDef{.size = {0.7f, 1.6f}, .offset = {0.0f, 0.2f}});
  });
  return room.builder();
}

/// One physics step (0.02 s) in engine ticks of 1/3000 s.
inline constexpr std::int64_t kTicksPerStep = Engine::kTicksPerSecond / 50;

/// Every test here starts from the state of a program start, with its own data directory.
class PickupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetStaticsToStartUp();
    Statics.CurrentPlayerPosition = kAway;
    setDataDirectory(dir_.path());
  }
  void TearDown() override { setDataDirectory(""); }

  /// Runs the first frame (the room starts and freezes the world), then lets the world move.
  static void start(SceneHarness& h) {
    h.frame();
    Statics.stopMovement = false;
  }
  /// Runs one frame that holds exactly one physics step (a frame of 1/60 s holds none or one).
  static void stepFrame(SceneHarness& h) { h.engine.runFrame({}, kTicksPerStep); }
  /// Puts the stand-in prince at `p` and runs a frame with one physics step, whose trigger pass
  /// sees him there.
  static void moveTo(SceneHarness& h, Vec3 p) {
    h.scene().find("Player")->setPosition(p);
    stepFrame(h);
  }
  static GameObject* find(SceneHarness& h, const std::string& name) { return h.scene().find(name); }

  TempDirectory dir_;
};

}  // namespace orv::test
