#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "economy/resource_manager.h"

namespace {

// Values spread evenly in magnitude from 0 to 10^maxExponent, with fractions.
std::vector<double> SpreadOfValues(double maxExponent) {
  std::vector<double> values{0.0};
  for (int i = 0; i < 4096; ++i)
    values.push_back(std::pow(10.0, maxExponent * i / 4095.0) * (1.0 + (i % 7) / 13.0));
  return values;
}

// Target: at most 300 ns a call over the whole range (argument 250, up to the scientific
// fallback); argument 15 covers the amounts of a typical game, up to the "A" suffix.
void BM_CurrencyToString(benchmark::State& state) {
  const auto values = SpreadOfValues(static_cast<double>(state.range(0)));
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(brimvale::ResourceManager::CurrencyToString(values[i]));
    if (++i == values.size()) i = 0;
  }
}
BENCHMARK(BM_CurrencyToString)->Arg(250)->Arg(15);

}  // namespace
