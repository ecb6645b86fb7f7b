// Seeded randomness for the whole game (one generator, seeded by --seed), so headless runs
// repeat exactly. Ranges follow the engines of this genre: float ranges are [min, max), int
// ranges exclude the maximum.
#pragma once

#include <cstdint>
#include <random>

namespace wisp {

class Random {
 public:
  static void InitState(uint32_t seed) { engine().seed(seed); }
  // A float in [0, 1].
  static float value() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(engine()); }
  // A float in [min, max].
  static float Range(float min, float max) {
    if (max < min) std::swap(min, max);
    return min + (max - min) * value();
  }
  // An int in [min, max); min when the range is empty.
  static int Range(int min, int max) {
    if (max <= min) return min;
    return std::uniform_int_distribution<int>(min, max - 1)(engine());
  }

 private:
  static std::mt19937& engine() {
    static std::mt19937 e(12345u);
    return e;
  }
};

}  // namespace wisp
