// An element keeps the canvas it found and a canvas the scale it worked out, while nothing
// they depend on changes. Each case asks first (so there is something kept), changes the
// hierarchy or the inputs, and asks again.
#include <functional>

#include "UiFixture.h"

namespace engine::testing {
namespace {

class CanvasLookupTest : public UiFixture {
 protected:
  CanvasLookupTest() {
    otherObject = CreateObject("Other");
    other = otherObject->AddComponent<Canvas>();
    panel = Element("Panel");
    element = Element("Button", panel)->GetComponent<RectTransform>();
    loose = CreateObject("Loose");
  }

  SceneObject* otherObject = nullptr;
  Canvas* other = nullptr;
  SceneObject* panel = nullptr;
  RectTransform* element = nullptr;
  SceneObject* loose = nullptr;  // outside every canvas
};

TEST_F(CanvasLookupTest, TheCanvasFollowsEveryChangeAbove) {
  struct Case {
    const char* what;
    std::function<Canvas*()> change;  // gives the canvas expected after it
  };
  const Case cases[] = {
      {"nothing changes", [&] { return canvas; }},
      {"moved under another canvas",
       [&] {
         element->gameObject()->SetParent(otherObject);
         return other;
       }},
      {"its parent moved under another canvas",
       [&] {
         panel->SetParent(otherObject);
         return other;
       }},
      {"moved out of every canvas",
       [&] {
         element->gameObject()->SetParent(loose);
         return static_cast<Canvas*>(nullptr);
       }},
      {"a canvas added to the root above",
       [&] {
         panel->SetParent(loose);
         EXPECT_EQ(element->canvas(), nullptr);
         return loose->AddComponent<Canvas>();
       }},
      {"a canvas added between", [&] { return panel->AddComponent<Canvas>(); }},
      {"its canvas destroyed",
       [&] {
         Destroy(canvas);
         return static_cast<Canvas*>(nullptr);
       }},
      {"a nested canvas destroyed",
       [&] {
         auto* nested = panel->AddComponent<Canvas>();
         EXPECT_EQ(element->canvas(), nested);
         Destroy(nested);
         return canvas;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The same elements for each case, put back under the fixture's canvas.
    panel->SetParent(canvasObject);
    element->gameObject()->SetParent(panel);
    ASSERT_EQ(element->canvas(), canvas);
    Canvas* expected = c.change();
    EXPECT_EQ(element->canvas(), expected);
    EXPECT_EQ(element->canvas(), element->gameObject()->GetComponentInParent<Canvas>());
    // Destroyed components are freed at the frame's end; the answer stays right after it.
    Frames(1);
    EXPECT_EQ(element->canvas(), element->gameObject()->GetComponentInParent<Canvas>());
    // Back to one canvas for the next case (a new one where it was destroyed).
    for (auto* extra : {panel->GetComponent<Canvas>(), loose->GetComponent<Canvas>()})
      if (extra) Destroy(extra);
    Frames(1);
    if (!canvasObject->GetComponent<Canvas>()) canvas = canvasObject->AddComponent<Canvas>();
  }
}

TEST_F(CanvasLookupTest, TheScaleFollowsTheScreenTheReferenceAndTheMatch) {
  struct Case {
    const char* what;
    std::function<void(Canvas&)> change;
    Vec2 screen;
    float factor;
  };
  const Case cases[] = {
      {"the reference screen", [](Canvas&) {}, {1920, 1080}, 1.0f},
      {"the same again", [](Canvas&) {}, {1920, 1080}, 1.0f},
      {"a smaller screen", [](Canvas&) {}, {1280, 720}, 2.0f / 3.0f},
      {"a smaller reference",
       [](Canvas& c) {
         c.referenceResolution = {640, 360};
       },
       {1280, 720},
       2.0f},
      {"width only", [](Canvas& c) { c.matchWidthOrHeight = 0; }, {2560, 360}, 4.0f},
      {"height only", [](Canvas& c) { c.matchWidthOrHeight = 1; }, {2560, 360}, 1.0f},
      {"no screen", [](Canvas&) {}, {0, 0}, 1.0f},
      {"no reference",
       [](Canvas& c) {
         c.referenceResolution = {0, 0};
       },
       {1280, 720},
       1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.change(*canvas);
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(c.screen), c.factor);
    const Vec2 units = canvas->SizeInUnits(c.screen);
    EXPECT_FLOAT_EQ(units.x, c.screen.x / c.factor);
    EXPECT_FLOAT_EQ(units.y, c.screen.y / c.factor);
  }
}

}  // namespace
}  // namespace engine::testing
