#pragma once
// The one visual style of the game's interface: colours, corner radii, font sizes and the
// common sizes of controls, on the 1920x1080 reference canvas. Every menu and panel takes its
// look from here.
#include "platform/engine/Math.h"
#include "platform/engine/ui/Color.h"

namespace ui::style {

using engine::Color;
using engine::Vec2;

// Colours
inline constexpr Color kBackdropTop{0.09f, 0.16f, 0.31f, 1};
inline constexpr Color kBackdrop{0.06f, 0.1f, 0.2f, 1};
inline constexpr Color kStripe{1, 1, 1, 0.035f};
inline constexpr Color kDim{0.02f, 0.03f, 0.07f, 0.72f};
inline constexpr Color kPanel{0.13f, 0.19f, 0.33f, 0.98f};
inline constexpr Color kPanelInset{0.08f, 0.12f, 0.22f, 1};
inline constexpr Color kPanelEdge{1, 1, 1, 0.14f};
inline constexpr Color kTitleBar{0.8f, 0.38f, 0.03f, 1};
inline constexpr Color kText{1, 1, 1, 1};
inline constexpr Color kTextMuted{0.72f, 0.78f, 0.9f, 1};
inline constexpr Color kTextDark{0.1f, 0.12f, 0.2f, 1};
inline constexpr Color kCoin{1, 0.8f, 0.16f, 1};
// Button colours dark enough for white labels to read on them.
inline constexpr Color kPrimary{0.1f, 0.5f, 0.2f, 1};       // go on: play, drive, claim
inline constexpr Color kSecondary{0.16f, 0.45f, 0.85f, 1};  // other choices
inline constexpr Color kAccent{0.8f, 0.38f, 0.03f, 1};      // buy, rewards
inline constexpr Color kDanger{0.86f, 0.28f, 0.26f, 1};     // exit, close
inline constexpr Color kNeutral{0.33f, 0.39f, 0.52f, 1};    // back
inline constexpr Color kLocked{0.2f, 0.24f, 0.33f, 1};
inline constexpr Color kButtonEdge{1, 1, 1, 0.25f};
inline constexpr Color kSelected{1, 0.85f, 0.3f, 1};

// Shapes
inline constexpr float kPanelRadius = 40;
inline constexpr float kButtonRadius = 30;
inline constexpr float kPillRadius = 45;
inline constexpr float kEdgeWidth = 4;

// Fonts (canvas units)
inline constexpr float kTitleFont = 96;
inline constexpr float kHeadingFont = 60;
inline constexpr float kButtonFont = 46;
inline constexpr float kBodyFont = 38;
inline constexpr float kSmallFont = 30;

// Sizes
inline constexpr Vec2 kWideButton{460, 120};
inline constexpr Vec2 kButton{340, 110};
inline constexpr Vec2 kIconButton{120, 120};
inline constexpr float kTitleBarHeight = 110;
inline constexpr float kScreenMargin = 40;

}  // namespace ui::style
