/*
 * Lists the interface elements and operates buttons, sliders, toggles and dropdowns for the
 * driver. The four acting commands share one path: read the argument, let ReachableWidget find the
 * widget and prove that a person could use it, act on it, then answer with the state it ended in.
 * ReachableWidget throws a DriverError with the reason at the first check that fails, before the
 * widget is touched. The ui command only reads, building its answer from UiLookup and ValueOf.
 */
#include "app/UiCommands.h"

#include "app/DriverTarget.h"
#include "app/UiLookup.h"
#include "engine/host/ObjectLookup.h"
#include "platform/engine/DriverFields.h"
#include "platform/engine/Input.h"
#include "platform/engine/Ui.h"

namespace app {

using engine::DriverError;
using engine::EngineHost;
using Json = nlohmann::json;
namespace field = engine::driver;

namespace {

// Null stands for "has no value" and makes Describe leave the key out. A toggle that is off gives
// false and a dropdown at its first option gives 0; neither is null, so both are still reported.
Json ValueOf(const engine::SceneObject& o) {
  if (auto* s = o.GetComponent<engine::Slider>()) return field::ShortNumber(s->value());
  if (auto* t = o.GetComponent<engine::Toggle>()) return t->isOn();
  if (auto* d = o.GetComponent<engine::Dropdown>()) return d->value();
  return nullptr;
}

Json Describe(const engine::SceneObject& o, const engine::Rect& rect) {
  Json e{{"path", engine::ObjectLookup::FullPath(o)},
         {"type", UiLookup::TypeOf(o)},
         {"interactable", UiLookup::Interactable(o)},
         {"rect", Json::array({field::ShortNumber(rect.x), field::ShortNumber(rect.y),
                               field::ShortNumber(rect.width), field::ShortNumber(rect.height)})}};
  // Left out when the element is no label, button or dropdown; one that shows an empty text still
  // gets the key.
  if (auto text = UiLookup::TextOf(o)) e["text"] = *text;
  if (Json v = ValueOf(o); !v.is_null()) e["value"] = v;
  if (auto* d = o.GetComponent<engine::Dropdown>()) {
    Json options = Json::array();
    for (const engine::DropdownOption& option : d->options()) options.push_back(option.text);
    e["options"] = std::move(options);
  }
  return e;
}

Json Ui(const Json&, EngineHost&) {
  Json elements = Json::array();
  for (const engine::UiElement& e : engine::CollectUiElements(engine::Input::screenSize()))
    elements.push_back(Describe(*e.object, e.rect));
  return Json{{"elements", std::move(elements)}};
}

// The widget of type W named by the command, checked the way a person meets it: shown, able to
// take input, and the topmost thing at its centre.
template <class W>
W& ReachableWidget(const Json& command, const char* kind, bool allowText) {
  // The target is read before it is resolved, so a malformed one is reported as such and not as an
  // object that wasn't found. With allowText, which only click sets, it may also be named by its
  // text.
  const DriverTarget target = DriverTarget::Read(command, allowText);
  engine::SceneObject* object = target.Resolve();
  if (!object) throw DriverError("no object with " + target.Describe());
  W* widget = object->GetComponent<W>();
  if (!widget) {
    // A label found by its text stands for the widget it labels.
    widget = object->GetComponentInParent<W>();
  }
  // Names the object that was found, for the error that it is no widget of this kind. The later
  // errors use widgetPath, which can be a parent of it.
  const std::string path = engine::ObjectLookup::FullPath(*object);
  if (!widget) throw DriverError(path + " is not a " + kind);
  const std::string widgetPath = engine::ObjectLookup::FullPath(*widget->gameObject());
  // From the widest cause to the narrowest: an inactive object is reported as inactive, though its
  // widget could fail the later checks as well.
  if (!widget->gameObject()->activeInHierarchy()) throw DriverError(widgetPath + " is not active");
  if (!widget->isActiveAndEnabled()) throw DriverError(widgetPath + " is disabled");
  if (!widget->IsInteractable()) throw DriverError(widgetPath + " is not interactable");
  // The rectangle and the pick must use the same screen size, or the centre would be looked up in
  // different coordinates.
  const engine::Vec2 screen = engine::Input::screenSize();
  const engine::Vec2 centre = engine::ScreenRectOf(*widget->gameObject(), screen).center();
  engine::Selectable* reached = engine::PickSelectable(centre, screen);
  // Compared by identity: another widget of the same type on top is a refusal too. When a
  // Selectable was hit, its path goes into the error.
  if (reached != widget) {
    if (reached)
      throw DriverError(widgetPath + " is covered by " +
                        engine::ObjectLookup::FullPath(*reached->gameObject()));
    throw DriverError(widgetPath + " cannot be reached: another element or none is on top of it");
  }
  return *widget;
}

Json Click(const Json& command, EngineHost&) {
  engine::Button& button = ReachableWidget<engine::Button>(command, "button", true);
  // Pointer down, up, then the click, as a finger does it.
  button.SetHeld(true);
  // Released before Press, so the button is not left held when the click is refused.
  button.SetHeld(false);
  if (!button.Press()) throw DriverError("the button refused the click");
  return Json{{"path", engine::ObjectLookup::FullPath(*button.gameObject())}};
}

Json SliderCommand(const Json& command, EngineHost&) {
  // Read before the widget is looked up, so a bad value is reported first and nothing has moved.
  const float value = field::FloatField(command, "value");
  engine::Slider& slider = ReachableWidget<engine::Slider>(command, "slider", false);
  if (!slider.Slide(value)) throw DriverError("the slider refused the value");
  // The value is read back from the slider, so a request beyond its range answers with the clamped
  // value.
  return Json{{"value", field::ShortNumber(slider.value())}};
}

Json ToggleCommand(const Json& command, EngineHost&) {
  const bool on = field::BoolField(command, "on");
  engine::Toggle& toggle = ReachableWidget<engine::Toggle>(command, "toggle", false);
  // Pressed only if the state differs, since a press would flip a toggle that is already right.
  // Sending the same command twice is therefore harmless.
  if (toggle.isOn() != on && !toggle.Press()) throw DriverError("the toggle refused the click");
  // Press can succeed and still leave the state as it was, so the result is tested again.
  if (toggle.isOn() != on) throw DriverError("the toggle stays on: its group keeps one toggle on");
  return Json{{"on", toggle.isOn()}};
}

Json DropdownCommand(const Json& command, EngineHost&) {
  // The upper bound only keeps the number within int for the cast below; the real limit is known
  // once the dropdown is found.
  const long long index = field::IntegerField(command, "index", 0, 1 << 30);
  engine::Dropdown& dropdown = ReachableWidget<engine::Dropdown>(command, "dropdown", false);
  const int count = static_cast<int>(dropdown.options().size());
  // With three options, 0 to 2 pass and 3 is refused, the error naming both the range and the
  // count.
  if (index >= count)
    throw DriverError("field \"index\" must be an option from 0 to " + std::to_string(count - 1) +
                      " (the dropdown has " + std::to_string(count) + ")");
  if (!dropdown.Select(static_cast<int>(index)))
    throw DriverError("the dropdown refused the choice");
  return Json{{"index", dropdown.value()}, {"text", engine::VisibleText(*dropdown.gameObject())}};
}

}  // namespace

void AddUiCommands(engine::DriverCommands& table) {
  const std::vector<engine::DriverField> widget = DriverTarget::Fields(false);
  // Copies the shared target fields and adds one, so each command gets its own list. A field a
  // handler reads must be listed, because Dispatch refuses unlisted ones before the handler runs.
  auto with = [&](engine::DriverField extra) {
    std::vector<engine::DriverField> fields = widget;
    fields.push_back(std::move(extra));
    return fields;
  };
  table.Add("ui",
            "answers every active interface element: path, type, text, interactable, value, rect",
            {}, Ui);
  table.Add("click", "clicks a button that is active, interactable and on top at its centre",
            DriverTarget::Fields(true), Click);
  table.Add("slider", "moves a slider as a drag would; answers value",
            with({"value", "the new value (clamped to the slider's range)"}), SliderCommand);
  table.Add("toggle", "switches a toggle; answers on", with({"on", "true or false"}),
            ToggleCommand);
  table.Add("dropdown", "chooses an option; answers index, text",
            with({"index", "option index from 0"}), DropdownCommand);
}

}  // namespace app
