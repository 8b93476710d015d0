// Saves: the mid-game record of the shared fixtures written to text and read back, all in memory,
// and a whole save to disk (written beside the old file, synced, renamed over it, the folder
// synced), which is measured apart since the disk's syncs dwarf the rest.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/support/Files.h"
#include "state/SaveFileReader.h"
#include "state/SaveFileWriter.h"

namespace orv {
namespace {

const std::string kMidGame = ORVANE_SOURCE_DIR "/tests/fixtures/savefiles/midgame.xml";

// The fixture as the game reads it; the benchmarks fail loudly if it is missing or unreadable.
GameData midGameRecord(benchmark::State& state) {
  SaveReadResult read = readSaveFile(kMidGame);
  if (!read.ok()) state.SkipWithError(read.error.c_str());
  return read.record;
}

void BM_SaveWriteToMemory(benchmark::State& state) {
  const GameData record = midGameRecord(state);
  for (auto _ : state) benchmark::DoNotOptimize(writeSaveText(record));
}

void BM_SaveReadFromMemory(benchmark::State& state) {
  std::string text;
  if (const FileStatus read = readWholeFile(kMidGame, text); !read) state.SkipWithError(read.message().c_str());
  for (auto _ : state) benchmark::DoNotOptimize(readSaveText(text));
}

void BM_SaveToDiskWithSyncs(benchmark::State& state) {
  const GameData record = midGameRecord(state);
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "orvane-save-bench";
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "SaveGame.xml").string();
  for (auto _ : state)
    if (const FileStatus written = writeSaveFile(path, record); !written) state.SkipWithError(written.message().c_str());
  std::filesystem::remove_all(dir);
}

BENCHMARK(BM_SaveWriteToMemory)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveReadFromMemory)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveToDiskWithSyncs)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orv

BENCHMARK_MAIN();
