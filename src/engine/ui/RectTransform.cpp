#include "platform/engine/ui/RectTransform.h"

#include "engine/core/World.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Canvas.h"

namespace engine {
namespace {

// The rectangle an object lays its children out in, in its own units, and the map from those
// units to screen pixels: screen = origin + scale * point.
struct LayoutFrame {
  Rect rect;
  Vec2 origin{0};
  Vec2 scale{1};
};

LayoutFrame FrameOf(const SceneObject* object, const Vec2& screen) {
  if (!object) return {Rect{0, 0, screen.x, screen.y}};  // outside every canvas: pixels
  if (auto* canvas = object->GetComponent<Canvas>()) {
    const float s = canvas->ScaleFactor(screen);
    const Vec2 units = screen / s;
    return {Rect{0, 0, units.x, units.y}, Vec2(0), Vec2(s)};
  }
  const LayoutFrame parent = FrameOf(object->parent(), screen);
  const auto* rt = object->GetComponent<RectTransform>();
  if (!rt) return parent;
  const Rect r = rt->RectInParent(parent.rect);
  // The local scale works about the pivot: a point q of this element maps to the parent's
  // units as pivotPoint + scale * (q - pivotPoint).
  const Vec2 pivotPoint = r.min() + r.size() * rt->pivot;
  const Vec2 local = Vec2(object->transform().localScale());
  LayoutFrame frame;
  frame.rect = r;
  frame.scale = parent.scale * local;
  frame.origin = parent.origin + parent.scale * (pivotPoint - local * pivotPoint);
  return frame;
}

Rect ToScreen(const LayoutFrame& f) {
  return Rect::FromMinMax(f.origin + f.scale * f.rect.min(), f.origin + f.scale * f.rect.max());
}

}  // namespace

Rect RectTransform::RectInParent(const Rect& parent) const {
  const Vec2 anchorLow = parent.min() + parent.size() * anchorMin;
  const Vec2 anchorHigh = parent.min() + parent.size() * anchorMax;
  const Vec2 size = anchorHigh - anchorLow + sizeDelta;
  const Vec2 pivotPoint = anchorLow + (anchorHigh - anchorLow) * pivot + anchoredPosition;
  const Vec2 low = pivotPoint - size * pivot;
  return Rect::FromMinMax(low, low + size);
}

Rect RectTransform::ScreenRect(const Vec2& screenSize) const {
  return ScreenRectOf(*gameObject(), screenSize);
}

Canvas* RectTransform::canvas() const {
  // The walk up looks at every component of every ancestor, and the interface asks each frame.
  // Its answer changes only with a re-parenting, a component attached or something destroyed,
  // and each of those moves the world's hierarchy version on.
  World* world = World::Current();
  const std::uint64_t version = world ? world->hierarchyVersion() : 0;
  if (version == 0 || version != canvasVersion_) {
    canvas_ = gameObject()->GetComponentInParent<Canvas>();
    canvasVersion_ = version;
  }
  return canvas_;
}

Rect ScreenRectOf(const SceneObject& object, const Vec2& screenSize) {
  return ToScreen(FrameOf(&object, screenSize));
}

}  // namespace engine
