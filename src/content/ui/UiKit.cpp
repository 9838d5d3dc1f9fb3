/*
 * Builds interface elements as small trees of scene objects. Element and Stretched create an
 * object with its RectTransform; Label, Box and Picture add a text or an image to one, and the
 * larger controls are put together from these with the colours and sizes of UiStyle.h. Builders
 * that return a component still give access to its object through gameObject(), which is how
 * children are hung under a box or a button. No state is kept here: a Panel carries the pointers
 * that ReshapeWhenTall needs afterwards. RegisterUiPictures should run before views are built,
 * because IconButton looks its picture up by name while building.
 */
#include "content/ui/UiKit.h"

#include "content/PictureArt.h"
#include "content/ui/ScreenShapeLayout.h"
#include "content/ui/UiStyle.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Ui.h"
#include "platform/engine/ui/TextMetrics.h"

namespace ui {

namespace s = style;

engine::Picture ButtonPicture(int width, int height, const Color& color) {
  return content::picture_art::Button(width, height, color);
}

void RegisterUiPictures() {
  content::RegisterPictureArt();
}

Color ButtonColor(ButtonKind kind) {
  switch (kind) {
    case ButtonKind::Primary:
      return s::kPrimary;
    case ButtonKind::Secondary:
      return s::kSecondary;
    case ButtonKind::Accent:
      return s::kAccent;
    case ButtonKind::Danger:
      return s::kDanger;
    case ButtonKind::Neutral:
      return s::kNeutral;
  }
  // Reached only by a value outside the enumerators, since each of those returns from the switch.
  return s::kNeutral;
}

SceneObject* Element(SceneObject* parent, std::string name, Vec2 position, Vec2 size,
                     Vec2 anchorPoint) {
  SceneObject* object = engine::CreateObject(std::move(name), parent);
  auto* rect = object->AddComponent<engine::RectTransform>();
  rect->anchoredPosition = position;
  rect->sizeDelta = size;
  rect->SetAnchor(anchorPoint);
  return object;
}

SceneObject* Stretched(SceneObject* parent, std::string name) {
  SceneObject* object = engine::CreateObject(std::move(name), parent);
  auto* rect = object->AddComponent<engine::RectTransform>();
  // With the anchors in opposite corners, sizeDelta is what is added to the parent's size, so zero
  // keeps the element exactly as large as its parent even when that is resized.
  rect->anchorMin = {0, 0};
  rect->anchorMax = {1, 1};
  rect->sizeDelta = {0, 0};
  return object;
}

engine::Text* Label(SceneObject* parent, std::string name, std::string text, Vec2 position,
                    Vec2 size, float fontSize, const Color& color, engine::TextAlignment alignment,
                    Vec2 anchorPoint) {
  SceneObject* object = Element(parent, std::move(name), position, size, anchorPoint);
  auto* label = object->AddComponent<engine::Text>();
  label->text = std::move(text);
  label->fontSize = fontSize;
  label->color = color;
  label->alignment = alignment;
  // Weight follows size: a heading of 60 comes out bold, body text of 38 does not. A caller
  // wanting something else sets it on the returned text, as TextButton does.
  label->bold = fontSize >= s::kButtonFont;
  return label;
}

engine::Image* Box(SceneObject* parent, std::string name, Vec2 position, Vec2 size,
                   const Color& color, float radius, Vec2 anchorPoint) {
  SceneObject* object = Element(parent, std::move(name), position, size, anchorPoint);
  auto* image = object->AddComponent<engine::Image>();
  image->color = color;
  image->cornerRadius = radius;
  return image;
}

engine::Image* Picture(SceneObject* parent, std::string name, std::string_view picture,
                       Vec2 position, Vec2 size, const Color& tint, Vec2 anchorPoint) {
  SceneObject* object = Element(parent, std::move(name), position, size, anchorPoint);
  auto* image = object->AddComponent<engine::Image>();
  image->color = tint;
  image->preserveAspect = true;
  // Pictures let the pointer through, so an icon lying on a button does not take the button's
  // clicks.
  image->raycastTarget = false;
  image->SetPicture(picture);
  return image;
}

SceneObject* Screen(SceneObject* parent, std::string name) {
  SceneObject* screen = Stretched(parent, std::move(name));
  screen->AddComponent<engine::Image>()->color = s::kBackdrop;
  // A lighter sky band over the top half and a few soft diagonal-looking stripes.
  SceneObject* band = Stretched(screen, "backdropBand");
  auto* bandRect = band->GetComponent<engine::RectTransform>();
  // The upper anchor stays at the top corner from Stretched, so the band covers the height from
  // 45% up to the top edge.
  bandRect->anchorMin = {0, 0.45f};
  auto* bandImage = band->AddComponent<engine::Image>();
  bandImage->color = s::kBackdropTop;
  bandImage->raycastTarget = false;
  // Centres run from x = -700 to 740 in steps of 360, while y alternates between -60 and 60. The
  // radius of 75 is half the width of 150, which makes the stripes' ends round.
  for (int i = 0; i < 5; ++i) {
    engine::Image* stripe =
        Box(screen, "backdropStripe" + std::to_string(i),
            {-700.0f + i * 360.0f, -60.0f + (i % 2) * 120.0f}, {150, 1400}, s::kStripe, 75);
    stripe->raycastTarget = false;
    stripe->gameObject()->transform().setLocalEulerAngles({0, 0, 20});
  }
  return screen;
}

engine::Text* ScreenTitle(SceneObject* screen, std::string text) {
  return Label(screen, "title", std::move(text), {0, -90}, {1100, 120}, s::kTitleFont, s::kText,
               engine::TextAlignment::MiddleCenter, anchor::kTop);
}

Panel MakePanel(SceneObject* parent, std::string name, std::string title, Vec2 size) {
  Panel panel;
  panel.root = Stretched(parent, std::move(name));
  panel.root->AddComponent<engine::Image>()->color = s::kDim;
  // The body's origin is its centre, so the title bar at y = size.y / 2 straddles the top edge.
  // For a panel of 1000 by 700 the bar is 620 wide, centred at y = 350, and reaches from 295 to
  // 405, so content should stay below 295.
  engine::Image* body = Box(panel.root, "panel", {0, -20}, size, s::kPanel, s::kPanelRadius);
  body->outlineWidth = s::kEdgeWidth;
  body->outlineColor = s::kPanelEdge;
  panel.body = body->gameObject();
  engine::Image* bar =
      Box(panel.body, "titleBar", {0, size.y / 2}, {size.x * 0.62f, s::kTitleBarHeight},
          s::kTitleBar, s::kTitleBarHeight / 2);
  bar->raycastTarget = false;
  panel.titleBar = bar->gameObject();
  panel.title = Label(panel.titleBar, "title", std::move(title), {0, 0},
                      {size.x * 0.6f, s::kTitleBarHeight}, s::kHeadingFont, s::kText);
  panel.layout = panel.root->AddComponent<ScreenShapeLayout>();
  // Fitting takes the body's children into account, so the half of the title bar that rises above
  // the body is kept on screen too.
  panel.layout->Fit(panel.body);
  return panel;
}

// Repeats MakePanel's proportions for the new size, because the bar and title hold fixed sizes
// that do not follow the body. With a tall size of 900 by 1300 the bar moves to y = 650 and
// becomes 558 wide, its title 540. Other content of the body is not touched and needs tall places
// of its own through panel.layout.
void ReshapeWhenTall(const Panel& panel, Vec2 tallSize) {
  const Vec2 centre = panel.body->GetComponent<engine::RectTransform>()->anchoredPosition;
  panel.layout->Tall(panel.body, {.position = centre, .size = tallSize});
  panel.layout->Tall(panel.titleBar, {.position = {0, tallSize.y / 2},
                                      .size = {tallSize.x * 0.62f, s::kTitleBarHeight}});
  panel.layout->Tall(panel.title->gameObject(),
                     {.position = {0, 0}, .size = {tallSize.x * 0.6f, s::kTitleBarHeight}});
}

namespace {

engine::Button* ButtonBase(SceneObject* parent, std::string name, Vec2 position, Vec2 size,
                           const Color& color, std::function<void()> onClick, Vec2 anchorPoint) {
  engine::Image* face =
      Box(parent, std::move(name), position, size, color, s::kButtonRadius, anchorPoint);
  face->outlineWidth = s::kEdgeWidth;
  face->outlineColor = s::kButtonEdge;
  auto* button = face->gameObject()->AddComponent<engine::Button>();
  // An empty function is the default argument and would throw if called, so it is not added; the
  // caller can still add a handler to the returned button.
  if (onClick) button->onClick.Add(std::move(onClick));
  return button;
}

}  // namespace

engine::Button* TextButton(SceneObject* parent, std::string name, std::string label, Vec2 position,
                           Vec2 size, ButtonKind kind, std::function<void()> onClick,
                           Vec2 anchorPoint) {
  // ButtonColor yields a Color, which selects the overload below rather than this one again.
  return TextButton(parent, std::move(name), std::move(label), position, size, ButtonColor(kind),
                    std::move(onClick), anchorPoint);
}

engine::Button* TextButton(SceneObject* parent, std::string name, std::string label, Vec2 position,
                           Vec2 size, const Color& face, std::function<void()> onClick,
                           Vec2 anchorPoint) {
  engine::Button* button =
      ButtonBase(parent, std::move(name), position, size, face, std::move(onClick), anchorPoint);
  // An empty label leaves a bare face without a "label" child, to which the caller can add its own
  // content.
  if (label.empty()) return button;
  // The label's font shrinks until the measured line fits the face.
  float font = std::min(s::kButtonFont, size.y * 0.42f);
  const float room = size.x * 0.86f;
  const float width = engine::MeasureTextWidth(label, font, font >= s::kButtonFont);
  // One scaling is enough because a line's width grows in proportion to its font. On a 340 by 110
  // button the font starts at 46 and the room is 292.4; a label measured at 400 is reduced to 46 *
  // 292.4 / 400, about 33.6.
  if (width > room) font *= room / width;
  engine::Text* text = Label(button->gameObject(), "label", std::move(label), {0, 0},
                             {size.x - 24, size.y}, font, s::kText);
  text->bold = true;
  return button;
}

engine::Button* IconButton(SceneObject* parent, std::string name, std::string_view picture,
                           Vec2 position, Vec2 size, ButtonKind kind, std::function<void()> onClick,
                           Vec2 anchorPoint) {
  engine::Button* button = ButtonBase(parent, std::move(name), position, size, ButtonColor(kind),
                                      std::move(onClick), anchorPoint);
  // Decided once, while building: a name registered later does not replace the symbol. Either
  // child is called "icon", but one carries an Image and the other a Text.
  if (engine::Pictures::Has(picture))
    Picture(button->gameObject(), "icon", picture, {0, 0}, size * 0.6f, s::kText);
  else
    Label(button->gameObject(), "icon", std::string(picture), {0, 0}, size, size.y * 0.55f,
          s::kText);
  return button;
}

engine::Toggle* Choice(SceneObject* parent, std::string name, std::string label, Vec2 position,
                       Vec2 size) {
  engine::Image* face = Box(parent, std::move(name), position, size, s::kNeutral, s::kButtonRadius);
  // The lit face is as large as the button itself, so showing it as the toggle's checkmark
  // recolours the whole button and adds the bright edge.
  engine::Image* lit =
      Box(face->gameObject(), "checkmark", {0, 0}, size, s::kSecondary, s::kButtonRadius);
  lit->outlineWidth = s::kEdgeWidth;
  lit->outlineColor = s::kSelected;
  lit->raycastTarget = false;
  Label(face->gameObject(), "label", std::move(label), {0, 0}, size, size.y * 0.4f, s::kText);
  auto* toggle = face->gameObject()->AddComponent<engine::Toggle>();
  toggle->checkmark = lit->gameObject();
  // Starts off without telling listeners; choosing the initial option of a set is left to the
  // caller.
  toggle->SetIsOnWithoutNotify(false);
  return toggle;
}

engine::Slider* SliderBar(SceneObject* parent, std::string name, Vec2 position, Vec2 size) {
  SceneObject* object = Element(parent, std::move(name), position, size);
  auto* slider = object->AddComponent<engine::Slider>();
  // The range goes first so that the starting value of 1 is set against 0 to 1, and it is set
  // without notifying, so building a slider does not count as a change.
  slider->SetRange(0, 1);
  slider->SetValueWithoutNotify(1);
  return slider;
}

engine::Text* CoinBalance(SceneObject* parent, std::string name, Vec2 position, Vec2 anchorPoint) {
  engine::Image* pill = Box(parent, std::move(name), position, {330, 90}, s::kPanelInset,
                            s::kPillRadius, anchorPoint);
  pill->outlineWidth = s::kEdgeWidth;
  pill->outlineColor = s::kPanelEdge;
  pill->raycastTarget = false;
  // The icon covers x from -155 to -85 and the figure's box from -70 to 140, inside a pill
  // reaching from -165 to 165. Left alignment keeps the first digit beside the coin as the figure
  // grows.
  Picture(pill->gameObject(), "coinIcon", pictures::kCoin, {-120, 0}, {70, 70}, s::kText);
  return Label(pill->gameObject(), "coinsText", "0", {35, 0}, {210, 80}, s::kHeadingFont * 0.8f,
               s::kCoin, engine::TextAlignment::MiddleLeft);
}

SceneObject* LockBadge(SceneObject* parent, std::string name, Vec2 position, float size) {
  engine::Image* disc =
      Box(parent, std::move(name), position, {size, size}, {0, 0, 0, 0.55f}, size / 2);
  // The badge lies over other controls, so it lets their clicks through.
  disc->raycastTarget = false;
  Picture(disc->gameObject(), "lockIcon", pictures::kLock, {0, 0}, {size * 0.62f, size * 0.62f},
          s::kText);
  return disc->gameObject();
}

engine::Text* PriceTag(SceneObject* parent, std::string name, Vec2 position, Vec2 size,
                       Vec2 anchorPoint) {
  engine::Image* tag =
      Box(parent, std::move(name), position, size, s::kPanelInset, size.y / 2, anchorPoint);
  tag->raycastTarget = false;
  // Offsets are fractions of the height, so the parts stay apart at any width. For a tag of 200 by
  // 60 the icon spans x from -88 to -46 and the label from -43 to 91. The width must exceed 1.1
  // times the height, or no room is left for the label.
  Picture(tag->gameObject(), "coinIcon", pictures::kCoin, {-size.x / 2 + size.y * 0.55f, 0},
          {size.y * 0.7f, size.y * 0.7f}, s::kText);
  return Label(tag->gameObject(), "price", "", {size.y * 0.4f, 0}, {size.x - size.y * 1.1f, size.y},
               size.y * 0.55f, s::kCoin, engine::TextAlignment::MiddleCenter);
}

}  // namespace ui
