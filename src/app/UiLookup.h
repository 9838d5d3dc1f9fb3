#pragma once
// The interface as the test driver reads it: finding a label or button by what it shows,
// and what an element shows.
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/SceneObject.h"

namespace app {

class UiLookup {
 public:
  // Blanks at both ends dropped, ASCII letters lower-cased: the form texts are compared in.
  static std::string Normalize(std::string_view text);
  // The object of the first active button (interactable ones first), else the first active
  // label, whose visible text matches `text` ignoring case and surrounding blanks.
  static engine::SceneObject* ByText(std::string_view text);
  // What the element shows if it is a label, button or dropdown; empty otherwise.
  static std::optional<std::string> TextOf(const engine::SceneObject& object);
};

}  // namespace app
