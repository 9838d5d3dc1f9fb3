// Every view of the start-up screens and the menu rendered offscreen in windows of the usual
// shapes (landscape phones and tablets, a portrait phone): each picture shows more than one
// flat colour, and the view's controls and labels lie inside the window, no two overlapping.
#include <string>
#include <vector>

#include "content/GameplayHost.h"
#include "content/menu/MainMenuScene.h"
#include "desktop/RenderedFixture.h"
#include "menus/InterfaceElements.h"
#include "platform/engine/Ui.h"

namespace content::testing {
namespace {

using engine::Rect;
using engine::SceneObject;

using menus_testing::ExpectOnScreenAndApart;
using menus_testing::InterfaceElementsUnder;

// 16:9, 19.5:9, 16:9 small, 4:3 and a 9:16 portrait window.
const engine::Vec2 kWindows[] = {
    {1920, 1080}, {2340, 1080}, {1280, 720}, {1600, 1200}, {720, 1280}};

// Sizes are cut to whole pixels: {720, 1280} gives "720x1280". Test names and picture files both
// use this, and googletest accepts only letters, digits and underscores in a parameter's name, so
// the separator has to be one of those.
std::string WindowName(const engine::Vec2& w) {
  return std::to_string(int(w.x)) + "x" + std::to_string(int(w.y));
}

// Each test runs once per window size, with a fresh offscreen window for each run. Press and Drawn
// move the menu on, and Judge then pictures whichever view is up.
class MenuRender : public GameplayHost, public ::testing::WithParamInterface<engine::Vec2> {
 protected:
  void SetUp() override {
    desk_ = engine::testing::OpenOffscreen(int(GetParam().x), int(GetParam().y));
    ASSERT_TRUE(desk_) << "the offscreen video driver with GL 3.3 is needed";
    RegisterMainMenuScene();
  }
  void TearDown() override { desk_.reset(); }

  // Order matters: events first, then the game step, then the drawing, so the picture shows the
  // state after the last step. A failed ASSERT here leaves only this helper; the calling test
  // carries on.
  void Drawn(int frames) {
    for (int i = 0; i < frames; ++i) {
      ASSERT_TRUE(desk_->PumpEvents());
      host_->Step();
      desk_->RenderFrame(host_->world());
    }
  }
  // Works the button component directly, without a pointer event, so this does not test whether a
  // click would reach it. The two frames afterwards let the change show before the next Judge.
  void Press(const char* name) {
    SceneObject* o = engine::FindObject(name);
    ASSERT_TRUE(o && o->activeInHierarchy()) << name;
    ASSERT_TRUE(o->GetComponent<engine::Button>()->Press()) << name;
    Drawn(2);
  }
  // Pictures the view under `root` and checks it.
  void Judge(const char* root, const char* picture) {
    // The window size in the name, as in "menu_main_1280x720", keeps the pictures of different
    // windows apart.
    const std::string name = std::string(picture) + "_" + WindowName(GetParam());
    SCOPED_TRACE(name);
    SceneObject* view = engine::FindObject(root);
    ASSERT_TRUE(view && view->activeInHierarchy()) << root;
    engine::testing::Shot shot = engine::testing::TakeShot(*desk_, name);
    // On a black picture, one white pixel in 100 gives a spread of about 0.1 and passes; one in
    // 1000 gives about 0.03 and fails.
    EXPECT_GT(shot.BrightnessSpread(), 0.05f) << "one flat colour";
    const engine::Vec2 screen(desk_->width(), desk_->height());
    ASSERT_EQ(screen, GetParam()) << "the window has the shape asked for";
    const std::vector<engine::UiElement> elements = InterfaceElementsUnder(*view, screen);
    EXPECT_GT(elements.size(), 1u);
    ExpectOnScreenAndApart(elements, screen);
  }

  std::unique_ptr<engine::desktop::DesktopHost> desk_;
};

TEST_P(MenuRender, StartUpScreensAndPrivacy) {
  ASSERT_TRUE(host_->world().LoadNow(std::string(kStartupScene), engine::LoadMode::Single));
  Drawn(2);
  Judge("_SplashScreen", "menu_splash");
  engine::FindObject("_SplashScreen")->SetActive(false);
  // The second argument lets the lookup find objects that are still inactive.
  engine::FindObject("_Loading", true)->SetActive(true);
  engine::FindObject("_LoadingText", true)->GetComponent<engine::Text>()->text =
      "Loading Shaders... ";
  Drawn(1);
  Judge("_Loading", "menu_loading");
  ASSERT_TRUE(host_->world().LoadNow("PrivacyPolicy", engine::LoadMode::Single));
  Drawn(130);
  Judge("PrivacyPanel", "menu_privacy");
}

TEST_P(MenuRender, EveryMenuView) {
  // Set before the load, so the value is already there when the scene starts.
  engine::Prefs::SetInt("UnlockedLevel", 4);
  ASSERT_TRUE(host_->world().LoadNow(std::string(kMainMenuScene), engine::LoadMode::Single));
  Drawn(3);
  Judge("mainMenu", "menu_main");
  Press("Exitbtn");
  Judge("exitPanel", "menu_exit");
  Press("ExitNoBtn");
  Press("settingBtn");
  Judge("settingPanel", "menu_settings");
  engine::FindObject("settingPanel")->SetActive(false);
  Press("CoinsPlusBtn");
  Judge("coinShopPanel", "menu_coins");
  engine::FindObject("coinShopPanel")->SetActive(false);
  Press("DailyReward");
  Judge("dailyRewardPanel", "menu_daily");
  Press("ClaimDaily");
  Judge("notice", "menu_daily_notice");
  engine::FindObject("dailyRewardPanel")->SetActive(false);
  Press("GarageBtn");
  Judge("vehicleSelection", "menu_garage");
  Press("RightBtn");
  Judge("vehicleSelection", "menu_garage_locked");
  // Goes back from the vehicle RightBtn brought up before NextBtn moves on to the levels.
  Press("LeftBtn");
  Press("NextBtn");
  Judge("levelSelection", "menu_levels");
}

// Five windows by two tests make ten runs, with names ending in the size.
INSTANTIATE_TEST_SUITE_P(Windows, MenuRender, ::testing::ValuesIn(kWindows),
                         [](const auto& info) { return WindowName(info.param); });

}  // namespace
}  // namespace content::testing
