#include "platform/engine/Random.h"

namespace engine {
namespace {

// The generator is a property of the process, like the input device; only the runner reseeds.
struct RandomState {
  std::uint32_t seed = std::mt19937::default_seed;
  std::mt19937 generator{std::mt19937::default_seed};
};

RandomState& State() {
  static RandomState state;
  return state;
}

}  // namespace

void Random::Seed(std::uint32_t seed) {
  State().seed = seed;
  State().generator.seed(seed);
}

std::uint32_t Random::CurrentSeed() {
  return State().seed;
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  // The widest span (INT_MIN..INT_MAX) does not fit an int; use 64 bits for the upper end.
  std::uniform_int_distribution<long long> pick(min, static_cast<long long>(max) - 1);
  return static_cast<int>(pick(State().generator));
}

float Random::Range(float min, float max) {
  if (!(max > min)) return min;
  // uniform_real_distribution excludes its upper end; a canonical draw in [0, 1] keeps it.
  const float t = Value();
  const float v = min + (max - min) * t;
  return v > max ? max : v;
}

float Random::Value() {
  std::mt19937& g = State().generator;
  // 24 bits of mantissa: every value k / 2^24 for k in 0..2^24, so 1 is included.
  const std::uint32_t bits = g() >> 8;
  return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1);
}

std::mt19937& Random::Generator() {
  return State().generator;
}

}  // namespace engine
