/*
 * Checks where interface elements land on the screen, by comparing computed rectangles with known
 * ones. Each layout test sets anchors, position and size on a RectTransform and then asks for its
 * rectangle at a given screen size. The canvas supplies the scale from its units to pixels, and
 * the rectangles and scales of parents come in between. The screen size is passed as an argument,
 * so one headless world serves for all the sizes.
 */
#include <string>

#include "UiFixture.h"

namespace engine::testing {
namespace {

class LayoutTest : public UiFixture {};

void ExpectRect(const Rect& actual, const Rect& expected) {
  // Expected pixels are written to three decimals, such as 133.333 for 200 * 2/3, so exact
  // equality would fail.
  constexpr float kTolerance = 0.01f;
  EXPECT_NEAR(actual.x, expected.x, kTolerance);
  EXPECT_NEAR(actual.y, expected.y, kTolerance);
  EXPECT_NEAR(actual.width, expected.width, kTolerance);
  EXPECT_NEAR(actual.height, expected.height, kTolerance);
}

// Anchors and pivot are fractions, from 0 at the left or bottom to 1 at the right or top. The
// position and sizeDelta are in canvas units, the screen and the expected rectangle in pixels.
// sizeDelta is added to the distance between the anchors: -40 on a full stretch of 1920 gives
// 1880, while 200 on anchors that coincide gives 200.
struct AnchorCase {
  const char* name;
  Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
  Vec2 screen;
  Rect expected;  // pixels, origin bottom-left
};

// With both anchors at one point, the lower left corner is that point plus the position minus
// pivot times size, all scaled. For the bottom-right case on 1280x720 the scale is 2/3, so x is
// 1280 - (183 + 100) * 2/3 = 1091.333 and y is (175 - 100) * 2/3 = 50.
TEST_F(LayoutTest, AnchorsPlaceElementsOnScreensOfEverySize) {
  // At full one canvas unit is one pixel. small has the same proportions, so width and height
  // agree on the scale; only wide makes them disagree.
  const Vec2 full{1920, 1080}, small{1280, 720}, wide{3840, 1080};
  const Vec2 centre{0.5f, 0.5f};
  const AnchorCase cases[] = {
      // The pedals of the left-hand layout sit in the bottom-left corner...
      {"bottom-left corner",
       {0, 0},
       {0, 0},
       centre,
       {421, 175},
       {200, 200},
       full,
       {321, 75, 200, 200}},
      {"bottom-left corner",
       {0, 0},
       {0, 0},
       centre,
       {421, 175},
       {200, 200},
       small,
       {214, 50, 133.333f, 133.333f}},
      // ...and those of the right-hand layout in the bottom-right corner.
      {"bottom-right corner",
       {1, 0},
       {1, 0},
       centre,
       {-183, 175},
       {200, 200},
       full,
       {1637, 75, 200, 200}},
      {"bottom-right corner",
       {1, 0},
       {1, 0},
       centre,
       {-183, 175},
       {200, 200},
       small,
       {1091.333f, 50, 133.333f, 133.333f}},
      // On a wider screen the canvas is scaled by sqrt(2) and gets wider in canvas units, so
      // the corner element stays at the same distance from the right edge (in scaled units).
      {"bottom-right corner, wide screen",
       {1, 0},
       {1, 0},
       centre,
       {-183, 175},
       {200, 200},
       wide,
       {3439.778f, 106.066f, 282.843f, 282.843f}},
      {"stretched with a margin",
       {0, 0},
       {1, 1},
       centre,
       {0, 0},
       {-40, -40},
       full,
       {20, 20, 1880, 1040}},
      {"stretched with a margin",
       {0, 0},
       {1, 1},
       centre,
       {0, 0},
       {-40, -40},
       small,
       {13.333f, 13.333f, 1253.333f, 693.333f}},
      {"stretched with a margin, wide screen",
       {0, 0},
       {1, 1},
       centre,
       {0, 0},
       {-40, -40},
       wide,
       {28.284f, 28.284f, 3783.431f, 1023.431f}},
      {"centred", centre, centre, centre, {0, 0}, {400, 100}, full, {760, 490, 400, 100}},
      {"centred",
       centre,
       centre,
       centre,
       {0, 0},
       {400, 100},
       small,
       {506.667f, 326.667f, 266.667f, 66.667f}},
      {"top-left, pivot at its corner",
       {0, 1},
       {0, 1},
       {0, 1},
       {10, -10},
       {300, 50},
       full,
       {10, 1020, 300, 50}},
      {"top-left, pivot at its corner",
       {0, 1},
       {0, 1},
       {0, 1},
       {10, -10},
       {300, 50},
       small,
       {6.667f, 680, 200, 33.333f}},
      {"strip along the bottom",
       {0, 0},
       {1, 0},
       centre,
       {0, 60},
       {0, 120},
       full,
       {0, 0, 1920, 120}},
      {"strip along the bottom",
       {0, 0},
       {1, 0},
       centre,
       {0, 60},
       {0, 120},
       small,
       {0, 0, 1280, 80}},
  };
  for (const AnchorCase& c : cases) {
    // Names repeat between rows, so the screen size is needed to tell which row failed.
    SCOPED_TRACE(std::string(c.name) + " on " + std::to_string(int(c.screen.x)) + "x" +
                 std::to_string(int(c.screen.y)));
    // A new element for each row starts from default values; those of earlier rows stay in the
    // canvas as siblings and must not affect the result.
    auto* rt = Element("Element")->GetComponent<RectTransform>();
    rt->anchorMin = c.anchorMin;
    rt->anchorMax = c.anchorMax;
    rt->pivot = c.pivot;
    rt->anchoredPosition = c.position;
    rt->sizeDelta = c.sizeDelta;
    ExpectRect(rt->ScreenRect(c.screen), c.expected);
  }
}

TEST_F(LayoutTest, CanvasScaleFollowsTheMatchBetweenWidthAndHeight) {
  EXPECT_FLOAT_EQ(canvas->ScaleFactor({1920, 1080}), 1.0f);
  EXPECT_FLOAT_EQ(canvas->ScaleFactor({1280, 720}), 2.0f / 3.0f);
  // Width alone would give 2 and height alone 1; the fixture's unchanged match gives sqrt(2 * 1).
  EXPECT_NEAR(canvas->ScaleFactor({3840, 1080}), 1.41421f, 1e-4f);
  canvas->matchWidthOrHeight = 0;  // width only
  EXPECT_FLOAT_EQ(canvas->ScaleFactor({3840, 1080}), 2.0f);
  auto* rt = Element("Corner")->GetComponent<RectTransform>();
  rt->SetAnchor({1, 0});
  // At scale 2 the centre is 366 pixels from the right edge and half the width is 200, so the left
  // side comes to 3840 - 566 = 3274.
  rt->anchoredPosition = {-183, 175};
  rt->sizeDelta = {200, 200};
  // The canvas is 1920x540 units: the element keeps its place from the right edge.
  ExpectRect(rt->ScreenRect({3840, 1080}), {3274, 150, 400, 400});
  canvas->matchWidthOrHeight = 1;  // height only
  EXPECT_FLOAT_EQ(canvas->ScaleFactor({3840, 1080}), 1.0f);
}

TEST_F(LayoutTest, ChildrenLayOutInTheirParentAndFollowItsScale) {
  SceneObject* panel = Element("Panel");
  auto* panelRect = panel->GetComponent<RectTransform>();
  panelRect->SetAnchor({1, 0});
  panelRect->anchoredPosition = {-200, 150};
  panelRect->sizeDelta = {300, 200};
  SceneObject* group = CreateObject("Group", panel);  // no RectTransform: passed through
  auto* child = Element("Child", group)->GetComponent<RectTransform>();
  child->anchorMin = {0, 0};
  child->anchorMax = {1, 1};
  // Takes 10 units off each side of the panel: 300x200 at 1570,50 becomes 280x180 at 1580,60,
  // provided the group between them hands the panel's rectangle on.
  child->sizeDelta = {-20, -20};
  const Vec2 screen{1920, 1080};

  ExpectRect(panelRect->ScreenRect(screen), {1570, 50, 300, 200});
  ExpectRect(child->ScreenRect(screen), {1580, 60, 280, 180});
  ExpectRect(ScreenRectOf(*group, screen), {1570, 50, 300, 200});

  // A pulse doubles the panel about its pivot (its centre, 1720,150); the child grows with it.
  panel->transform().setLocalScale({2, 2, 1});
  ExpectRect(panelRect->ScreenRect(screen), {1420, -50, 600, 400});
  // 280x180 doubles to 560x360 about the panel's centre, so the left side is 1720 - 280 = 1440 and
  // the bottom 150 - 180 = -30; the part below the screen is not cut off.
  ExpectRect(child->ScreenRect(screen), {1440, -30, 560, 360});
  EXPECT_EQ(child->canvas(), canvas);
}

TEST_F(LayoutTest, ElementsOutsideACanvasUseScreenPixels) {
  SceneObject* loose = CreateObject("Loose");
  auto* rt = loose->AddComponent<RectTransform>();
  rt->SetAnchor({1, 0});
  rt->anchoredPosition = {-50, 50};
  rt->sizeDelta = {100, 100};
  // The scale is 1 here: the centre is at 1280 - 50 = 1230 and the left side at 1180. Under the
  // fixture's canvas a 1280x720 screen would shrink these values to 2/3.
  ExpectRect(rt->ScreenRect({1280, 720}), {1180, 0, 100, 100});
  EXPECT_EQ(rt->canvas(), nullptr);
  // The canvas itself covers the screen.
  ExpectRect(ScreenRectOf(*canvasObject, {1280, 720}), {0, 0, 1280, 720});
}

}  // namespace
}  // namespace engine::testing
