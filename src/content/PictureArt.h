#pragma once
// The game's interface pictures and a few textures, drawn in code from smooth shapes (signed
// distances, so edges are anti-aliased at any size). This is their one owner: every interface
// asks for them by the names below, and RegisterPictureArt() registers each name with
// Pictures, to be painted on first use. The makers can also be called on their own.
#include <string_view>

#include "platform/engine/ui/Picture.h"

namespace content {

namespace picture_names {
inline constexpr std::string_view kCoin = "ui/coin";
inline constexpr std::string_view kStar = "ui/star";
inline constexpr std::string_view kStarEmpty = "ui/star_empty";
inline constexpr std::string_view kLock = "ui/lock";
inline constexpr std::string_view kArrowLeft = "ui/arrow_left";
inline constexpr std::string_view kArrowRight = "ui/arrow_right";
inline constexpr std::string_view kArrowUp = "ui/arrow_up";
inline constexpr std::string_view kArrowDown = "ui/arrow_down";
inline constexpr std::string_view kButtonGreen = "ui/button_green";
inline constexpr std::string_view kButtonBlue = "ui/button_blue";
inline constexpr std::string_view kButtonOrange = "ui/button_orange";
inline constexpr std::string_view kButtonRed = "ui/button_red";
inline constexpr std::string_view kButtonGrey = "ui/button_grey";
inline constexpr std::string_view kPanel = "ui/panel";
inline constexpr std::string_view kCircle = "ui/circle";
inline constexpr std::string_view kSteeringWheel = "ui/steering_wheel";
inline constexpr std::string_view kPedalGas = "ui/pedal_gas";
inline constexpr std::string_view kPedalBrake = "ui/pedal_brake";
inline constexpr std::string_view kPause = "ui/pause";
inline constexpr std::string_view kRestart = "ui/restart";
inline constexpr std::string_view kHome = "ui/home";
// Textures for the scene: chevrons pointing along +v (a route line scrolling its offset), and
// a soft checker.
inline constexpr std::string_view kChevrons = "tex/chevrons";
inline constexpr std::string_view kChecker = "tex/checker";
}  // namespace picture_names

// Registers each picture above that is not registered yet, so every interface builder can call
// it before it asks for a picture.
void RegisterPictureArt();

namespace picture_art {
engine::Picture Coin(int size = 128);
engine::Picture Star(int size = 128, bool filled = true);
engine::Picture Lock(int size = 128);
// direction: 0 right, 1 up, 2 left, 3 down.
engine::Picture Arrow(int size, int direction);
engine::Picture Button(int width, int height, const engine::Color& color);
engine::Picture Panel(int width = 256, int height = 256);
engine::Picture Circle(int size = 128);
engine::Picture SteeringWheel(int size = 256);
engine::Picture Pedal(int width, int height, bool gas);
engine::Picture PauseIcon(int size = 128);
engine::Picture RestartIcon(int size = 128);
engine::Picture HomeIcon(int size = 128);
engine::Picture Chevrons(int size = 64);
engine::Picture Checker(int size = 64);
}  // namespace picture_art

}  // namespace content
