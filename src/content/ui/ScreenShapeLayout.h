#pragma once
// Lays a view out for the shape of the screen. The view is built for a landscape screen; on a
// screen narrower than that layout needs (a phone held upright, a window resized tall) every
// element given a tall place here moves to it, and back when the screen widens again; an
// element may also have a place for screens a little narrower than the one it was built for
// (a 4:3 tablet). Elements it fits (panels, grids) shrink, about their pivot, until they and
// their children lie on screen, clear of the edges' strips given. The layout follows the
// screen while the view is shown, so a resized window re-flows it.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/RectTransform.h"

namespace ui {

class ScreenShapeLayout final : public engine::Component {
 public:
  // Screens narrower than this, in canvas units, take the tall layout: the landscape views
  // need about this much (a 4:3 tablet still has some 1660).
  static constexpr float kTallBelowWidth = 1600;
  // Fitted elements keep this far from the screen's edges (canvas units).
  static constexpr float kFitMargin = 16;

  // An element's place on a tall screen. A zero size keeps the size it was built with.
  struct Place {
    engine::Vec2 position;
    engine::Vec2 anchor{0.5f, 0.5f};
    engine::Vec2 size{0, 0};
    float scale = 1;
    engine::Vec2 pivot{0.5f, 0.5f};
  };
  // The element keeps its present place on a wide screen and takes `place` on a tall one.
  void Tall(engine::SceneObject* element, const Place& place) {
    NarrowerThan(kTallBelowWidth, element, place);
  }
  // The element takes `place` on screens narrower than `width` canvas units (the narrowest
  // such place wins).
  void NarrowerThan(float width, engine::SceneObject* element, const Place& place);
  // Strips along the screen's edges, in canvas units, that a fitted element keeps clear of.
  struct Clear {
    float top = 0, bottom = 0;
  };
  // The element shrinks on any screen too small for it and its children.
  void Fit(engine::SceneObject* element, Clear clear);
  void Fit(engine::SceneObject* element) { Fit(element, Clear{}); }

  // Whether a screen of this size in canvas units takes the tall layout.
  static bool IsTall(const engine::Vec2& units) { return units.x < kTallBelowWidth; }
  // Lays the view out for the screen now (the component also does so when the screen changes).
  void Apply();

 protected:
  void OnEnable() override { Apply(); }
  void OnLateStep() override;

 private:
  struct Placement {
    engine::Vec2 anchorMin, anchorMax, position, size, pivot;
    float scale = 1;
  };
  struct Narrow {
    float belowWidth;
    Placement placement;
  };
  struct Entry {
    engine::Ref<engine::RectTransform> rect;
    Placement wide;
    std::vector<Narrow> narrow;
  };
  struct Fitted {
    engine::Ref<engine::RectTransform> rect;
    Clear clear;
  };
  static Placement Of(const engine::RectTransform& rect);
  static void Put(engine::RectTransform& rect, const Placement& placement);
  static void FitOnScreen(const Fitted& fitted, const engine::Vec2& screen);
  engine::Vec2 ScreenInUnits() const;

  std::vector<Entry> entries_;
  std::vector<Fitted> fitted_;
  engine::Vec2 laidOutFor_{0, 0};
};

}  // namespace ui
