#pragma once
// What the layout checks of the menus look at: the controls and labels a player reads or
// presses, and how much two of them cover each other.
#include <algorithm>

#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Rect.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"

namespace menus_testing {

inline bool IsUnder(const engine::SceneObject* object, const engine::SceneObject* ancestor) {
  for (const engine::SceneObject* o = object; o; o = o->parent())
    if (o == ancestor) return true;
  return false;
}

// The controls and the labels that are not part of a control: what a player reads or presses.
inline bool IsInterfaceElement(const engine::SceneObject& object) {
  if (object.GetComponent<engine::Selectable>()) return true;
  if (!object.GetComponent<engine::Text>()) return false;
  for (const engine::SceneObject* o = object.parent(); o; o = o->parent())
    if (o->GetComponent<engine::Selectable>()) return false;
  return true;
}

inline float OverlapArea(const engine::Rect& a, const engine::Rect& b) {
  const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
  const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
  return w > 0 && h > 0 ? w * h : 0;
}

}  // namespace menus_testing
