#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The game's one random generator (Mersenne twister). The runner seeds it at start-up
// (from --seed, else from the time), so a run with a given seed repeats exactly.
class Random {
 public:
  static void Seed(std::uint32_t seed);
  static std::uint32_t CurrentSeed();

  // An integer in [min, max): max is excluded; min when max <= min.
  static int Range(int min, int max);
  // A float in [min, max], both ends included; min when max <= min.
  static float Range(float min, float max);
  // A float in [0, 1].
  static float Value();

  // The generator itself, for the standard distributions.
  static std::mt19937& Generator();
};

}  // namespace engine
