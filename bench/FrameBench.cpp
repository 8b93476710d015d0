// The engine's cost per frame: a room with 500 active objects (rocks, boxes, animated objects) and
// the prince, frozen and unfrozen, beside the same bodies stepped in a bare Box2D world, so the
// engine's own share can be read off.

#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include "player/PlayerTestRoom.h"

namespace orv {
namespace {

constexpr int kRocks = 170;
constexpr int kBoxes = 170;
constexpr int kAnimated = 160;

// Rocks stand in stacks, boxes are platforms above them, the rest only animate.
Vec3 rockAt(int i) { return {-8.0f + static_cast<float>(i % 17), -2.5f + static_cast<float>(i / 17) * 1.01f, 0}; }
Vec3 boxAt(int i) { return {-8.5f + static_cast<float>(i % 18), 4.5f - static_cast<float>(i / 18) * 0.3f, 0}; }

test::TestRoom busyRoom() {
  test::TestRoom room = test::playground();
  room.then([](Scene& s) {
    for (int i = 0; i < kRocks; ++i) {
      auto& rock = s.createObject("Rock" + std::to_string(i));
      rock.setTag("Rock");
      rock.setPosition(rockAt(i));
      rock.addComponent<Rigidbody2D>(RigidbodyDef{.constraints = FreezeRotation, .mass = 1.0f});
      rock.addComponent<BoxCollider2D>();
    }
    for (int i = 0; i < kBoxes; ++i) {
      auto& box = s.createObject("Box" + std::to_string(i));
      box.setPosition(boxAt(i));
      box.addComponent<BoxCollider2D>(BoxColliderDef{.size = {1, 0.25f}});
    }
    for (int i = 0; i < kAnimated; ++i) test::animate(s.createObject("Torch" + std::to_string(i)));
  });
  return room;
}

void roomFrame(benchmark::State& state, bool frozen) {
  test::PlayerRoom room(busyRoom());
  room.h.frames(2);
  for (auto _ : state) {
    Statics.stopMovement = frozen;
    room.h.frame();
  }
  state.counters["objects"] = static_cast<double>(room.h.scene().objects().size());
}

void BM_RoomFrameFrozen(benchmark::State& state) { roomFrame(state, true); }
void BM_RoomFrameUnfrozen(benchmark::State& state) { roomFrame(state, false); }

// The room's own Box2D world stepped alone, as often as 60 frames step the game (5 steps in 6).
void BM_Box2DAlone(benchmark::State& state) {
  test::PlayerRoom room(busyRoom());
  room.h.frames(2);
  Statics.stopMovement = false;
  room.h.frames(2);
  PhysicsWorld& world = room.h.scene().physics();
  int frame = 0;
  for (auto _ : state) {
    if (frame++ % 6 != 0) world.stepSolverOnly();
  }
}

BENCHMARK(BM_RoomFrameFrozen)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RoomFrameUnfrozen)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Box2DAlone)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orv

BENCHMARK_MAIN();
