#pragma once
// Lays a view out for the shape of the screen. The view is built for a landscape screen; on a
// screen narrower than that layout needs (a phone held upright, a window resized tall) every
// element given a tall place here moves to it, and back when the screen widens again; an
// element may also have a place for landscape screens a little narrower or lower than the one
// it was built for (a 4:3 tablet, a 21:9 phone). Elements it fits (panels, grids) shrink,
// about their pivot, until they and their children lie on screen, clear of the edges' strips
// given. The layout follows the screen while the view is shown, so a resized window re-flows
// it.
#include <optional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/RectTransform.h"

namespace ui {

class ScreenShapeLayout final : public engine::Component {
 public:
  // Screens narrower than this, in canvas units, and at least as tall as kTallFromHeight take
  // the tall layout: the landscape views need about this much width (a 4:3 tablet still has
  // some 1660), the tall ones this height (a 3:4 tablet held upright has some 1660). Squarer
  // screens (1:1 has 1440 by 1440) keep the landscape layout.
  static constexpr float kTallBelowWidth = 1600;
  static constexpr float kTallFromHeight = 1600;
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
  void Tall(engine::SceneObject* element, const Place& place);
  // The element takes `place` on landscape screens narrower than `width`, or lower than
  // `height`, canvas units. Of these places the last one given that applies wins; a tall place
  // wins over them all.
  void NarrowerThan(float width, engine::SceneObject* element, const Place& place) {
    SmallerThan({width, kAny}, element, place);
  }
  void LowerThan(float height, engine::SceneObject* element, const Place& place) {
    SmallerThan({kAny, height}, element, place);
  }
  // Strips along the screen's edges, in canvas units, that a fitted element keeps clear of.
  struct Clear {
    float top = 0, bottom = 0;
  };
  // The element shrinks on any screen too small for it and its children.
  void Fit(engine::SceneObject* element, Clear clear);
  void Fit(engine::SceneObject* element) { Fit(element, Clear{}); }

  // Whether a screen of this size in canvas units takes the tall layout.
  static bool IsTall(const engine::Vec2& units) {
    return units.x < kTallBelowWidth && units.y >= kTallFromHeight;
  }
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
  static constexpr float kAny = 1e9f;
  // A place for screens smaller than `below` in both directions.
  struct Narrow {
    engine::Vec2 below;
    Placement placement;
  };
  void SmallerThan(engine::Vec2 below, engine::SceneObject* element, const Place& place);
  struct Entry {
    engine::Ref<engine::RectTransform> rect;
    Placement wide;
    std::vector<Narrow> narrow;
    std::optional<Placement> tall;
  };
  Entry& EntryOf(engine::SceneObject* element);
  Placement Resolve(const Entry& entry, const Place& place) const;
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
