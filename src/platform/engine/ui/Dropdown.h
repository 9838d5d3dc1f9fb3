#pragma once
// A choice of one option from a list. The value is the index of the chosen option, always
// inside the list (0 when it is empty); the caption label shows the chosen option's text.
// onValueChanged runs only when the value really changes.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Callbacks.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Picture.h"
#include "platform/engine/ui/Selectable.h"

namespace engine {

class Image;
class Text;

struct DropdownOption {
  std::string text;
  std::shared_ptr<const Picture> picture;  // optional
};

class Dropdown final : public Selectable {
 public:
  Callbacks<int> onValueChanged;
  Ref<Text> captionText;    // optional; shows the chosen option's text
  Ref<Image> captionImage;  // optional; shows the chosen option's picture

  const std::vector<DropdownOption>& options() const { return options_; }
  // Replacing or adding options keeps the value where it is if it still exists (else clamps it,
  // without notification) and refreshes the caption.
  void SetOptions(std::vector<DropdownOption> options);
  void AddOptions(const std::vector<std::string>& texts);
  void ClearOptions();  // value 0, caption empty

  int value() const { return value_; }
  // From code: clamped into the list, then notifies if it changed.
  void SetValue(int index);
  void SetValueWithoutNotify(int index);
  // A person picks an option: refused (false) when not interactable or index is not an option.
  bool Select(int index);
  // Writes the chosen option into the caption label and picture.
  void RefreshShownValue();

 protected:
  void OnCreate() override { RefreshShownValue(); }

 private:
  void Set(int index, bool notify);
  int Clamp(int index) const;

  std::vector<DropdownOption> options_;
  int value_ = 0;
};

}  // namespace engine
