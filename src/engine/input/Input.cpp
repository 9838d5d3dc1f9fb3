/*
 * Keeps one process-wide input state and answers queries from it; the state holds this frame's
 * values beside those of the frame before. BeginFrame must run before the frame's new input is
 * written: the Down and Up queries, the mouse axes and the touch deltas all compare against the
 * copies it takes.
 */
#include "platform/engine/Input.h"

namespace engine {

InputState& InputState::Current() {
  // Input is a property of the one process, like the device it stands for.
  static InputState state;
  return state;
}

void InputState::BeginFrame() {
  previousKeys_ = keys_;
  previousMouseButtons_ = mouseButtons_;
  previousMouse_ = mouse_;
  // An ended touch stays readable for the frame that reported it and goes here, before the copy,
  // so a later touch with the same id gets no delta from it.
  std::erase_if(touches_, [](const Touch& t) { return t.phase == Touch::Phase::Ended; });
  previousTouches_ = touches_;
  // Touches that nobody updates next frame stand still.
  for (Touch& t : touches_) {
    t.phase = Touch::Phase::Stationary;
    t.deltaPosition = Vec2(0);
  }
}

// Deltas are measured from the previous frame's touches: id 3 moving from x 100 to 112 gets 12. A
// touch that just began, or has an unknown id, keeps zero.
void InputState::SetTouches(std::vector<Touch> touches) {
  for (Touch& t : touches) {
    t.deltaPosition = Vec2(0);
    if (t.phase == Touch::Phase::Began) continue;
    for (const Touch& before : previousTouches_)
      if (before.id == t.id) t.deltaPosition = t.position - before.position;
  }
  touches_ = std::move(touches);
}

void InputState::Clear() {
  // The screen size is the one value that survives the reset.
  Vec2 screen = screen_;
  *this = InputState();
  screen_ = screen;
}

namespace {
const InputState& S() {
  return InputState::Current();
}
}  // namespace

bool Input::GetKey(Key key) {
  return S().keys_[static_cast<int>(key)];
}
bool Input::GetKeyDown(Key key) {
  int k = static_cast<int>(key);
  return S().keys_[k] && !S().previousKeys_[k];
}
bool Input::GetKeyUp(Key key) {
  int k = static_cast<int>(key);
  return !S().keys_[k] && S().previousKeys_[k];
}
Vec2 Input::mousePosition() {
  return S().mouse_;
}
float Input::GetAxis(std::string_view name) {
  const Vec2 moved = S().mouse_ - S().previousMouse_;
  if (name == "Mouse X") return moved.x * kMouseAxisPerPixel;
  if (name == "Mouse Y") return moved.y * kMouseAxisPerPixel;
  return 0;
}
bool Input::GetMouseButton(int button) {
  return button >= 0 && button < 3 && S().mouseButtons_[button];
}
bool Input::GetMouseButtonDown(int button) {
  // GetMouseButton comes first because its range check also guards this index.
  return GetMouseButton(button) && !S().previousMouseButtons_[button];
}
const std::vector<Touch>& Input::touches() {
  return S().touches_;
}
bool Input::gamepadConnected() {
  return S().gamepad_;
}
float Input::GetGamepadAxis(GamepadAxis axis) {
  return S().axes_[static_cast<int>(axis)];
}
bool Input::GetGamepadButton(GamepadButton b) {
  return S().buttons_[static_cast<int>(b)];
}
Vec3 Input::acceleration() {
  return S().acceleration_;
}
Vec2 Input::screenSize() {
  return S().screen_;
}

}  // namespace engine
