// Drawing cost: room 000 as the game ships it (tiles, the prince, the heads-up display with its
// texts), drawn offscreen at 1920x1080 — the renderer's own work, and with the picture read back
// as a screenshot does.

#include <benchmark/benchmark.h>

#include "content/ContentLibrary.h"
#include "platform/media/Renderer.h"
#include "platform/devices/Screenshot.h"
#include "state/Statics.h"

namespace orv {
namespace {

constexpr ScreenSize kScreen{1920, 1080};

struct ShippedRoom {
  Engine engine{ORVANE_SOURCE_DIR "/assets"};
  ContentLibrary content{ORVANE_SOURCE_DIR "/assets"};
  std::unique_ptr<OffscreenCanvas> canvas;
  std::string error;

  ShippedRoom() {
    ResetStaticsToStartUp();
    content.attach(engine);
    engine.loadScene("000");
    engine.runFrame({});
    canvas = OffscreenCanvas::open(ORVANE_SOURCE_DIR "/assets", error);
  }
};

void BM_DrawRoom(benchmark::State& state) {
  ShippedRoom room;
  if (!room.canvas) {
    state.SkipWithError(room.error.c_str());
    return;
  }
  Renderer& renderer = room.canvas->renderer();
  renderer.draw(room.engine.scene(), kScreen);
  const std::uint64_t before = renderer.textRasterisations();
  for (auto _ : state) renderer.draw(room.engine.scene(), kScreen);
  // Texts are the only textures made after a picture's first use; a frame like the last makes none.
  state.counters["texts_made_per_frame"] = benchmark::Counter(
      static_cast<double>(renderer.textRasterisations() - before) / static_cast<double>(state.iterations()));
  state.SetLabel(room.canvas->driver());
}

void BM_DrawRoomAndReadBack(benchmark::State& state) {
  ShippedRoom room;
  if (!room.canvas) {
    state.SkipWithError(room.error.c_str());
    return;
  }
  Image image;
  for (auto _ : state) room.canvas->capture(room.engine.scene(), kScreen, image, room.error);
  state.SetLabel(room.canvas->driver());
}

BENCHMARK(BM_DrawRoom)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawRoomAndReadBack)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orv

BENCHMARK_MAIN();
