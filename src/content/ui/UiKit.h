#pragma once
// The shared building blocks of the game's interface, in the one style of UiStyle.h: screens,
// rounded panels with a title, text and icon buttons, the coin balance with its icon, lock
// badges and price tags. Positions and sizes are canvas units (1920x1080 reference); objects
// are named by the caller (buttons after the operation they are bound to).
#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Color.h"
#include "platform/engine/ui/Text.h"

namespace engine {
class SceneObject;
class Button;
class Image;
class RectTransform;
class Slider;
class Toggle;
struct Picture;
}  // namespace engine

namespace ui {

class ScreenShapeLayout;
using engine::Color;
using engine::SceneObject;
using engine::Vec2;

namespace anchor {
inline constexpr Vec2 kCenter{0.5f, 0.5f};
inline constexpr Vec2 kTop{0.5f, 1};
inline constexpr Vec2 kBottom{0.5f, 0};
inline constexpr Vec2 kTopLeft{0, 1};
inline constexpr Vec2 kTopRight{1, 1};
inline constexpr Vec2 kBottomLeft{0, 0};
inline constexpr Vec2 kBottomRight{1, 0};
inline constexpr Vec2 kLeft{0, 0.5f};
inline constexpr Vec2 kRight{1, 0.5f};
}  // namespace anchor

// Names of the interface pictures (drawn in code); RegisterUiPictures makes them.
namespace pictures {
inline constexpr std::string_view kCoin = "ui/coin";
inline constexpr std::string_view kStar = "ui/star";
inline constexpr std::string_view kLock = "ui/lock";
inline constexpr std::string_view kArrowLeft = "ui/arrow_left";
inline constexpr std::string_view kArrowRight = "ui/arrow_right";
inline constexpr std::string_view kHome = "ui/home";
inline constexpr std::string_view kRestart = "ui/restart";
inline constexpr std::string_view kCircle = "ui/circle";
}  // namespace pictures
void RegisterUiPictures();

enum class ButtonKind { Primary, Secondary, Accent, Danger, Neutral };
Color ButtonColor(ButtonKind kind);

// An empty element at a place in its parent.
SceneObject* Element(SceneObject* parent, std::string name, Vec2 position, Vec2 size,
                     Vec2 anchorPoint = anchor::kCenter);
// An element stretched over its whole parent.
SceneObject* Stretched(SceneObject* parent, std::string name);

engine::Text* Label(SceneObject* parent, std::string name, std::string text, Vec2 position,
                    Vec2 size, float fontSize, const Color& color = Color{1, 1, 1, 1},
                    engine::TextAlignment alignment = engine::TextAlignment::MiddleCenter,
                    Vec2 anchorPoint = anchor::kCenter);
// A rounded, optionally outlined rectangle.
engine::Image* Box(SceneObject* parent, std::string name, Vec2 position, Vec2 size,
                   const Color& color, float radius, Vec2 anchorPoint = anchor::kCenter);
engine::Image* Picture(SceneObject* parent, std::string name, std::string_view picture,
                       Vec2 position, Vec2 size, const Color& tint,
                       Vec2 anchorPoint = anchor::kCenter);

// A full-screen view: the backdrop with its soft stripes; the view's content goes inside.
SceneObject* Screen(SceneObject* parent, std::string name);
// A view's heading, top centre.
engine::Text* ScreenTitle(SceneObject* screen, std::string text);

// A dimmed full-screen overlay (blocks what lies under it) with a rounded panel in its middle
// and a title bar. `body` is where the panel's content goes (origin at the panel's centre).
// The panel shrinks on a screen too small for it; `layout` (on the root) also takes the tall
// places of its content.
struct Panel {
  SceneObject* root = nullptr;
  SceneObject* body = nullptr;
  SceneObject* titleBar = nullptr;
  engine::Text* title = nullptr;
  ScreenShapeLayout* layout = nullptr;
};
Panel MakePanel(SceneObject* parent, std::string name, std::string title, Vec2 size);
// The panel takes this size on a tall screen, its title bar kept on its top edge.
void ReshapeWhenTall(const Panel& panel, Vec2 tallSize);

engine::Button* TextButton(SceneObject* parent, std::string name, std::string label, Vec2 position,
                           Vec2 size, ButtonKind kind, std::function<void()> onClick = {},
                           Vec2 anchorPoint = anchor::kCenter);
// The same on a face of any colour (the in-game interface's buttons).
engine::Button* TextButton(SceneObject* parent, std::string name, std::string label, Vec2 position,
                           Vec2 size, const Color& face, std::function<void()> onClick = {},
                           Vec2 anchorPoint = anchor::kCenter);
// A square button showing a picture, or a symbol when `picture` is not a registered name.
engine::Button* IconButton(SceneObject* parent, std::string name, std::string_view picture,
                           Vec2 position, Vec2 size, ButtonKind kind,
                           std::function<void()> onClick = {}, Vec2 anchorPoint = anchor::kCenter);

// One choice of a set (a toggle): a button-like face that lights up while on. Put the choices
// of one set in one ToggleGroup.
engine::Toggle* Choice(SceneObject* parent, std::string name, std::string label, Vec2 position,
                       Vec2 size);
// A volume-style slider from 0 to 1.
engine::Slider* SliderBar(SceneObject* parent, std::string name, Vec2 position, Vec2 size);

// The coin balance: a pill with the coin icon and the figure; returns the figure's label.
engine::Text* CoinBalance(SceneObject* parent, std::string name, Vec2 position,
                          Vec2 anchorPoint = anchor::kTopRight);
// A lock sign on a dark disc.
SceneObject* LockBadge(SceneObject* parent, std::string name, Vec2 position, float size);
// A price with its coin icon; returns the price's label.
engine::Text* PriceTag(SceneObject* parent, std::string name, Vec2 position, Vec2 size,
                       Vec2 anchorPoint = anchor::kCenter);
// A button-shaped picture (rounded, lit from above) in `color`, for faces that swap looks.
engine::Picture ButtonPicture(int width, int height, const Color& color);

// A click bound to an operation of a component, called only while the component lives.
template <class T>
std::function<void()> Bind(T* target, void (T::*operation)()) {
  engine::Ref<T> ref = target;
  return [ref, operation] {
    if (ref) (ref.get()->*operation)();
  };
}

}  // namespace ui
