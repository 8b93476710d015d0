// A room change as the game makes it: the old scene destroyed, the new room built from its plan
// and its first frame run (every Start), with maps, prefabs and pictures already read once, as
// they are after the first visit.

#include <benchmark/benchmark.h>

#include "content/ContentLibrary.h"
#include "state/Statics.h"

namespace orv {
namespace {

const char* const kRooms[] = {"000", "001", "Playground", "Treasury"};

void BM_RoomChange(benchmark::State& state) {
  const std::string room = kRooms[state.range(0)];
  ContentLibrary content(ORVANE_SOURCE_DIR "/assets");
  Engine engine(ORVANE_SOURCE_DIR "/assets");
  content.attach(engine);
  ResetStaticsToStartUp();
  engine.loadScene(room);
  engine.runFrame({});
  for (auto _ : state) {
    engine.loadScene(room);
    engine.runFrame({});
  }
  state.SetLabel(room);
  state.counters["objects"] = static_cast<double>(engine.scene()->objects().size());
}

BENCHMARK(BM_RoomChange)->ArgName("room")->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orv

BENCHMARK_MAIN();
