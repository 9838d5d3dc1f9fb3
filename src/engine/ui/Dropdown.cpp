/*
 * Keeps a chosen index inside the option list and mirrors that option in the caption text and
 * image. Choices by index meet in Set, which clamps, redraws and optionally notifies, while edits
 * to the list redraw without notifying.
 */
#include "platform/engine/ui/Dropdown.h"

#include <algorithm>

#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

namespace engine {

void Dropdown::SetOptions(std::vector<DropdownOption> options) {
  options_ = std::move(options);
  value_ = Clamp(value_);
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  for (const auto& text : texts) options_.push_back({text, nullptr});
  RefreshShownValue();
}

void Dropdown::ClearOptions() {
  options_.clear();
  value_ = 0;
  RefreshShownValue();
}

void Dropdown::SetValue(int index) {
  Set(index, true);
}
void Dropdown::SetValueWithoutNotify(int index) {
  Set(index, false);
}

bool Dropdown::Select(int index) {
  // Out-of-range picks are refused here, whereas SetValue clamps them: with three options,
  // Select(5) returns false but SetValue(5) chooses 2.
  if (!IsInteractable() || index < 0 || index >= static_cast<int>(options_.size())) return false;
  Set(index, true);
  return true;
}

void Dropdown::RefreshShownValue() {
  // With no options value_ is 0, which is not a valid index, so emptiness is tested first.
  const DropdownOption* chosen = options_.empty() ? nullptr : &options_[value_];
  if (Text* caption = captionText.get()) caption->text = chosen ? chosen->text : std::string();
  if (Image* image = captionImage.get()) {
    image->picture = chosen ? chosen->picture : nullptr;
    image->setEnabled(image->picture != nullptr);
  }
}

void Dropdown::Set(int index, bool notify) {
  const int v = Clamp(index);
  if (v == value_) return;
  value_ = v;
  RefreshShownValue();
  if (notify) onValueChanged.Invoke(v);
}

int Dropdown::Clamp(int index) const {
  if (options_.empty()) return 0;
  return std::clamp(index, 0, static_cast<int>(options_.size()) - 1);
}

}  // namespace engine
