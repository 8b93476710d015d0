// The engine's cost per frame, headless (behaviours, physics steps, triggers, animators), each
// beside the same physics world stepped alone in the same run, so the engine's own share can be
// read off:
// - a busy room of 500 objects (rocks with their two triggers, boxes to stand on, animated objects)
//   and the prince, frozen and unfrozen;
// - every room the game ships, frozen and unfrozen, with the heap allocations per frame counted;
// - rooms of 100, 500 and 2000 rocks, to see how the cost grows.
// The test rooms' rocks have the Rock prefab's body, box and triggers but not its behaviours, which
// keep rocks awake and cost what the game's code costs: the shipped rooms measure those.
// - the world freeze alone, per object.
//
// Heap allocations are counted by replacing the global operator new of this program.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <new>

#include <box2d/box2d.h>
#include <nlohmann/json.hpp>

#include "content/ContentLibrary.h"
#include "player/PlayerTestRoom.h"

namespace {
std::size_t gAllocations = 0;
}  // namespace

// The replaced operators pair malloc with free themselves; GCC, seeing only the standard names after
// inlining, takes the pair for a mismatch.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  ++gAllocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace orv {
namespace {

constexpr int kRocks = 170;
constexpr int kBoxes = 170;
constexpr int kAnimated = 160;
// Frames for the busy room's rocks to come to rest: its rows touch side by side, so Box2D lets a
// row sleep only once the whole row has been still for half a second (about 240 frames here).
constexpr int kBusyRoomSettles = 360;

// Rocks stand in stacks on a floor of their own beside the prince's playground (clear of him, who
// would die under them), boxes are platforms above them, the rest only animate.
constexpr int kRocksPerRow = 34;
constexpr float kRockFloorLeft = 11.0f;
Vec2 rockAt(int i, int perRow, float spacing, float left) {
  return {left + static_cast<float>(i % perRow) * spacing, -3.5f + static_cast<float>(i / perRow) * 1.01f};
}
Vec3 boxAt(int i) {
  return {kRockFloorLeft + 0.5f + static_cast<float>(i % kRocksPerRow), 4.5f - static_cast<float>(i / kRocksPerRow) * 0.3f, 0};
}

// A rock as the engine sees the game's: a body held upright, its box, and a trigger on either side,
// without the game's behaviours, so that what is measured is the engine's work.
void plainRock(Scene& s, int i, Vec2 at) {
  GameObject& rock = s.createObject("Rock" + std::to_string(i));
  rock.setTag("Rock");
  rock.setPosition({at.x, at.y, 0});
  rock.addComponent<Rigidbody2D>(RigidbodyDef{.constraints = FreezeRotation, .mass = 1.0f});
  rock.addComponent<BoxCollider2D>();
  for (const float side : {-0.5f, 0.5f}) {
    GameObject& trigger = s.createObject(side < 0 ? "LeftCollider" : "RightCollider", &rock);
    trigger.setLocalPosition({side, 0, 0});
    trigger.addComponent<BoxCollider2D>(BoxColliderDef{.size = {0.2f, 0.8f}, .isTrigger = true});
  }
}

test::TestRoom busyRoom() {
  test::TestRoom room = test::playground();
  room.solid("RockFloor", kRockFloorLeft, kRockFloorLeft + kRocksPerRow + 1, -5, -4);
  room.then([](Scene& s) {
    for (int i = 0; i < kRocks; ++i) plainRock(s, i, rockAt(i, kRocksPerRow, 1.0f, kRockFloorLeft + 1.0f));
    for (int i = 0; i < kBoxes; ++i) {
      auto& box = s.createObject("Box" + std::to_string(i));
      box.setPosition(boxAt(i));
      box.addComponent<BoxCollider2D>(BoxColliderDef{.size = {1, 0.25f}});
    }
    for (int i = 0; i < kAnimated; ++i) test::animate(s.createObject("Torch" + std::to_string(i)));
  });
  return room;
}

// A long floor with `rocks` rocks in rows of 100 on it, and the prince.
test::TestRoom rockRoom(int rocks, bool princeOnARock = false) {
  test::TestRoom room("Rocks");
  room.solid("Floor", -10, 120, -5, -4);
  room.place("Player", {-7, princeOnARock ? -2.4f : -3.4f});
  if (princeOnARock) room.place("Rock", {-7, -3.5f}).name("PrinceRock");  // a heavy body on a light one
  room.then([rocks](Scene& s) {
    for (int i = 0; i < rocks; ++i) plainRock(s, i, rockAt(i, 100, 1.1f, -4.0f));  // clear of the prince
  });
  return room;
}

// The measured frames, kept out of line so that a profile can be limited to them:
//   ORVANE_COUNT_FRAMES=1 valgrind --tool=callgrind --toggle-collect='*timedFrames*' build/FrameBench ...
// The count printed at the end (every run of a benchmark together) divides the profile's
// instructions into instructions per frame.
std::size_t gTimedFrames = 0;

template <class Frame>
[[gnu::noinline]] void timedFrames(benchmark::State& state, Frame& frame) {
  for (auto _ : state) {
    frame();
    ++gTimedFrames;
  }
}

// Runs frames of the engine, counting heap allocations per frame.
template <class Frame>
void measureFrames(benchmark::State& state, const Engine& engine, Frame&& frame) {
  const std::size_t before = gAllocations;
  timedFrames(state, frame);
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(gAllocations - before) / static_cast<double>(state.iterations()));
  // How busy the room is, as the last frame left it.
  int behaviours = 0;
  int awakeBodies = 0;
  for (const auto& object : engine.scene()->objects()) {
    behaviours += static_cast<int>(object->behaviours().size());
    for (const auto& component : object->components()) {
      const auto* body = dynamic_cast<const Rigidbody2D*>(component.get());
      if (body && !body->isKinematic() && body->isAwake()) ++awakeBodies;
    }
  }
  state.counters["objects"] = static_cast<double>(engine.scene()->objects().size());
  state.counters["behaviours"] = behaviours;
  state.counters["awake_bodies"] = awakeBodies;
  state.SetLabel(engine.scene()->name());
}

// Benchmarks that stopped with an error make the program fail, so that the quick run of every
// benchmark among the tests catches a room that no longer measures what it names.
int gErrors = 0;

void stopWithError(benchmark::State& state, const std::string& why) {
  ++gErrors;
  std::fprintf(stderr, "%s\n", why.c_str());
  state.SkipWithError(why.c_str());
}

// A prince who died while the room settled is playing his death: his countdown freezes the world
// every frame, which the frame loops here undo, so every frame would switch the whole world between
// frozen and free. Such frames measure nothing the game does.
bool princeAlive(benchmark::State& state, const PlayerController& prince) {
  if (!prince.IsDying) return true;
  stopWithError(state, "the prince died while the room settled");
  return false;
}
bool princeAlive(benchmark::State& state, test::PlayerRoom& room) { return princeAlive(state, room.controller()); }

// The room's own physics world stepped alone, as often as 60 frames step the game (5 steps in 6).
void stepAlone(benchmark::State& state, PhysicsWorld& world) {
  int frame = 0;
  auto step = [&] {
    if (frame++ % 6 != 0) world.stepSolverOnly();
  };
  timedFrames(state, step);
}

// ---- The busy test room -----------------------------------------------------------------------

void BM_BusyRoomFrame(benchmark::State& state) {
  const bool frozen = state.range(0) != 0;
  test::PlayerRoom room(busyRoom());
  room.h.frames(2);
  Statics.stopMovement = frozen;
  room.h.frames(kBusyRoomSettles);  // rocks settle, caches fill
  if (!princeAlive(state, room)) return;
  measureFrames(state, room.h.engine, [&] {
    Statics.stopMovement = frozen;
    room.h.frame();
  });
}

void BM_BusyRoomPhysicsAlone(benchmark::State& state) {
  const bool frozen = state.range(0) != 0;
  test::PlayerRoom room(busyRoom());
  room.h.frames(2);
  Statics.stopMovement = frozen;
  room.h.frames(kBusyRoomSettles);
  stepAlone(state, room.h.scene().physics());
}

BENCHMARK(BM_BusyRoomFrame)->ArgName("frozen")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BusyRoomPhysicsAlone)->ArgName("frozen")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// ---- The shipped rooms -----------------------------------------------------------------------

// Rooms where a prince standing still at the entry is reached in the end (the flame of 016 drifts
// to him, the Knights room's guard walks up to him): he stands where they cannot come instead.
struct StillPlace {
  const char* room;
  Vec3 at;
};
constexpr StillPlace kOutOfReach[] = {
    {"016", {0.0f, 0.7f, 0.0f}},       // on the gallery, above the flame's reach
    {"Knights", {6.0f, -2.4f, 0.0f}},  // beyond the spikes, out of both guards' beats, at the map's start height
};

// Where a player enters the room: the map's own start when it has one, else where the room's
// solution begins (the prince as he arrives from the room before), else the game's first start.
Vec3 entryOf(ContentLibrary& content, const std::string& room) {
  for (const StillPlace& place : kOutOfReach)
    if (room == place.room) return place.at;
  if (const auto start = content.playerStart(room)) return *start;
  std::ifstream arrival(ORVANE_SOURCE_DIR "/tests/solutions/" + room + ".save.json");
  if (!arrival) return Statics.CurrentPlayerPosition;
  try {
    const auto at = nlohmann::json::parse(arrival).at("CurrentPlayerPosition");
    return {at.at("x").get<float>(), at.at("y").get<float>(), at.at("z").get<float>()};
  } catch (const nlohmann::json::exception& e) {
    std::fprintf(stderr, "room %s: unreadable arrival record (%s)\n", room.c_str(), e.what());
    std::exit(1);
  }
}

// A shipped room with the prince standing still where a player enters it, settled for 120 frames.
struct ShippedRoom {
  ContentLibrary content{ORVANE_SOURCE_DIR "/assets"};
  Engine engine{ORVANE_SOURCE_DIR "/assets"};

  ShippedRoom(const std::string& name, bool frozen) {
    ResetStaticsToStartUp();
    content.attach(engine);
    Statics.CurrentPlayerPosition = entryOf(content, name);
    engine.loadScene(name);
    engine.runFrame({});
    Statics.stopMovement = frozen;
    for (int i = 0; i < 120; ++i) engine.runFrame({});
  }

  // The frames to come are of the room named, with the prince alive in it: a prince who walked out
  // or was caught while the room settled would have them measure another room, or his death.
  bool measures(benchmark::State& state, const std::string& name) {
    if (engine.scene()->name() != name) {
      stopWithError(state, "room " + name + ": the prince left for room " + engine.scene()->name() +
                               " while the room settled");
      return false;
    }
    const GameObject* prince = engine.scene()->find("PlayerController");
    if (!prince || !prince->getComponent<PlayerController>()) {
      stopWithError(state, "room " + name + ": no prince in the room");
      return false;
    }
    return princeAlive(state, *prince->getComponent<PlayerController>());
  }
};

void shippedRoomFrame(benchmark::State& state, const std::string& name, bool frozen) {
  ShippedRoom room(name, frozen);
  if (!room.measures(state, name)) return;
  measureFrames(state, room.engine, [&] {
    Statics.stopMovement = frozen;
    room.engine.runFrame({});
  });
  if (room.engine.scene()->name() != name)
    stopWithError(state, "room " + name + ": the prince left for room " + room.engine.scene()->name() +
                             " during the measured frames");
}

void shippedRoomPhysicsAlone(benchmark::State& state, const std::string& name, bool frozen) {
  ShippedRoom room(name, frozen);
  if (!room.measures(state, name)) return;
  stepAlone(state, room.engine.scene()->physics());
}

}  // namespace

// Every room the game ships, as many as there are.
void registerShippedRooms() {
  const ContentLibrary content(ORVANE_SOURCE_DIR "/assets");
  for (const std::string& name : content.roomNames())
    for (const bool frozen : {false, true}) {
      const std::string suffix = "/" + name + (frozen ? "/frozen:1" : "/frozen:0");
      benchmark::RegisterBenchmark(("BM_ShippedRoomFrame" + suffix).c_str(), shippedRoomFrame, name, frozen)
          ->Unit(benchmark::kMicrosecond);
      benchmark::RegisterBenchmark(("BM_ShippedRoomPhysicsAlone" + suffix).c_str(), shippedRoomPhysicsAlone, name,
                                   frozen)
          ->Unit(benchmark::kMicrosecond);
    }
}

namespace {

// ---- Many rocks --------------------------------------------------------------------------------

void BM_RocksFrame(benchmark::State& state) {
  test::PlayerRoom room(rockRoom(static_cast<int>(state.range(0))));
  room.startUnfrozen(120);
  if (!princeAlive(state, room)) return;
  measureFrames(state, room.h.engine, [&] {
    Statics.stopMovement = false;
    room.h.frame();
  });
}

void BM_RocksPhysicsAlone(benchmark::State& state) {
  test::PlayerRoom room(rockRoom(static_cast<int>(state.range(0))));
  room.startUnfrozen(120);
  stepAlone(state, room.h.scene().physics());
}

// The same with the prince standing on a rock of his own, which the solver steps with more passes.
void BM_RocksFramePrinceOnARock(benchmark::State& state) {
  test::PlayerRoom room(rockRoom(static_cast<int>(state.range(0)), true));
  room.startUnfrozen(120);
  measureFrames(state, room.h.engine, [&] {
    Statics.stopMovement = false;
    room.h.frame();
  });
}

void BM_RocksPhysicsAlonePrinceOnARock(benchmark::State& state) {
  test::PlayerRoom room(rockRoom(static_cast<int>(state.range(0)), true));
  room.startUnfrozen(120);
  stepAlone(state, room.h.scene().physics());
}

BENCHMARK(BM_RocksFrame)->ArgName("rocks")->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RocksPhysicsAlone)->ArgName("rocks")->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RocksFramePrinceOnARock)->ArgName("rocks")->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RocksPhysicsAlonePrinceOnARock)->ArgName("rocks")->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

// ---- The world freeze alone --------------------------------------------------------------------

void BM_WorldFreeze(benchmark::State& state) {
  test::PlayerRoom room(busyRoom());
  room.h.frames(2);
  Statics.stopMovement = true;
  room.h.frames(2);
  PlayerControllerProbe probe = room.probe();
  for (auto _ : state) probe.freezeLoop(true);
  const auto objects = static_cast<double>(room.h.scene().objects().size());
  state.counters["objects"] = objects;
  state.counters["per_object"] =
      benchmark::Counter(objects * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_WorldFreeze)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orv

int main(int argc, char** argv) {
  orv::registerShippedRooms();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (std::getenv("ORVANE_COUNT_FRAMES")) std::fprintf(stderr, "measured frames: %zu\n", orv::gTimedFrames);
  return orv::gErrors == 0 ? 0 : 1;
}
