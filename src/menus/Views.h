#pragma once
// The menu views; scene buttons pass these values to the view switcher and the in-game
// interface. 3 is not used.
#include <cstdint>

enum class Views : std::int32_t {
  MainMenu = 0,
  LevelSelection = 1,
  Garage = 2,
  CoinsShop = 4,
  Settings = 5,
  dailyRewards = 6,
  LevelComplete = 7,
};
