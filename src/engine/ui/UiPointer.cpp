/*
 * Turns pointer presses, moves and releases into actions on widgets. Down picks the widget under
 * the point and records a capture, Move drags a captured slider, and Up removes the capture and
 * acts if the release is over the same widget. While a dropdown is open its list gets each press
 * first, before any widget is picked. Each pointer has at most one capture, so several fingers can
 * work at once.
 */
#include "engine/ui/UiPointer.h"

#include <algorithm>

#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Toggle.h"
#include "platform/engine/ui/UiQueries.h"

namespace engine {

UiPointer& UiPointer::Current() {
  static UiPointer pointer;
  return pointer;
}

bool UiPointer::IsDown(std::int64_t pointer) const {
  for (const Capture& c : captures_)
    if (c.pointer == pointer) return true;
  return false;
}

UiPointer::Capture* UiPointer::Find(std::int64_t pointer) {
  for (Capture& c : captures_)
    if (c.pointer == pointer) return &c;
  return nullptr;
}

// Option 0 is at the top either way. With height 30 and 3 options, a caption at y 100 puts them at
// 70, 40 and 10; at y 50 the list would reach -40, so they go above, at 140, 110 and 80.
Rect UiPointer::OptionRect(const Rect& caption, int index, int count) {
  const float h = caption.height;
  const bool below = caption.y - h * static_cast<float>(count) >= 0;
  const float y = below ? caption.y - h * static_cast<float>(index + 1)
                        : caption.y + caption.height + h * static_cast<float>(count - 1 - index);
  return {caption.x, y, caption.width, h};
}

int UiPointer::OptionAt(Vec2 point, Vec2 screen) const {
  Dropdown* dropdown = open_.get();
  if (!dropdown || !dropdown->gameObject()->activeInHierarchy()) return -1;
  Rect caption = ScreenRectOf(*dropdown->gameObject(), screen);
  int count = static_cast<int>(dropdown->options().size());
  for (int i = 0; i < count; ++i)
    if (OptionRect(caption, i, count).Contains(point)) return i;
  return -1;
}

// Called for whatever widget is captured; those that are not sliders drop out here. With a
// rectangle from x 100 and 200 wide, x 150 gives t 0.25, or 2.5 in a range of 0 to 10.
void UiPointer::SlideTo(Selectable& widget, Vec2 point, Vec2 screen) {
  auto* slider = dynamic_cast<Slider*>(&widget);
  if (!slider) return;
  Rect r = ScreenRectOf(*slider->gameObject(), screen);
  float t = r.width > 0 ? std::clamp((point.x - r.x) / r.width, 0.0f, 1.0f) : 0.0f;
  slider->Slide(slider->minValue() + t * (slider->maxValue() - slider->minValue()));
}

bool UiPointer::Down(std::int64_t pointer, Vec2 point, Vec2 screen) {
  if (Find(pointer)) Up(pointer, point, screen);  // a lost release
  if (open_) {
    // An open list takes the press: an option is chosen on release, elsewhere it closes.
    int option = OptionAt(point, screen);
    if (option >= 0) {
      captures_.push_back({pointer, Ref<Selectable>(open_.get()), option});
      return true;
    }
    // No capture is recorded, so the matching release does nothing, and the press does not reach
    // what lies under the list.
    open_.reset();
    return true;
  }
  Selectable* widget = PickSelectable(point, screen);
  if (!widget) return false;
  captures_.push_back({pointer, Ref<Selectable>(widget), -1});
  if (auto* button = dynamic_cast<Button*>(widget)) button->SetHeld(true);
  SlideTo(*widget, point, screen);
  return true;
}

void UiPointer::Move(std::int64_t pointer, Vec2 point, Vec2 screen) {
  Capture* c = Find(pointer);
  // A pressed option ignores movement; only the place of release counts.
  if (!c || c->option >= 0) return;
  if (Selectable* widget = c->widget.get()) SlideTo(*widget, point, screen);
}

void UiPointer::Up(std::int64_t pointer, Vec2 point, Vec2 screen) {
  Capture* found = Find(pointer);
  if (!found) return;
  // Copied and erased before any action, since erasing invalidates the pointer and listeners
  // should find this pointer already up.
  Capture c = *found;
  captures_.erase(captures_.begin() + (found - captures_.data()));
  Selectable* widget = c.widget.get();
  if (!widget) return;
  if (c.option >= 0) {
    auto* dropdown = dynamic_cast<Dropdown*>(widget);
    // Let go anywhere else, the press is dropped and the list stays open.
    if (dropdown && OptionAt(point, screen) == c.option) {
      dropdown->Select(c.option);
      open_.reset();
    }
    return;
  }
  auto* button = dynamic_cast<Button*>(widget);
  // Ends the hold wherever the pointer is released, before the test that may return early.
  if (button) button->SetHeld(false);
  // Sliders act while dragged; the others act when let go over the widget they went down on.
  if (PickSelectable(point, screen) != widget) return;
  if (button) {
    button->Press();
  } else if (auto* toggle = dynamic_cast<Toggle*>(widget)) {
    toggle->Press();
  } else if (auto* dropdown = dynamic_cast<Dropdown*>(widget)) {
    if (!dropdown->options().empty()) open_ = dropdown;
  }
}

void UiPointer::ReleaseAll() {
  for (Capture& c : captures_)
    if (auto* button = dynamic_cast<Button*>(c.widget.get())) button->SetHeld(false);
  captures_.clear();
  open_.reset();
}

bool UiPointer::IsPressed(const Selectable* widget) const {
  for (const Capture& c : captures_)
    if (c.option < 0 && c.widget.get() == widget) return true;
  return false;
}

}  // namespace engine
