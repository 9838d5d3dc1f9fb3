#pragma once
// The menu scene "MainMenu", built in code: the truck stand lit by the sun in front of the
// menu camera, and the canvas "MenuCanvas" with the views "mainMenu", "vehicleSelection" (the
// garage), "levelSelection" and the panels "coinShopPanel", "settingPanel" and
// "dailyRewardPanel", held by the "UIViewController". Objects are named after the fields that
// hold them, buttons after the operations they are bound to.
#include <string_view>

inline constexpr std::string_view kMainMenuScene = "MainMenu";

void RegisterMainMenuScene();
