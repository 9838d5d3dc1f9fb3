#pragma once
// What the layout checks of the menus look at: the controls and labels a player reads or
// presses, and how much two of them cover each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Rect.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiQueries.h"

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

// The controls and free labels drawn under `view`, in draw order.
inline std::vector<engine::UiElement> InterfaceElementsUnder(const engine::SceneObject& view,
                                                             const engine::Vec2& screen) {
  std::vector<engine::UiElement> out;
  for (const engine::UiElement& e : engine::CollectUiElements(screen))
    if (IsUnder(e.object, &view) && IsInterfaceElement(*e.object)) out.push_back(e);
  return out;
}

// Each element lies on the screen, and none covers another (an element and its own parts
// aside) by more than two square pixels.
inline void ExpectOnScreenAndApart(const std::vector<engine::UiElement>& elements,
                                   const engine::Vec2& screen) {
  for (const engine::UiElement& e : elements) {
    const engine::Rect& r = e.rect;
    const std::string name = e.object->path();
    EXPECT_GE(r.x, -0.5f) << name;
    EXPECT_GE(r.y, -0.5f) << name;
    EXPECT_LE(r.x + r.width, screen.x + 0.5f) << name;
    EXPECT_LE(r.y + r.height, screen.y + 0.5f) << name;
  }
  for (size_t i = 0; i < elements.size(); ++i)
    for (size_t j = i + 1; j < elements.size(); ++j) {
      const engine::SceneObject* a = elements[i].object;
      const engine::SceneObject* b = elements[j].object;
      if (IsUnder(a, b) || IsUnder(b, a)) continue;
      EXPECT_LT(OverlapArea(elements[i].rect, elements[j].rect), 2.0f)
          << a->path() << " overlaps " << b->path();
    }
}

}  // namespace menus_testing
