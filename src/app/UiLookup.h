#pragma once
// The interface as the test driver reads it: finding a label or button by what it shows,
// and what an element shows.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
  // The texts of the active labels in the object and below it, in order.
  static std::vector<std::string> TextsIn(const engine::SceneObject& object);
  // "button", "slider", "toggle", "dropdown", "label", "image", "canvas" or "panel".
  static const char* TypeOf(const engine::SceneObject& object);
  // A button, slider, toggle or dropdown of the object takes input.
  static bool Interactable(const engine::SceneObject& object);
};

}  // namespace app
