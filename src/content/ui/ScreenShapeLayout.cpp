/*
 * Moves UI elements between placements as the screen changes shape, then shrinks the ones marked
 * to fit. Tall, SmallerThan and Fit only record rules; OnLateStep compares the screen's size in
 * canvas units with laidOutFor_ and calls Apply when they differ. Recording a rule resets
 * laidOutFor_, so rules added later take effect at the next step. Fitting comes after placing
 * because it measures the result.
 */
#include "content/ui/ScreenShapeLayout.h"

#include <algorithm>

#include "platform/engine/Input.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Canvas.h"

namespace ui {

using engine::RectTransform;
using engine::Vec2;

// The wide placement is copied from the element the first time it is registered, so it must
// already be in its wide place. Later calls find the same entry and do not copy it again.
ScreenShapeLayout::Entry& ScreenShapeLayout::EntryOf(engine::SceneObject* element) {
  auto* rect = element->GetComponent<RectTransform>();
  laidOutFor_ = {0, 0};
  for (Entry& e : entries_)
    if (e.rect.get() == rect) return e;
  return entries_.emplace_back(Entry{rect, Of(*rect), {}, std::nullopt});
}

// Using one anchor for both corners means the element does not stretch with its parent. The size
// is judged by x alone: {0, 50} still yields the whole wide size.
ScreenShapeLayout::Placement ScreenShapeLayout::Resolve(const Entry& entry,
                                                        const Place& place) const {
  return {place.anchor,   place.anchor,
          place.position, place.size.x > 0 ? place.size : entry.wide.size,
          place.pivot,    place.scale};
}

void ScreenShapeLayout::Tall(engine::SceneObject* element, const Place& place) {
  Entry& entry = EntryOf(element);
  entry.tall = Resolve(entry, place);
}

void ScreenShapeLayout::SmallerThan(Vec2 below, engine::SceneObject* element, const Place& place) {
  Entry& entry = EntryOf(element);
  entry.narrow.push_back({below, Resolve(entry, place)});
}

void ScreenShapeLayout::Fit(engine::SceneObject* element, Clear clear) {
  fitted_.push_back({element->GetComponent<RectTransform>(), clear});
  laidOutFor_ = {0, 0};
}

void ScreenShapeLayout::OnLateStep() {
  if (ScreenInUnits() != laidOutFor_) Apply();
}

void ScreenShapeLayout::Apply() {
  laidOutFor_ = ScreenInUnits();
  const bool tall = IsTall(laidOutFor_);
  for (const Entry& entry : entries_) {
    if (!entry.rect) continue;
    // Of several narrow rules that match, the last one added wins, so add the larger limits first.
    // With limits of {1200, 900} and then {800, 600}, a 700 by 500 screen takes the second. A tall
    // placement overrides them all.
    const Placement* chosen = &entry.wide;
    for (const Narrow& n : entry.narrow)
      if (laidOutFor_.x < n.below.x && laidOutFor_.y < n.below.y) chosen = &n.placement;
    if (tall && entry.tall) chosen = &*entry.tall;
    Put(*entry.rect, *chosen);
  }
  for (const Fitted& fitted : fitted_)
    if (fitted.rect) FitOnScreen(fitted, engine::Input::screenSize());
}

ScreenShapeLayout::Placement ScreenShapeLayout::Of(const RectTransform& rect) {
  return {rect.anchorMin, rect.anchorMax, rect.anchoredPosition,
          rect.sizeDelta, rect.pivot,     rect.gameObject()->transform().localScale().x};
}

// The scale is uniform: Of reads only x, and this writes it to x and y.
void ScreenShapeLayout::Put(RectTransform& rect, const Placement& placement) {
  rect.anchorMin = placement.anchorMin;
  rect.anchorMax = placement.anchorMax;
  rect.anchoredPosition = placement.position;
  rect.sizeDelta = placement.size;
  rect.pivot = placement.pivot;
  rect.gameObject()->transform().setLocalScale({placement.scale, placement.scale, 1});
}

// Works in screen pixels: the element and its children at full size, then the largest scale
// (at most 1) about the pivot that keeps them all a margin inside the screen.
void ScreenShapeLayout::FitOnScreen(const Fitted& fitted, const Vec2& screen) {
  RectTransform& rect = *fitted.rect;
  engine::SceneObject& element = *rect.gameObject();
  // Measuring at full size keeps an earlier shrink from feeding into the new one. It also means
  // that a fitted element does not keep the scale of its placement.
  element.transform().setLocalScale({1, 1, 1});
  const engine::Canvas* canvas = rect.canvas();
  if (!canvas || screen.x <= 0 || screen.y <= 0) return;
  const float unit = canvas->ScaleFactor(screen);
  const float margin = kFitMargin * unit;
  const float top = std::max(kFitMargin, fitted.clear.top) * unit;
  const float bottom = std::max(kFitMargin, fitted.clear.bottom) * unit;
  const engine::Rect own = engine::ScreenRectOf(element, screen);
  Vec2 low = own.min(), high = own.max();
  // Only direct children widen the measured area; deeper descendants do not count.
  for (int i = 0; i < element.childCount(); ++i) {
    const engine::SceneObject* child = element.GetChild(i);
    if (!child->GetComponent<RectTransform>()) continue;
    const engine::Rect r = engine::ScreenRectOf(*child, screen);
    low = {std::min(low.x, r.x), std::min(low.y, r.y)};
    high = {std::max(high.x, r.x + r.width), std::max(high.y, r.y + r.height)};
  }
  const Vec2 pivot = own.min() + own.size() * rect.pivot;
  float scale = 1;
  // Distances are taken from the pivot, the one point scaling leaves in place. If 600 pixels are
  // needed on a side with room for 450, the scale drops to 0.75; the tightest side decides, and a
  // pivot beyond the margin gives 0.
  const auto limit = [&scale](float room, float needed) {
    if (needed > room && needed > 0) scale = std::min(scale, std::max(room, 0.0f) / needed);
  };
  limit(pivot.x - margin, pivot.x - low.x);
  limit(screen.x - margin - pivot.x, high.x - pivot.x);
  limit(pivot.y - bottom, pivot.y - low.y);
  limit(screen.y - top - pivot.y, high.y - pivot.y);
  element.transform().setLocalScale({scale, scale, 1});
}

Vec2 ScreenShapeLayout::ScreenInUnits() const {
  // Without a canvas above it the size stays in pixels.
  const engine::Canvas* canvas = gameObject()->GetComponentInParent<engine::Canvas>();
  const Vec2 screen = engine::Input::screenSize();
  return canvas ? canvas->SizeInUnits(screen) : screen;
}

}  // namespace ui
