/*
 * Turns SDL events into the engine's shared InputState. Each frame runs BeginEvents, then Apply
 * for each event, then EndEvents. Keys and mouse are written as their events arrive, while fingers
 * collect in touches_ and go out together in EndEvents, which also polls the first open
 * controller. The phases in touches_ carry over between frames, so skipping BeginEvents would
 * leave ended fingers in the list.
 */
#include "desktop/SdlInput.h"

#include <algorithm>
#include <cmath>

namespace engine::desktop {

namespace {

// Scales a raw axis to -1..1, or 0..1 for a trigger. The clamp matters at the negative end, where
// -32768 / 32767 falls just below -1. Values outside the dead zone are not rescaled: a stick at
// 4000 (0.12) gives 0, one at 6000 gives 0.18.
float AxisValue(SDL_GameController* pad, SDL_GameControllerAxis axis, bool trigger) {
  float v = static_cast<float>(SDL_GameControllerGetAxis(pad, axis)) / 32767.0f;
  v = std::clamp(v, trigger ? 0.0f : -1.0f, 1.0f);
  const float dead = trigger ? 0.05f : 0.15f;  // sticks rest a little off centre
  if (std::abs(v) < dead) return 0;
  return v;
}

}  // namespace

SdlInput::~SdlInput() {
  Close();
}

void SdlInput::Open() {
  if (started_) return;
  started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!started_) return;
  for (int i = 0; i < SDL_NumJoysticks(); ++i) OpenController(i);
}

void SdlInput::Close() {
  // Pads are closed before their subsystem quits. The emptied list and cleared flag make a second
  // Close, such as the destructor's, do nothing.
  for (SDL_GameController* pad : controllers_) SDL_GameControllerClose(pad);
  controllers_.clear();
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  started_ = false;
}

// Takes a device index, which is what the added event carries; the removed event carries an
// instance id instead.
void SdlInput::OpenController(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  if (SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex)) controllers_.push_back(pad);
}

// Works on scancodes, so W, A, S and D mean positions on the keyboard whatever its layout. When it
// returns false, key is left unset and must not be read.
bool SdlInput::MapKey(SDL_Scancode code, Key& key) {
  switch (code) {
    case SDL_SCANCODE_UP:
      key = Key::Up;
      return true;
    case SDL_SCANCODE_DOWN:
      key = Key::Down;
      return true;
    case SDL_SCANCODE_LEFT:
      key = Key::Left;
      return true;
    case SDL_SCANCODE_RIGHT:
      key = Key::Right;
      return true;
    case SDL_SCANCODE_W:
      key = Key::W;
      return true;
    case SDL_SCANCODE_A:
      key = Key::A;
      return true;
    case SDL_SCANCODE_S:
      key = Key::S;
      return true;
    case SDL_SCANCODE_D:
      key = Key::D;
      return true;
    case SDL_SCANCODE_SPACE:
      key = Key::Space;
      return true;
    case SDL_SCANCODE_ESCAPE:
      key = Key::Escape;
      return true;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
      key = Key::Enter;
      return true;
    case SDL_SCANCODE_F11:
      key = Key::F11;
      return true;
    case SDL_SCANCODE_P:
      key = Key::P;
      return true;
    case SDL_SCANCODE_R:
      key = Key::R;
      return true;
    case SDL_SCANCODE_H:
      key = Key::H;
      return true;
    case SDL_SCANCODE_N:
      key = Key::N;
      return true;
    case SDL_SCANCODE_U:
      key = Key::U;
      return true;
    case SDL_SCANCODE_C:
      key = Key::C;
      return true;
    case SDL_SCANCODE_LSHIFT:
    case SDL_SCANCODE_RSHIFT:
      key = Key::LeftShift;
      return true;
    default:
      return false;
  }
}

// SDL gives fingers as fractions from the top-left corner. On an 800x600 surface, (0.25, 0.1)
// becomes (200, 540).
Vec2 SdlInput::FingerPoint(const SDL_TouchFingerEvent& finger, Vec2 drawable) {
  return {finger.x * drawable.x, (1.0f - finger.y) * drawable.y};
}

// An ended finger is dropped here, one batch after it was marked, so EndEvents has had its chance
// to publish the Ended phase.
void SdlInput::BeginEvents() {
  size_t before = touches_.size();
  touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                [](const Touch& t) { return t.phase == Touch::Phase::Ended; }),
                 touches_.end());
  touchesChanged_ = touches_.size() != before;
  for (Touch& t : touches_) {
    // A finger that began or moved needs one more publication, now as Stationary, even if no event
    // comes.
    if (t.phase != Touch::Phase::Stationary) touchesChanged_ = true;
    t.phase = Touch::Phase::Stationary;
  }
}

void SdlInput::Apply(const SDL_Event& e, Vec2 drawable, float windowToDrawable) {
  InputState& input = InputState::Current();
  const float drawableHeight = drawable.y;
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      Key key;
      if (MapKey(e.key.keysym.scancode, key)) input.SetKey(key, e.type == SDL_KEYDOWN);
      break;
    }
    case SDL_MOUSEMOTION:
      // SDL can synthesize mouse events from touches; taking them would report one finger twice.
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      // Window y runs down, the engine's runs up. With a scale of 2 and a drawable 1200 high,
      // window y 100 becomes 1200 - 200 = 1000.
      input.SetMouse(
          {e.motion.x * windowToDrawable, drawableHeight - e.motion.y * windowToDrawable});
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      // Buttons 0 left, 1 right, 2 middle.
      int button = e.button.button == SDL_BUTTON_LEFT     ? 0
                   : e.button.button == SDL_BUTTON_RIGHT  ? 1
                   : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                          : -1;
      // The position goes in before the button, so a click is never paired with an older place.
      // Other buttons still move the pointer.
      input.SetMouse(
          {e.button.x * windowToDrawable, drawableHeight - e.button.y * windowToDrawable});
      if (button >= 0) input.SetMouseButton(button, e.type == SDL_MOUSEBUTTONDOWN);
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const int id = static_cast<int>(e.tfinger.fingerId);
      const Vec2 point = FingerPoint(e.tfinger, drawable);
      auto it = std::find_if(touches_.begin(), touches_.end(),
                             [id](const Touch& t) { return t.id == id; });
      if (e.type == SDL_FINGERDOWN) {
        // A second down for a finger already held adds no duplicate.
        if (it == touches_.end()) touches_.push_back({id, point, Touch::Phase::Began});
      } else if (it != touches_.end()) {
        // Motion or release of an unknown finger is ignored. A finger that began in this batch
        // keeps Began when it moves, so its start is not lost.
        it->position = point;
        if (e.type == SDL_FINGERUP)
          it->phase = Touch::Phase::Ended;
        else if (it->phase != Touch::Phase::Began)
          it->phase = Touch::Phase::Moved;
      }
      touchesChanged_ = true;
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
      OpenController(e.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      for (auto it = controllers_.begin(); it != controllers_.end(); ++it) {
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) == e.cdevice.which) {
          SDL_GameControllerClose(*it);
          // erase invalidates the iterator, so the loop must stop here.
          controllers_.erase(it);
          break;
        }
      }
      break;
    default:
      break;
  }
}

void SdlInput::EndEvents() {
  InputState& input = InputState::Current();
  if (touchesChanged_) input.SetTouches(touches_);
  touchesChanged_ = false;
  SDL_GameController* pad = controllers_.empty() ? nullptr : controllers_.front();
  // Without a pad the state is written only when one goes away, so a gamepad the test driver
  // sets in a driven window session is not wiped every frame.
  if (!pad) {
    if (padConnected_) input.SetGamepad(false);
    padConnected_ = false;
    return;
  }
  padConnected_ = true;
  input.SetGamepad(true);
  input.SetGamepadAxis(GamepadAxis::LeftX, AxisValue(pad, SDL_CONTROLLER_AXIS_LEFTX, false));
  // SDL's stick y grows downwards; the sign is turned so that up is positive.
  input.SetGamepadAxis(GamepadAxis::LeftY, -AxisValue(pad, SDL_CONTROLLER_AXIS_LEFTY, false));
  input.SetGamepadAxis(GamepadAxis::RightX, AxisValue(pad, SDL_CONTROLLER_AXIS_RIGHTX, false));
  input.SetGamepadAxis(GamepadAxis::RightY, -AxisValue(pad, SDL_CONTROLLER_AXIS_RIGHTY, false));
  input.SetGamepadAxis(GamepadAxis::TriggerLeft,
                       AxisValue(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT, true));
  input.SetGamepadAxis(GamepadAxis::TriggerRight,
                       AxisValue(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, true));
  // Indexed by GamepadButton's numeric value: the order must follow that enum, and a new
  // enumerator needs an entry here.
  const SDL_GameControllerButton buttons[] = {SDL_CONTROLLER_BUTTON_A,
                                              SDL_CONTROLLER_BUTTON_B,
                                              SDL_CONTROLLER_BUTTON_X,
                                              SDL_CONTROLLER_BUTTON_Y,
                                              SDL_CONTROLLER_BUTTON_START,
                                              SDL_CONTROLLER_BUTTON_BACK,
                                              SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
                                              SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
                                              SDL_CONTROLLER_BUTTON_DPAD_UP,
                                              SDL_CONTROLLER_BUTTON_DPAD_DOWN,
                                              SDL_CONTROLLER_BUTTON_DPAD_LEFT,
                                              SDL_CONTROLLER_BUTTON_DPAD_RIGHT};
  for (int i = 0; i < static_cast<int>(GamepadButton::Count); ++i)
    input.SetGamepadButton(static_cast<GamepadButton>(i),
                           SDL_GameControllerGetButton(pad, buttons[i]) != 0);
  // The tilt a phone would report, from the left stick: leaning it right tips the device right.
  float lean = AxisValue(pad, SDL_CONTROLLER_AXIS_LEFTX, false);
  input.SetAcceleration(InputState::TiltFromLean(lean));
}

// Keys and mouse buttons are released at once, but fingers are only marked Ended and reach
// InputState with the next EndEvents. Controllers are left alone, since EndEvents reads their
// present state anyway.
void SdlInput::ReleaseAll() {
  InputState& input = InputState::Current();
  for (int k = 0; k < static_cast<int>(Key::Count); ++k) input.SetKey(static_cast<Key>(k), false);
  for (int b = 0; b < 3; ++b) input.SetMouseButton(b, false);
  for (Touch& t : touches_) t.phase = Touch::Phase::Ended;
  touchesChanged_ = true;
}

}  // namespace engine::desktop
