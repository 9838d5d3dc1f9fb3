// The start-up screens and every view and panel of the menu on the usual screen shapes
// (landscape phones and tablets, portrait phones and tablets, odd window shapes): each control
// and label a player reads or presses lies on screen, apart from the others, in a font large
// enough to read, and no word runs out of its label.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "InterfaceElements.h"
#include "MenuSceneFixture.h"
#include "content/CoreContent.h"
#include "platform/engine/Input.h"
#include "platform/engine/Render.h"
#include "platform/engine/ui/TextMetrics.h"
#include "platform/engine/ui/UiQueries.h"

namespace menus_testing {
namespace {

using engine::Rect;
using engine::SceneObject;
using engine::Vec2;

// 16:9, 19.5:9, 16:9 small, 4:3 and a 9:16 portrait window; then a square window, 21:9, a
// 9:20 phone and a 3:4 tablet held upright, and a 4:5 window.
const Vec2 kScreens[] = {{1920, 1080}, {2340, 1080}, {1280, 720},  {1600, 1200}, {720, 1280},
                         {1200, 1200}, {2560, 1080}, {1080, 2400}, {1200, 1600}, {1080, 1350}};
// The smallest letters that read on a phone held at arm's length, in pixels.
constexpr float kReadablePixels = 15;

std::string ScreenName(const Vec2& s) {
  return std::to_string(int(s.x)) + "x" + std::to_string(int(s.y));
}

class MenuLayoutTest : public MenuSceneFixture {
 protected:
  ~MenuLayoutTest() override { engine::InputState::Current().SetScreenSize({1920, 1080}); }

  // The view under `root` on every screen shape, as the window is resized while it shows.
  void ExpectTidyOnEveryScreen(const char* root) {
    for (const Vec2& screen : kScreens) {
      SCOPED_TRACE(std::string(root) + " " + ScreenName(screen));
      engine::InputState::Current().SetScreenSize(screen);
      Frames(1);
      const std::string path = root;
      const size_t slash = path.find('/');
      SceneObject* view = engine::FindObject(path.substr(0, slash), true);
      if (view && slash != std::string::npos) view = view->FindChild(path.substr(slash + 1));
      ASSERT_TRUE(view && view->activeInHierarchy()) << root;
      ExpectTidy(*view, screen);
    }
  }

  static void ExpectTidy(const SceneObject& view, const Vec2& screen) {
    const std::vector<engine::UiElement> elements = InterfaceElementsUnder(view, screen);
    ASSERT_GT(elements.size(), 1u);
    ExpectOnScreenAndApart(elements, screen);
    // Every label under the view, those on buttons too.
    for (const engine::UiElement& e : engine::CollectUiElements(screen)) {
      const auto* text = e.object->GetComponent<engine::Text>();
      const auto* rect = e.object->GetComponent<engine::RectTransform>();
      if (!IsUnder(e.object, &view) || !text || text->text.empty() || !rect ||
          rect->anchorMin != rect->anchorMax || rect->sizeDelta.x <= 0)
        continue;
      const float pixelsPerUnit = e.rect.width / rect->sizeDelta.x;
      EXPECT_GE(text->fontSize * pixelsPerUnit, kReadablePixels)
          << e.object->path() << " \"" << text->text << "\"";
      std::istringstream words(text->text);
      for (std::string word; words >> word;)
        EXPECT_LE(engine::MeasureTextWidth(word, text->fontSize, text->bold), rect->sizeDelta.x)
            << e.object->path() << " \"" << word << "\"";
    }
  }
};

TEST_F(MenuLayoutTest, StartUpScreensAndPrivacy) {
  ASSERT_TRUE(world.LoadNow(std::string(kStartupScene), engine::LoadMode::Single));
  Frames(1);
  ExpectTidyOnEveryScreen("_SplashScreen");
  engine::FindObject("_SplashScreen")->SetActive(false);
  engine::FindObject("_Loading", true)->SetActive(true);
  engine::FindObject("_LoadingText", true)->GetComponent<engine::Text>()->text =
      "Loading Shaders... ";
  ExpectTidyOnEveryScreen("_Loading");
  // The loading bar stays on screen with the labels.
  for (const Vec2& screen : kScreens) {
    SCOPED_TRACE(ScreenName(screen));
    engine::InputState::Current().SetScreenSize(screen);
    Frames(1);
    const Rect bar = engine::ScreenRectOf(*engine::FindObject("loadingBar"), screen);
    EXPECT_GE(bar.x, 0);
    EXPECT_LE(bar.x + bar.width, screen.x);
  }
  ASSERT_TRUE(world.LoadNow("PrivacyPolicy", engine::LoadMode::Single));
  Frames(1);
  engine::FindObject("PrivacyPanel", true)->SetActive(true);
  ExpectTidyOnEveryScreen("PrivacyPanel");
}

TEST_F(MenuLayoutTest, EveryMenuViewAndPanel) {
  engine::Prefs::SetInt("UnlockedLevel", 4);
  LoadMenu();
  ExpectTidyOnEveryScreen("mainMenu");
  ASSERT_TRUE(Click("Exitbtn"));
  Frames(2);
  ExpectTidyOnEveryScreen("exitPanel");
  ASSERT_TRUE(Click("ExitNoBtn"));
  ASSERT_TRUE(Click("settingBtn"));
  Frames(2);
  ExpectTidyOnEveryScreen("settingPanel");
  engine::FindObject("settingPanel")->SetActive(false);
  ASSERT_TRUE(Click("CoinsPlusBtn"));
  Frames(2);
  ExpectTidyOnEveryScreen("coinShopPanel");
  engine::FindObject("coinShopPanel")->SetActive(false);
  ASSERT_TRUE(Click("DailyReward"));
  Frames(2);
  ExpectTidyOnEveryScreen("dailyRewardPanel");
  ASSERT_TRUE(Click("ClaimDaily"));
  Frames(2);
  ExpectTidyOnEveryScreen("notice");
  engine::FindObject("dailyRewardPanel")->SetActive(false);
  ASSERT_TRUE(Click("GarageBtn"));
  Frames(2);
  ExpectTidyOnEveryScreen("vehicleSelection");
  ASSERT_TRUE(Click("RightBtn"));  // a locked truck: its price, buy and video
  Frames(2);
  ExpectTidyOnEveryScreen("vehicleSelection");
  ASSERT_TRUE(Click("LeftBtn"));
  ASSERT_TRUE(Click("NextBtn"));
  Frames(2);
  ExpectTidyOnEveryScreen("levelSelection");
  engine::FindObject("levelSelection")->FindChild("loading")->SetActive(true);
  ExpectTidyOnEveryScreen("levelSelection/loading");
}

// The truck on show stays inside the screen's width while the camera orbits it, on a tall
// screen too (the camera stands back there).
TEST_F(MenuLayoutTest, TheTruckOnShowFitsAcrossEveryScreen) {
  LoadMenu();
  for (const Vec2& screen : kScreens) {
    SCOPED_TRACE(ScreenName(screen));
    engine::InputState::Current().SetScreenSize(screen);
    float left = screen.x, right = 0;
    for (int sample = 0; sample < 24; ++sample) {  // a full turn of the orbit
      Frames(60);
      const engine::Camera* camera = engine::Camera::main();
      ASSERT_NE(camera, nullptr);
      SceneObject* truck = engine::FindObject("truck0");
      ASSERT_NE(truck, nullptr);
      for (int w = 0; w < truck->childCount(); ++w) {
        const float x = camera->WorldToScreenPoint(truck->GetChild(w)->transform().position()).x;
        left = std::min(left, x);
        right = std::max(right, x);
      }
    }
    // The wheels keep clear of the edges: the body reaches a little beyond them.
    EXPECT_GE(left, screen.x * 0.08f);
    EXPECT_LE(right, screen.x * 0.92f);
    EXPECT_GE(right - left, std::min(screen.x, screen.y) * 0.35f) << "the truck is not lost";
  }
}

}  // namespace
}  // namespace menus_testing
