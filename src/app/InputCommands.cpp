/*
 * Turns driver commands for pointers, keys, a gamepad and tilt into changes of the shared input
 * state, and passes presses on to the interface as well. The handlers read fields from the JSON
 * command, throw DriverError on a bad one, and answer with state read back after the change.
 * Pointer and key commands can also run frames through FrameRunner, so that a tap or a key press
 * lasts for a frame the game can see; gamepad and tilt commands set state without running any.
 * What one command sets stays in place for the next, so a drag can be built from down, move and
 * up.
 */
#include "app/InputCommands.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "app/DriverTarget.h"
#include "app/FrameRunner.h"
#include "engine/host/EngineHost.h"
#include "engine/host/ObjectLookup.h"
#include "engine/ui/PauseKey.h"
#include "engine/ui/UiPointer.h"
#include "platform/engine/DriverFields.h"
#include "platform/engine/Input.h"
#include "platform/engine/Ui.h"

namespace app {

using engine::DriverError;
using engine::EngineHost;
using engine::InputState;
using engine::Touch;
using engine::Vec2;
using Json = nlohmann::json;
namespace field = engine::driver;

namespace {

constexpr long long kMaxFingers = 10;

Json ToJson(Vec2 v) {
  return Json::array({field::ShortNumber(v.x), field::ShortNumber(v.y)});
}

// Converts the hold time to whole frames, rounded to the nearest: with a step of 1/60 s, 0.5 s
// gives 30 frames and 0.001 s gives none.
long long HoldFrames(const Json& command, EngineHost& host) {
  const double seconds = field::NumberField(command, "seconds");
  if (seconds < 0 || seconds > 3600) throw DriverError("field \"seconds\" must be from 0 to 3600");
  return std::llround(seconds / host.frameStep());
}

// ---- pointers ----

struct Pointer {
  // A pointer is the mouse or one finger; `finger` has meaning only when this is false.
  bool mouse = true;
  int finger = 0;
  std::int64_t id() const { return mouse ? engine::UiPointer::kMouse : finger; }
  Json name() const { return mouse ? Json("mouse") : Json(finger); }

  static Pointer Read(const Json& command) {
    Pointer p;
    // The presence of the field decides, not its value, because finger 0 is a valid touch.
    if (field::HasField(command, "finger")) {
      p.mouse = false;
      p.finger = static_cast<int>(field::IntegerField(command, "finger", 0, kMaxFingers - 1));
    }
    return p;
  }

  // An ended touch counts as absent. Its entry can still be in the list after Up, and without the
  // phase test the finger would look pressed.
  const Touch* touch() const {
    for (const Touch& t : engine::Input::touches())
      if (t.id == finger && t.phase != Touch::Phase::Ended) return &t;
    return nullptr;
  }
  bool down() const {
    // Either source is enough for the mouse: a press known only to the button state or only to the
    // interface still counts, so it can be let go.
    return mouse ? engine::Input::GetMouseButton(0) || engine::UiPointer::Current().IsDown(id())
                 : touch() != nullptr;
  }
  Vec2 position() const {
    if (mouse) return engine::Input::mousePosition();
    const Touch* t = touch();
    return t ? t->position : Vec2{0};
  }

  // Works on a copy of the touch list and hands the whole list back. The old entry of this finger
  // is removed first, so it has one entry at a time, while the other fingers keep theirs.
  void SetTouch(Vec2 point, Touch::Phase phase) const {
    std::vector<Touch> touches = engine::Input::touches();
    std::erase_if(touches, [&](const Touch& t) { return t.id == finger; });
    touches.push_back({finger, point, phase});
    InputState::Current().SetTouches(std::move(touches));
  }

  // Returns whether the interface took the press.
  bool Down(Vec2 point) const {
    // The input state changes before the interface hears of the press, so code that the interface
    // runs in response already reads the new position and button.
    if (mouse) {
      InputState::Current().SetMouse(point);
      InputState::Current().SetMouseButton(0, true);
    } else {
      SetTouch(point, Touch::Phase::Began);
    }
    return engine::UiPointer::Current().Down(id(), point, engine::Input::screenSize());
  }
  void Move(Vec2 point) const {
    if (mouse) {
      InputState::Current().SetMouse(point);
    } else {
      // A finger moved while its touch is still in Began keeps that phase; changing it to Moved
      // would hide the start of the touch from the game. The finger must be down here, as
      // `touch()` is dereferenced; PointerCommand checks that before it calls Move.
      const bool began = touch()->phase == Touch::Phase::Began;
      SetTouch(point, began ? Touch::Phase::Began : Touch::Phase::Moved);
    }
    engine::UiPointer::Current().Move(id(), point, engine::Input::screenSize());
  }
  void Up(Vec2 point) const {
    // The pointer goes to the release point before the button goes up, so a drag can end somewhere
    // other than where it last was.
    if (mouse) {
      InputState::Current().SetMouse(point);
      InputState::Current().SetMouseButton(0, false);
    } else {
      SetTouch(point, Touch::Phase::Ended);
    }
    engine::UiPointer::Current().Up(id(), point, engine::Input::screenSize());
  }
};

// The screen point of the command: "at" [x, y], or the centre of a named interface object.
std::optional<Vec2> PointOf(const Json& command) {
  // Returns nothing when the command gives neither form. That is no error here: "up" then uses the
  // pointer's own position, and the actions that need a point throw themselves.
  const bool hasAt = field::HasField(command, "at");
  const bool hasTarget = field::HasField(command, "name") || field::HasField(command, "path") ||
                         field::HasField(command, "text");
  if (hasAt && hasTarget) throw DriverError("give \"at\" or an object, not both");
  if (hasAt) {
    const Json& at = command["at"];
    // The order matters: the array and its size are checked before the elements are indexed, and
    // their type before they are converted.
    if (!at.is_array() || at.size() != 2 || !at[0].is_number() || !at[1].is_number() ||
        !std::isfinite(at[0].get<double>()) || !std::isfinite(at[1].get<double>()))
      throw DriverError("field \"at\" must be a screen point [x, y] in pixels");
    return Vec2(at[0].get<float>(), at[1].get<float>());
  }
  if (!hasTarget) return std::nullopt;
  const DriverTarget target = DriverTarget::Read(command, true);
  engine::SceneObject* object = target.Resolve();
  if (!object) throw DriverError("no object with " + target.Describe());
  if (!object->GetComponent<engine::RectTransform>())
    throw DriverError(engine::ObjectLookup::FullPath(*object) +
                      " is not on the screen (not an "
                      "interface object); give \"at\"");
  if (!object->activeInHierarchy())
    throw DriverError(engine::ObjectLookup::FullPath(*object) + " is not active");
  // Computed for the current screen size. A rectangle 100 pixels wide that starts at x = 40 is
  // pressed at x = 90.
  return engine::ScreenRectOf(*object, engine::Input::screenSize()).center();
}

// The point is worked out once, before any frame runs, so a hold on a named object stays at that
// place even if the object moves away. The branches then differ in what they require: a press
// needs a point, a finger move needs a point and a finger that is down, and "up" needs only a
// pointer that is down.
Json PointerCommand(const Json& command, EngineHost& host) {
  const std::string action = field::StringField(command, "action");
  const Pointer pointer = Pointer::Read(command);
  const std::optional<Vec2> given = PointOf(command);
  FrameRunner frames(command, host);
  Json answer{{"pointer", pointer.name()}};
  auto needDown = [&] {
    if (!pointer.down())
      throw DriverError("pointer " + pointer.name().dump() + " is not down; press it first");
  };
  if (action == "hold" && !field::HasField(command, "seconds"))
    throw DriverError("missing field \"seconds\" (how long to hold)");
  if (action != "hold" && field::HasField(command, "seconds"))
    throw DriverError("field \"seconds\" goes with \"hold\" only");

  if (action == "down" || action == "tap" || action == "hold") {
    if (!given) throw DriverError("missing field \"at\", \"name\", \"path\" or \"text\"");
    // Without this, two presses in a row would reach the interface with no release between them.
    if (pointer.down()) pointer.Up(pointer.position());  // a lost release
    answer["interface"] = pointer.Down(*given);
    // The press has to last a frame. If down and up both happened between two frames, game code
    // that polls the button would see neither.
    if (action == "tap") frames.Run(1);
    if (action == "hold") frames.Run(HoldFrames(command, host));
    if (action != "down") {
      pointer.Up(pointer.position());
      frames.Run(1);  // the frame that sees it let go
    }
  } else if (action == "move") {
    if (!given) throw DriverError("missing field \"at\", \"name\", \"path\" or \"text\"");
    // A mouse can move with no button pressed, but a finger has a position only while it touches.
    if (!pointer.mouse) needDown();
    pointer.Move(*given);
  } else if (action == "up") {
    needDown();
    pointer.Up(given.value_or(pointer.position()));
  } else {
    throw DriverError(
        "field \"action\" must be \"down\", \"move\", \"up\", \"tap\" or \"hold\", "
        "not \"" +
        action + "\"");
  }
  answer["at"] = ToJson(given.value_or(pointer.position()));
  // Read back from the input, so after a tap, a hold or an "up" it shows whether the pointer
  // really was let go.
  answer["down"] = pointer.down();
  frames.Report(answer);
  return answer;
}

// ---- keys ----

engine::Key KeyOf(const Json& command) {
  const std::string name = field::StringField(command, "key");
  if (auto key = engine::KeyNamed(name)) return *key;
  std::string known;
  // Walks the enum from 0 up to Count, so a key added before Count shows up in the message without
  // a change here. This relies on the values having no gaps.
  for (int k = 0; k < static_cast<int>(engine::Key::Count); ++k)
    known += (k ? ", " : "") + std::string(engine::NameOf(static_cast<engine::Key>(k)));
  throw DriverError("no key named \"" + name + "\"; the keys are " + known);
}

void SetKey(engine::Key key, bool down) {
  // Read before SetKey overwrites it. The interface is told only of a change from up to down, so a
  // second "down" for a held key does not act twice.
  const bool wasDown = engine::Input::GetKey(key);
  InputState::Current().SetKey(key, down);
  // What the window does on a key going down besides recording it.
  if (down && !wasDown) engine::InterfaceKeyDown(key);
}

// "down" and "up" run no frames and leave the key as set, so several keys can be held together by
// sending one command for each. "press" and "hold" run their frames here and end with the key up.
Json KeyCommand(const Json& command, EngineHost& host) {
  const engine::Key key = KeyOf(command);
  const std::string action = field::StringField(command, "action");
  FrameRunner frames(command, host);
  if (action == "hold" && !field::HasField(command, "seconds"))
    throw DriverError("missing field \"seconds\" (how long to hold)");
  if (action != "hold" && field::HasField(command, "seconds"))
    throw DriverError("field \"seconds\" goes with \"hold\" only");
  if (action == "down") {
    SetKey(key, true);
  } else if (action == "up") {
    SetKey(key, false);
  } else if (action == "press" || action == "hold") {
    SetKey(key, true);
    // A press lasts one frame; a hold of 1.5 s at a step of 1/60 s lasts 90. The single frame
    // after the release lets the game see the key up before the answer is built.
    frames.Run(action == "press" ? 1 : HoldFrames(command, host));
    SetKey(key, false);
    frames.Run(1);
  } else {
    throw DriverError("field \"action\" must be \"down\", \"up\", \"press\" or \"hold\", not \"" +
                      action + "\"");
  }
  Json answer{{"key", engine::NameOf(key)}, {"down", engine::Input::GetKey(key)}};
  frames.Report(answer);
  return answer;
}

// ---- gamepad and tilt ----

Json GamepadState() {
  // Reads the whole pad back by walking both enums up to Count, so the answer includes what
  // earlier commands left set, not just what this one changed.
  Json buttons = Json::object();
  for (int b = 0; b < static_cast<int>(engine::GamepadButton::Count); ++b) {
    const auto button = static_cast<engine::GamepadButton>(b);
    buttons[std::string(engine::NameOf(button))] = engine::Input::GetGamepadButton(button);
  }
  Json axes = Json::object();
  for (int a = 0; a < static_cast<int>(engine::GamepadAxis::Count); ++a) {
    const auto axis = static_cast<engine::GamepadAxis>(a);
    axes[std::string(engine::NameOf(axis))] =
        field::ShortNumber(engine::Input::GetGamepadAxis(axis));
  }
  return Json{{"connected", engine::Input::gamepadConnected()},
              {"buttons", std::move(buttons)},
              {"axes", std::move(axes)}};
}

// Applies the command in a fixed order: reset, connection, buttons, axes, tilt. With "release":
// true and "axes": {"left_x": -0.5}, everything goes to rest first and the left stick then ends at
// -0.5.
Json GamepadCommand(const Json& command, EngineHost&) {
  InputState& input = InputState::Current();
  // Everything is read before anything changes: a bad field changes nothing.
  std::vector<std::pair<engine::GamepadButton, bool>> buttons;
  // Name and value pairs wait in these lists until every field has been checked.
  std::vector<std::pair<engine::GamepadAxis, float>> axes;
  if (field::HasField(command, "buttons")) {
    const Json& given = command["buttons"];
    if (!given.is_object())
      throw DriverError("field \"buttons\" must be an object such as {\"south\": true}");
    for (const auto& [name, down] : given.items()) {
      const auto button = engine::GamepadButtonNamed(name);
      if (!button) throw DriverError("no gamepad button named \"" + name + "\"");
      if (!down.is_boolean()) throw DriverError("button \"" + name + "\" must be true or false");
      buttons.emplace_back(*button, down.get<bool>());
    }
  }
  if (field::HasField(command, "axes")) {
    const Json& given = command["axes"];
    if (!given.is_object())
      throw DriverError("field \"axes\" must be an object such as {\"left_x\": -0.5}");
    for (const auto& [name, value] : given.items()) {
      const auto axis = engine::GamepadAxisNamed(name);
      if (!axis) throw DriverError("no gamepad axis named \"" + name + "\"");
      const bool trigger =
          *axis == engine::GamepadAxis::TriggerLeft || *axis == engine::GamepadAxis::TriggerRight;
      // A trigger rests at 0 and moves one way, so -0.5 is refused for trigger_left but accepted
      // for left_x.
      const double low = trigger ? 0 : -1;
      // Written as a negated range test so that a NaN, for which both comparisons are false, is
      // refused too.
      if (!value.is_number() || !(value.get<double>() >= low && value.get<double>() <= 1))
        throw DriverError("axis \"" + name + "\" must be a number from " +
                          field::FormatNumber(low) + " to 1");
      axes.emplace_back(*axis, value.get<float>());
    }
  }
  const bool release = field::HasField(command, "release") && field::BoolField(command, "release");
  // An explicit field decides. Otherwise a connected pad stays connected, and naming any button or
  // axis connects one, even if the value given is false or 0.
  const bool connected =
      field::HasField(command, "connected")
          ? field::BoolField(command, "connected")
          : engine::Input::gamepadConnected() || !buttons.empty() || !axes.empty();
  // Disconnecting clears the pad as well, so a button held by an earlier command does not stay
  // down after the pad has gone.
  if (release || !connected) {
    for (int b = 0; b < static_cast<int>(engine::GamepadButton::Count); ++b)
      input.SetGamepadButton(static_cast<engine::GamepadButton>(b), false);
    for (int a = 0; a < static_cast<int>(engine::GamepadAxis::Count); ++a)
      input.SetGamepadAxis(static_cast<engine::GamepadAxis>(a), 0);
  }
  input.SetGamepad(connected);
  for (auto [button, down] : buttons) {
    // Read after the reset above. With "release" set, a button held earlier counts as up here, so
    // giving it as true again is a new press for the interface.
    const bool wasDown = engine::Input::GetGamepadButton(button);
    input.SetGamepadButton(button, down);
    // As the window does on a button going down.
    if (down && !wasDown) engine::InterfaceButtonDown(button);
  }
  // The axes must be set before the tilt, which is taken from the left stick's new value. While a
  // pad is connected, any gamepad command therefore replaces a tilt set earlier by the "tilt"
  // command.
  for (auto [axis, value] : axes) input.SetGamepadAxis(axis, value);
  // As the window does: a connected pad's left stick stands in for the tilt.
  if (connected)
    input.SetAcceleration(
        InputState::TiltFromLean(engine::Input::GetGamepadAxis(engine::GamepadAxis::LeftX)));
  return GamepadState();
}

Json TiltCommand(const Json& command, EngineHost&) {
  const bool hasLean = field::HasField(command, "lean");
  const bool hasAcceleration = field::HasField(command, "acceleration");
  // Equal flags mean that both fields were given or neither was; exactly one is needed.
  if (hasLean == hasAcceleration) throw DriverError("give \"lean\" or \"acceleration\"");
  if (hasLean) {
    const double lean = field::NumberField(command, "lean");
    if (lean < -1 || lean > 1) throw DriverError("field \"lean\" must be from -1 to 1");
    // Uses the same conversion as the gamepad, so a lean of 0.5 gives the same acceleration as
    // left_x at 0.5.
    InputState::Current().SetAcceleration(InputState::TiltFromLean(static_cast<float>(lean)));
  } else {
    // Taken as given, with no conversion and no range check here.
    InputState::Current().SetAcceleration(field::Vec3Field(command, "acceleration"));
  }
  return Json{{"acceleration", field::ToJson(engine::Input::acceleration())}};
}

}  // namespace

// The field lists here and the lookups in the handlers are tied together only by their strings, so
// a renamed field has to change in both places.
void AddInputCommands(engine::DriverCommands& table) {
  std::vector<engine::DriverField> pointerFields = {
      {"action", "\"down\", \"move\", \"up\", \"tap\" (down, a frame, up) or \"hold\""},
      {"at", "screen point [x, y] in pixels, origin bottom-left"},
      {"finger", "finger 0 to 9 (a touch); left out: the mouse"},
      {"seconds", "how long \"hold\" keeps it down"},
  };
  // The object fields are an alternative to "at". The prefix tells the reader of the help that
  // naming an object means pressing its centre.
  for (engine::DriverField& f : DriverTarget::Fields(true)) {
    f.about = "at the centre of the interface object: " + f.about;
    pointerFields.push_back(std::move(f));
  }
  pointerFields.push_back(FrameRunner::WallField());
  table.Add("pointer",
            "presses, moves and lets go of the mouse or a finger as a person does (buttons act "
            "when let go over them); answers pointer, at, down, interface (the press was taken "
            "by the interface), frames",
            std::move(pointerFields), PointerCommand);
  table.Add("key",
            "presses and lets go of a key by name (up, down, left, right, w, a, s, d, space, "
            "escape, ...); answers key, down, frames",
            {{"key", "key name"},
             {"action", "\"down\", \"up\", \"press\" (down, a frame, up) or \"hold\""},
             {"seconds", "how long \"hold\" keeps it down"},
             FrameRunner::WallField()},
            KeyCommand);
  table.Add("gamepad",
            "sets the gamepad: connected, buttons and sticks stay as set; answers the state",
            {{"connected", "true or false (setting a button or axis connects it)"},
             {"buttons",
              "{name: true/false}: south, east, west, north, start, back, "
              "left_shoulder, right_shoulder"},
             {"axes",
              "{name: value}: left_x, left_y, right_x, right_y (-1 to 1), "
              "trigger_left, trigger_right (0 to 1)"},
             {"release", "true: every button up and every axis at rest first"}},
            GamepadCommand);
  table.Add("tilt", "sets the device tilt; answers acceleration",
            {{"lean", "-1 (left) to 1 (right), as the gamepad's stick leans it"},
             {"acceleration", "[x, y, z] in g"}},
            TiltCommand);
}

}  // namespace app
