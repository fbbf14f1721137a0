#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The one uniform source of the game; seeded by --seed and always in tests.
class RandomSource {
 public:
  explicit RandomSource(std::uint64_t seed = 1) : gen_(seed) {}
  void Seed(std::uint64_t seed) { gen_.seed(seed); }
  // [0, 1)
  float Value() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(gen_) * 0.99999994f; }
  // [min, max) for integers; min when the range is empty
  int Range(int min, int max) {
    if (max <= min) return min;
    return std::uniform_int_distribution<int>(min, max - 1)(gen_);
  }
  // [min, max] for floats
  float Range(float min, float max) {
    if (max <= min) return min;
    return min + (max - min) * std::uniform_real_distribution<float>(0.0f, 1.0f)(gen_);
  }
  std::mt19937_64& generator() { return gen_; }

 private:
  std::mt19937_64 gen_;
};

class Random {
 public:
  static void InitState(std::uint64_t seed);
  static float Value();
  static int Range(int min, int max);
  static float Range(float min, float max);
  static RandomSource& Source();
};

}  // namespace engine
