/*
 * Maps keys, gamepad buttons and gamepad axes to text names and back. Each enum has a table whose
 * positions are the enum values, so one search serves all three, and NameOf is a plain index that
 * needs a real enumerator, not Count.
 */
#include <algorithm>
#include <cctype>
#include <string>

#include "platform/engine/Input.h"

namespace engine {
namespace {

// Keep this in the order of Key. A surplus name fails to compile, but a forgotten one leaves an
// empty entry at the end.
constexpr std::array<std::string_view, static_cast<int>(Key::Count)> kKeyNames{
    "up",    "down", "left", "right", "w", "a", "s",          "d", "space", "escape",
    "enter", "f11",  "p",    "r",     "h", "n", "left_shift", "u", "c"};
constexpr std::array<std::string_view, static_cast<int>(GamepadButton::Count)> kButtonNames{
    "south",         "east",           "west",    "north",     "start",     "back",
    "left_shoulder", "right_shoulder", "dpad_up", "dpad_down", "dpad_left", "dpad_right"};
constexpr std::array<std::string_view, static_cast<int>(GamepadAxis::Count)> kAxisNames{
    "left_x", "left_y", "right_x", "right_y", "trigger_left", "trigger_right"};

template <class E, size_t N>
std::optional<E> Named(const std::array<std::string_view, N>& names, std::string_view name) {
  std::string lower(name);
  // The unsigned char parameter matters: std::tolower is undefined for negative values other than
  // EOF.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (size_t i = 0; i < N; ++i)
    if (names[i] == lower) return static_cast<E>(i);
  return std::nullopt;
}

}  // namespace

std::optional<Key> KeyNamed(std::string_view name) {
  // The table search ignores case, so "ESCAPE" matches; the aliases below are compared exactly as
  // written.
  if (auto key = Named<Key>(kKeyNames, name)) return key;
  // The names people also use.
  if (name == "esc" || name == "Esc") return Key::Escape;
  if (name == "return" || name == "Return") return Key::Enter;
  return std::nullopt;
}
std::string_view NameOf(Key key) {
  return kKeyNames[static_cast<size_t>(key)];
}
std::optional<GamepadButton> GamepadButtonNamed(std::string_view name) {
  return Named<GamepadButton>(kButtonNames, name);
}
std::string_view NameOf(GamepadButton button) {
  return kButtonNames[static_cast<size_t>(button)];
}
std::optional<GamepadAxis> GamepadAxisNamed(std::string_view name) {
  return Named<GamepadAxis>(kAxisNames, name);
}
std::string_view NameOf(GamepadAxis axis) {
  return kAxisNames[static_cast<size_t>(axis)];
}

}  // namespace engine
