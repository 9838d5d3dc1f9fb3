#pragma once
// The sounds and music selections other components ask the sound controller for.
#include <cstdint>

enum class AudioClips : std::int32_t {
  button = 0,
  back = 1,
  levelComplete = 2,
  coinPick = 3,
  coinCollect = 4,
  carParked = 5,
  type = 6,
  badge = 7,
  swoosh = 8,
  achievment = 9,
  achievmentUnlocked = 10,
  birdsAmbience = 11,  // music only
  gamePlay = 12,       // music only
};
