#include <cmath>
#include <limits>

#include "UiFixture.h"

namespace engine::testing {
namespace {

class UiQueriesTest : public UiFixture {
 protected:
  static constexpr Vec2 kScreen{1920, 1080};

  // A full-screen element (stretched over its parent).
  SceneObject* FullScreen(const std::string& name, SceneObject* parent = nullptr) {
    SceneObject* o = Element(name, parent);
    auto* rt = o->GetComponent<RectTransform>();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->sizeDelta = {0, 0};
    return o;
  }
};

TEST_F(UiQueriesTest, VisibleTextIsTheShownLabelOfTheElement) {
  Button* button = MakeButton("Play");
  EXPECT_EQ(VisibleText(*button->gameObject()), "Play");

  // An empty icon label before the real one is skipped; an inactive label is not seen.
  SceneObject* icon = Element("Icon", button->gameObject());
  icon->AddComponent<Text>();
  icon->SetSiblingIndex(0);
  EXPECT_EQ(VisibleText(*button->gameObject()), "Play");
  button->gameObject()->FindChild("Label")->SetActive(false);
  EXPECT_EQ(VisibleText(*button->gameObject()), "");
  button->gameObject()->FindChild("Label")->SetActive(true);
  button->gameObject()->FindChild("Label")->GetComponent<Text>()->setEnabled(false);
  EXPECT_EQ(VisibleText(*button->gameObject()), "");
}

TEST_F(UiQueriesTest, FindButtonByTextPrefersOneThatCanBeClicked) {
  Button* disabled = MakeButton("Next");
  disabled->interactable = false;
  Button* live = MakeButton("Next");
  MakeButton("Home")->gameObject()->SetActive(false);
  EXPECT_EQ(FindButtonByText("Next"), live);
  live->gameObject()->SetActive(false);
  EXPECT_EQ(FindButtonByText("Next"), disabled);
  EXPECT_EQ(FindButtonByText("Home"), nullptr);
}

TEST_F(UiQueriesTest, ClicksReachTheTopmostWidgetAndOverlaysSwallowThem) {
  Button* pause = MakeButton("Pause");
  const Vec2 centre =
      pause->gameObject()->GetComponent<RectTransform>()->ScreenRect(kScreen).center();
  // Clicking the label reaches the button it belongs to.
  EXPECT_EQ(PickSelectable(centre, kScreen), pause);
  EXPECT_EQ(PickSelectable({5, 5}, kScreen), nullptr);

  // A full-screen loading overlay, later in the canvas, is on top.
  SceneObject* loading = FullScreen("Loading");
  loading->AddComponent<Image>();
  EXPECT_EQ(PickSelectable(centre, kScreen), nullptr);
  loading->GetComponent<Image>()->raycastTarget = false;
  EXPECT_EQ(PickSelectable(centre, kScreen), pause);
  loading->SetActive(false);

  // A disabled button still takes the click and does nothing with it.
  Button* cover = MakeButton("Cover");
  cover->interactable = false;
  EXPECT_EQ(PickSelectable(centre, kScreen), nullptr);
  cover->gameObject()->SetActive(false);

  // A canvas of a higher sort order is on top even though it comes first in the scene.
  SceneObject* top = CreateObject("Popup");
  top->AddComponent<Canvas>()->sortOrder = 5;
  FullScreen("Shade", top)->AddComponent<Image>();
  EXPECT_EQ(PickSelectable(centre, kScreen), nullptr);
  const auto elements = CollectUiElements(kScreen);
  ASSERT_FALSE(elements.empty());
  EXPECT_EQ(elements.back().object->name(), "Shade");
  EXPECT_EQ(elements.front().object, canvasObject);
  top->GetComponent<Canvas>()->setEnabled(false);
  EXPECT_EQ(PickSelectable(centre, kScreen), pause);
}

// Canvases are drawn by ascending sort order, ties in scene order, whichever way the list is
// asked for; the list the renderer fills every frame keeps its storage.
TEST_F(UiQueriesTest, CanvasesAreDrawnBySortOrderWithTiesInSceneOrder) {
  auto canvas = [&](const std::string& name, int order) {
    SceneObject* o = CreateObject(name);
    o->AddComponent<RectTransform>();
    o->AddComponent<Canvas>()->sortOrder = order;
    Element(name + "Child", o);
    return o;
  };
  this->canvas->setEnabled(false);  // the fixture's own
  SceneObject* a = canvas("A", 2);
  SceneObject* b = canvas("B", 1);
  SceneObject* c = canvas("C", 2);
  SceneObject* d = canvas("D", -3);
  canvas("Off", 0)->SetActive(false);
  auto names = [](const std::vector<UiElement>& elements) {
    std::vector<std::string> out;
    for (const UiElement& e : elements) out.push_back(e.object->name());
    return out;
  };
  const std::vector<std::string> expected{"D", "DChild", "B", "BChild",
                                          "A", "AChild", "C", "CChild"};
  std::vector<UiElement> filled;
  for (int frame = 0; frame < 2; ++frame) {
    CollectUiElements(kScreen, filled);
    EXPECT_EQ(names(filled), expected);
  }
  const auto* storage = filled.data();
  CollectUiElements(kScreen, filled);
  EXPECT_EQ(filled.data(), storage);
  EXPECT_EQ(names(CollectUiElements(kScreen)), expected);
  for (SceneObject* o : {a, b, c, d}) Destroy(o);
}

TEST_F(UiQueriesTest, PicturesAreSharedByNameAndBadOnesAreRefused) {
  Pictures::Clear();
  auto coin = Pictures::Register("coin", Picture(4, 2, Color(1, 0.8f, 0, 1)));
  ASSERT_TRUE(coin);
  EXPECT_EQ(coin->name, "coin");
  EXPECT_EQ(coin->GetPixel(3, 1).a, 1.0f);

  const auto before = Log::Capture().NextSeq();
  Picture broken;
  broken.width = 4;
  broken.height = 4;
  broken.rgba.resize(10);
  EXPECT_EQ(Pictures::Register("coin", broken), nullptr);
  EXPECT_EQ(Pictures::Get("coin"), coin) << "a refused picture must not replace the good one";
  EXPECT_EQ(Log::Capture().Since(before).lines.size(), 1u);

  auto* image = Element("Coin")->AddComponent<Image>();
  EXPECT_TRUE(image->SetPicture("coin"));
  EXPECT_FALSE(image->SetPicture("missing"));
  EXPECT_EQ(image->picture, coin);
  image->setFillAmount(1.5f);
  EXPECT_EQ(image->fillAmount(), 1.0f);
  Pictures::Clear();
  EXPECT_EQ(image->picture->width, 4) << "holders keep their picture";
}

// A picture registered as its maker is painted once, when first asked for; a maker whose
// picture is bad leaves nothing under the name and says so once.
TEST_F(UiQueriesTest, PictureMakersPaintOnFirstUseOnly) {
  Pictures::Clear();
  int painted = 0;
  Pictures::RegisterMaker("wheel", [&] {
    ++painted;
    return Picture(8, 8, Color(0.2f, 0.2f, 0.2f, 1));
  });
  EXPECT_TRUE(Pictures::Has("wheel"));
  EXPECT_EQ(painted, 0);
  auto first = Pictures::Get("wheel");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->name, "wheel");
  EXPECT_EQ(Pictures::Get("wheel"), first);
  auto* image = Element("Wheel")->AddComponent<Image>();
  EXPECT_TRUE(image->SetPicture("wheel"));
  EXPECT_EQ(image->picture, first);
  EXPECT_EQ(painted, 1);

  const auto before = Log::Capture().NextSeq();
  Pictures::RegisterMaker("torn", [&] {
    ++painted;
    Picture torn;
    torn.width = 2;
    torn.height = 2;
    return torn;  // no pixels
  });
  EXPECT_EQ(Pictures::Get("torn"), nullptr);
  EXPECT_EQ(Pictures::Get("torn"), nullptr);
  EXPECT_EQ(painted, 2);
  EXPECT_EQ(Log::Capture().Since(before).lines.size(), 1u);
  Pictures::Clear();
}

// A handle names its picture and fetches it on first use, once for all its copies: a maker
// registered under the name paints only then.
TEST_F(UiQueriesTest, PictureHandlesFetchOnFirstUseOnce) {
  Pictures::Clear();
  int painted = 0;
  Pictures::RegisterMaker("flag", [&] {
    ++painted;
    return Picture(4, 2, Color(1, 0, 0, 1));
  });
  const PictureHandle handle("flag");
  const PictureHandle copy = handle;
  EXPECT_EQ(copy.name(), "flag");
  EXPECT_EQ(painted, 0) << "naming a picture paints nothing";
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->width, 4);
  EXPECT_EQ(handle.get(), Pictures::Get("flag"));
  EXPECT_EQ(painted, 1);

  // Kept from the first use on, like a picture held: a later registration does not change it.
  Pictures::Register("flag", Picture(1, 1, Color(0, 1, 0, 1)));
  EXPECT_EQ(handle->width, 4);

  EXPECT_FALSE(PictureHandle("nowhere"));
  EXPECT_FALSE(PictureHandle());
  EXPECT_EQ(PictureHandle().name(), "");
  Pictures::Clear();
}

// Colour factors become bytes rounded to the nearest (halves up), clamped to 0..255.
TEST_F(UiQueriesTest, PicturePixelsRoundColourFactorsToTheNearestByte) {
  Picture picture(1, 1, colors::kClear);
  struct Case {
    float factor;
    int byte;
  };
  const Case cases[] = {
      {0.0f, 0},
      {0.3f / 255.0f, 0},
      {0.7f / 255.0f, 1},
      {0.25f, 64},  // 63.75
      {127.4f / 255.0f, 127},
      {0.5f, 128},  // 127.5 exactly: halves go up
      {std::nextafter(1.0f, 0.0f), 255},
      {1.0f, 255},
      {-0.25f, 0},
      {7.0f, 255},
      {std::numeric_limits<float>::quiet_NaN(), 0},
  };
  for (const Case& c : cases) {
    picture.SetPixel(0, 0, Color(c.factor, c.factor, c.factor, c.factor));
    EXPECT_EQ(picture.rgba[0], c.byte) << c.factor;
    EXPECT_EQ(Picture(1, 1, Color(c.factor, 0, 0, 1)).rgba[0], c.byte) << c.factor;
  }
}

}  // namespace
}  // namespace engine::testing
