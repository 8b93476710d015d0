// A room change as the game makes it: the old scene destroyed, the new room built from its plan
// and its first frame run (every Start), with maps, prefabs and pictures already read once, as
// they are after the first visit.

#include <benchmark/benchmark.h>

#include "content/ContentLibrary.h"
#include "state/Statics.h"

namespace orv {
namespace {

void roomChange(benchmark::State& state, const std::string& room) {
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
  state.counters["objects"] = static_cast<double>(engine.scene()->objects().size());
}

}  // namespace
}  // namespace orv

int main(int argc, char** argv) {
  // Every room the game ships, as many as there are.
  const orv::ContentLibrary content(ORVANE_SOURCE_DIR "/assets");
  for (const std::string& room : content.roomNames())
    benchmark::RegisterBenchmark(("BM_RoomChange/" + room).c_str(), orv::roomChange, room)
        ->Unit(benchmark::kMicrosecond);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
