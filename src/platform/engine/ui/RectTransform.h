#pragma once
// Placement of an interface element inside its parent's rectangle.
//
// The anchors are fractions of the parent rectangle (0,0 bottom-left, 1,1 top-right). With both
// anchors equal, the element has the size sizeDelta and its pivot sits anchoredPosition away
// from the anchor point; with anchors apart, the element stretches between them and sizeDelta
// is added to that span. Units are canvas units (see Canvas). The parent rectangle is that of
// the nearest ancestor with a RectTransform; objects without one are passed through. An object
// with a Canvas covers the whole screen. The transform's local scale scales the element and its
// children about the pivot (tweens pulse labels that way); local position and rotation are not
// used for layout (the renderer may rotate a picture about its pivot).
#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/ui/Rect.h"

namespace engine {

class Canvas;

class RectTransform final : public Component {
 public:
  Vec2 anchoredPosition{0, 0};
  Vec2 sizeDelta{100, 100};
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};

  // Both anchors at one point of the parent, e.g. (1, 0) for the bottom-right corner.
  void SetAnchor(const Vec2& anchor) { anchorMin = anchorMax = anchor; }
  // The element's rectangle in its parent's units, given the parent's rectangle.
  Rect RectInParent(const Rect& parent) const;
  // The rectangle on a screen of that size, in pixels with the origin bottom-left.
  Rect ScreenRect(const Vec2& screenSize) const;
  // The canvas this element belongs to (nearest ancestor with one), or null.
  Canvas* canvas() const;

 private:
  // The last answer of canvas(), kept while the world's hierarchy version stays the same.
  mutable Canvas* canvas_ = nullptr;
  mutable std::uint64_t canvasVersion_ = 0;
};

// The screen rectangle of any object: its own RectTransform's, else its parent's, else (outside
// every canvas) the whole screen.
Rect ScreenRectOf(const SceneObject& object, const Vec2& screenSize);

}  // namespace engine
