#pragma once
// Input state of the current frame: keys, mouse, touches and a gamepad. The desktop runner fills
// it from SDL at the start of each frame; headless runs and the test driver set it directly.
#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

namespace engine {

enum class Key {
  Up,
  Down,
  Left,
  Right,
  W,
  A,
  S,
  D,
  Space,
  Escape,
  Enter,
  F11,
  P,
  R,
  H,
  N,
  LeftShift,
  U,
  C,
  Count
};

enum class GamepadAxis { LeftX, LeftY, RightX, RightY, TriggerLeft, TriggerRight, Count };
enum class GamepadButton {
  South,
  East,
  West,
  North,
  Start,
  Back,
  LeftShoulder,
  RightShoulder,
  DPadUp,
  DPadDown,
  DPadLeft,
  DPadRight,
  Count
};

struct Touch {
  int id = 0;
  Vec2 position{0};  // screen pixels, origin bottom-left
  enum class Phase { Began, Moved, Stationary, Ended } phase = Phase::Began;
  Vec2 deltaPosition{0};  // movement since the previous frame, pixels (0 on the first frame)
};

class Input {
 public:
  static bool GetKey(Key key);
  static bool GetKeyDown(Key key);  // pressed this frame
  static bool GetKeyUp(Key key);    // released this frame
  static Vec2 mousePosition();      // screen pixels, origin bottom-left
  // Named axes: "Mouse X" and "Mouse Y" are the mouse's movement this frame, kMouseAxisPerPixel
  // per pixel (right and up positive); any other name reads 0.
  static float GetAxis(std::string_view name);
  static constexpr float kMouseAxisPerPixel = 0.1f;
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static const std::vector<Touch>& touches();
  static bool gamepadConnected();
  static float GetGamepadAxis(GamepadAxis axis);  // sticks -1..1, triggers 0..1
  static bool GetGamepadButton(GamepadButton button);
  static Vec3 acceleration();  // device tilt, in g; the desktop stands in for it
  static Vec2 screenSize();
};

// Names of keys, gamepad buttons and axes as tools and settings spell them ("up", "space",
// "left_shift", "south", "trigger_right"); lookups ignore case.
std::optional<Key> KeyNamed(std::string_view name);
std::string_view NameOf(Key key);
std::optional<GamepadButton> GamepadButtonNamed(std::string_view name);
std::string_view NameOf(GamepadButton button);
std::optional<GamepadAxis> GamepadAxisNamed(std::string_view name);
std::string_view NameOf(GamepadAxis axis);

// The writable side, for the runners, the desktop window and the test driver.
class InputState {
 public:
  static InputState& Current();
  // Moves this frame's presses into the previous-frame set; touches that began or moved are
  // stationary from now on and ended ones are gone.
  void BeginFrame();
  void SetKey(Key key, bool down) { keys_[static_cast<int>(key)] = down; }
  void SetMouse(Vec2 position) { mouse_ = position; }
  void SetMouseButton(int button, bool down) {
    if (button >= 0 && button < 3) mouseButtons_[button] = down;
  }
  // Each touch's movement this frame is worked out from where the same finger was last frame.
  void SetTouches(std::vector<Touch> touches);
  void SetGamepad(bool connected) { gamepad_ = connected; }
  void SetGamepadAxis(GamepadAxis axis, float value) { axes_[static_cast<int>(axis)] = value; }
  void SetGamepadButton(GamepadButton b, bool down) { buttons_[static_cast<int>(b)] = down; }
  void SetAcceleration(Vec3 a) { acceleration_ = a; }
  // The tilt a phone would report for a stick leaned by `lean` (-1 left .. 1 right): on the
  // desktop the gamepad's left stick stands in for tilting the device.
  static Vec3 TiltFromLean(float lean) { return Vec3(lean * 0.8f, -1, 0); }
  void SetScreenSize(Vec2 size) { screen_ = size; }
  void Clear();

 private:
  friend class Input;
  static constexpr int kKeys = static_cast<int>(Key::Count);
  std::array<bool, kKeys> keys_{}, previousKeys_{};
  std::array<bool, 3> mouseButtons_{}, previousMouseButtons_{};
  Vec2 mouse_{0}, previousMouse_{0};
  std::vector<Touch> touches_, previousTouches_;
  bool gamepad_ = false;
  std::array<float, static_cast<int>(GamepadAxis::Count)> axes_{};
  std::array<bool, static_cast<int>(GamepadButton::Count)> buttons_{};
  Vec3 acceleration_{0, -1, 0};
  Vec2 screen_{1920, 1080};
};

}  // namespace engine
