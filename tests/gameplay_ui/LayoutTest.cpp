// The playing screen's layout on the usual screen shapes (landscape phones and tablets, a
// portrait phone) and for both driving sides: every control and label lies on screen and none
// covers another; the level-complete panel is as tidy; figures and labels read on any
// background.
#include <cmath>

#include "GameUiFixture.h"
#include "content/ads/AdsControllerPrefab.h"
#include "platform/engine/Input.h"
#include "platform/engine/ui/TextMetrics.h"
#include "platform/engine/ui/UiQueries.h"

namespace gameplay_ui_testing {
namespace {

using engine::Vec2;

// 16:9, 19.5:9, 16:9 small, 4:3 and a 9:16 portrait window.
const Vec2 kScreens[] = {{1920, 1080}, {2340, 1080}, {1280, 720}, {1600, 1200}, {720, 1280}};

std::string ScreenName(const Vec2& s) {
  return std::to_string(int(s.x)) + "x" + std::to_string(int(s.y));
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

class LayoutTest : public GameUiFixture {
 protected:
  ~LayoutTest() override { engine::InputState::Current().SetScreenSize({1920, 1080}); }

  // The screen takes this shape, and the interface one frame to follow it.
  void Resize(const Vec2& screen) {
    engine::InputState::Current().SetScreenSize(screen);
    Step(1);
  }
  // Every named element is on screen and apart from the others.
  static void ExpectOnScreenAndApart(const std::vector<std::string>& names, const Vec2& screen) {
    std::vector<engine::Rect> rects;
    for (const std::string& name : names) {
      engine::SceneObject* o = Find(name);
      ASSERT_TRUE(o && o->activeInHierarchy()) << name;
      const engine::Rect r = engine::ScreenRectOf(*o, screen);
      EXPECT_GE(r.x, 0) << name;
      EXPECT_GE(r.y, 0) << name;
      EXPECT_LE(r.x + r.width, screen.x) << name;
      EXPECT_LE(r.y + r.height, screen.y) << name;
      rects.push_back(r);
    }
    for (size_t i = 0; i < rects.size(); ++i)
      for (size_t j = i + 1; j < rects.size(); ++j)
        EXPECT_FALSE(Overlap(rects[i], rects[j])) << names[i] << " / " << names[j];
  }
};

TEST_F(LayoutTest, ControlsStayOnScreenAndApart) {
  for (const char* side : {"right", "left"}) {
    StoredKeys::DriveSide.Set(side);
    LoadUi();
    for (const Vec2& screen : kScreens) {
      SCOPED_TRACE(std::string(side) + " " + ScreenName(screen));
      Resize(screen);
      // The counter's plate holds its figure and icon.
      ExpectOnScreenAndApart(
          {"raceBtn", "brakeBtn", "leftBtn", "rightBtn", "PauseBtn", "writer", "coinsPlate"},
          screen);
      // A label stays inside its button.
      for (const char* button : {"raceBtn", "brakeBtn", "PauseBtn"}) {
        engine::SceneObject* label = Find(std::string(button) + "/label");
        if (!label) continue;
        const engine::Rect outer = engine::ScreenRectOf(*Find(button), screen);
        const auto* text = label->GetComponent<engine::Text>();
        const float scale = engine::ScreenRectOf(*label, screen).width /
                            label->GetComponent<engine::RectTransform>()->sizeDelta.x;
        EXPECT_LE(engine::MeasureTextWidth(text->text, text->fontSize) * scale, outer.width)
            << button;
      }
    }
  }
}

TEST_F(LayoutTest, TheParkingAidsKeepClearOfTheControls) {
  for (const char* side : {"right", "left"}) {
    StoredKeys::DriveSide.Set(side);
    LoadUi();
    // Shown as while parking (held so, with no vehicles here): a distance, the sensors' bar.
    Find("ParkingAids")->SetActive(false);
    Find("distanceText")->SetActive(true);
    Find("parkingSensorBar")->SetActive(true);
    for (const Vec2& screen : kScreens) {
      SCOPED_TRACE(std::string(side) + " " + ScreenName(screen));
      Resize(screen);
      ExpectOnScreenAndApart({"raceBtn", "brakeBtn", "leftBtn", "rightBtn", "PauseBtn", "writer",
                              "coinsPlate", "distanceText", "parkingSensorBar", "CameraViewBtn"},
                             screen);
    }
  }
}

// The cross-promotion native ad shown over the pause panel covers none of its controls on a
// landscape screen.
TEST_F(LayoutTest, TheNativeAdOnThePausePanelLeavesItsControlsFree) {
  content::RegisterAdsControllerPrefab();
  EnsureLastingServices();  // now with the ads controller
  LoadUi();
  Find("pauseDialog")->SetActive(true);
  engine::SceneObject* native = engine::FindObject("CPNative", true);
  ASSERT_NE(native, nullptr) << "the ads controller holds it";
  native->SetActive(true);
  for (const Vec2& screen : kScreens) {
    if (screen.y > screen.x) continue;  // the game is played in landscape
    SCOPED_TRACE(ScreenName(screen));
    Resize(screen);
    const engine::Rect ad = engine::ScreenRectOf(*native, screen);
    EXPECT_GE(ad.x, 0);
    EXPECT_GE(ad.y, 0);
    for (const char* control : {"ResumeBtn", "RestartBtn", "HomeBtn", "skyDropdown"})
      EXPECT_FALSE(
          Overlap(ad, engine::ScreenRectOf(*Find(std::string("pauseDialog/") + control), screen)))
          << control;
  }
}

TEST_F(LayoutTest, TheLevelCompletePanelIsTidyAndAloneOnEveryScreen) {
  LoadUi();
  Find("writer/goBtn")->SetActive(true);  // a finished line with its GO button
  Find("levelCompleteDialog")->SetActive(true);
  Step(1);
  for (const char* name : {"coinCollectText", "levelBonusText", "earningText", "totalCoinsText",
                           "WatchVideoBtn", "HomeBtn", "RestartBtn", "NextBtn", "coinimg", "coin"})
    Find(std::string("levelCompleteDialog/") + name)->SetActive(true);
  Find("levelCompleteDialog/coinCollectText")->GetComponent<engine::Text>()->text = "38";
  Find("levelCompleteDialog/totalCoinsText")->GetComponent<engine::Text>()->text = "12448";
  Step(1);

  // Nothing of the playing screen shows through, so nothing there can be pressed either.
  for (const char* under : {"writer", "PauseBtn", "coinsText", "coinIcon", "raceBtn", "brakeBtn",
                            "leftBtn", "rightBtn"})
    EXPECT_FALSE(Active(under)) << under;
  for (const Vec2& screen : kScreens) {
    SCOPED_TRACE(ScreenName(screen));
    Resize(screen);
    std::vector<std::string> names;
    for (const char* n :
         {"title", "coinCollectTextCaption", "coinCollectText", "levelBonusTextCaption",
          "levelBonusText", "earningTextCaption", "earningText", "totalCoinsTextCaption",
          "totalCoinsText", "WatchVideoBtn", "HomeBtn", "RestartBtn", "NextBtn"})
      names.push_back(std::string("levelCompleteDialog/") + n);
    ExpectOnScreenAndApart(names, screen);
    // The icons are inside their figure's box, after its drawn text (below).
    ExpectOnScreenAndApart({"levelCompleteDialog/coinimg", "levelCompleteDialog/coin"}, screen);
    // The drawn text of each caption ends before its figure starts, and the coin icons sit after
    // the drawn figures.
    const float scale = engine::ScreenRectOf(*Find("levelCompleteDialog/coin"), screen).width / 60;
    const auto drawnEnd = [&](const std::string& path) {
      auto* text = Find(path)->GetComponent<engine::Text>();
      const engine::Rect r = engine::ScreenRectOf(*Find(path), screen);
      return r.x + engine::MeasureTextWidth(text->text, text->fontSize) * scale;
    };
    for (const char* row : {"coinCollectText", "levelBonusText", "earningText", "totalCoinsText"}) {
      const std::string figure = std::string("levelCompleteDialog/") + row;
      const engine::Rect caption = engine::ScreenRectOf(*Find(figure + "Caption"), screen);
      EXPECT_LE(caption.x + caption.width, engine::ScreenRectOf(*Find(figure), screen).x) << row;
    }
    EXPECT_LT(drawnEnd("levelCompleteDialog/totalCoinsText"),
              engine::ScreenRectOf(*Find("levelCompleteDialog/coin"), screen).x);
    EXPECT_LT(drawnEnd("levelCompleteDialog/coinCollectText"),
              engine::ScreenRectOf(*Find("levelCompleteDialog/coinimg"), screen).x);
  }
}

// Relative luminance and contrast ratio of sRGB colours.
float Luminance(const engine::Color& c) {
  const auto channel = [](float v) {
    return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
  };
  return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
}
float Contrast(const engine::Color& a, const engine::Color& b) {
  const float la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

TEST_F(LayoutTest, EveryLabelOfThePlayingScreenReadsOnSkyAndOnShadow) {
  LoadUi();
  Find("writer/goBtn")->SetActive(true);
  Find("writer/dialogText")->GetComponent<engine::Text>()->text = "Drive to the parking place";
  const Vec2 screen{1920, 1080};
  const std::vector<engine::UiElement> drawn = engine::CollectUiElements(screen);
  int labels = 0;
  for (size_t i = 0; i < drawn.size(); ++i) {
    const auto* text = drawn[i].object->GetComponent<engine::Text>();
    if (!text || text->text.empty()) continue;
    ++labels;
    // What is drawn under the label's centre, over the brightest and the darkest 3D view.
    for (const engine::Color& world : {engine::Color{1, 1, 1, 1}, engine::Color{0, 0, 0, 1}}) {
      engine::Color under = world;
      for (size_t j = 0; j < i; ++j) {
        const auto* image = drawn[j].object->GetComponent<engine::Image>();
        if (!image || !image->isActiveAndEnabled() ||
            !drawn[j].rect.Contains(drawn[i].rect.center()))
          continue;
        const float a = image->color.a;
        under = {under.r * (1 - a) + image->color.r * a, under.g * (1 - a) + image->color.g * a,
                 under.b * (1 - a) + image->color.b * a, 1};
      }
      EXPECT_GE(Contrast(text->color, under), 4.5f)
          << drawn[i].object->name() << " \"" << text->text << "\" over " << world.r;
    }
  }
  EXPECT_GE(labels, 3);  // the dialogue, its GO button, the coin counter
}

}  // namespace
}  // namespace gameplay_ui_testing
