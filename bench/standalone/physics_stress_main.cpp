// The physics stress scene stepped through the game's layer and as bare Bullet, with no benchmark
// library, so the same program runs natively and in a WebAssembly engine. Prints the median of
// the rounds' seconds per step:
//   physics stress: ours 812.3 us/step, bare 701.0 us/step, ours/bare 1.159 (9 rounds)
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "../physics_stress_scene.h"

int main(int argc, char** argv) {
  using namespace wisp;
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
  Physics::ResetSettings();
  std::vector<double> ours, bare;
  for (int r = 0; r < rounds; ++r) {
    const stress::StepTimes t = stress::TimeBoth();
    ours.push_back(t.ours);
    bare.push_back(t.bare);
  }
  auto median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  };
  const double o = median(ours), b = median(bare);
  std::printf("physics stress: ours %.1f us/step, bare %.1f us/step, ours/bare %.3f (%d rounds)\n", o * 1e6, b * 1e6,
              o / b, rounds);
  return 0;
}
