#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include "core/data/game_data_reader.h"

// Start-up cost of the game data: every file read from disk, parsed, mapped and checked.
static void BM_ReadAndValidateGameData(benchmark::State& state) {
  spdlog::set_level(spdlog::level::warn);
  for (auto _ : state) {
    auto result = brimvale::GameDataReader::ReadAll();
    benchmark::DoNotOptimize(result);
  }
}
BENCHMARK(BM_ReadAndValidateGameData)->Unit(benchmark::kMillisecond);
