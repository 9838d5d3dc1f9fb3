/*
 * Builds the first screens a player meets: a title card, a hidden loading screen and a privacy
 * panel. BuildSplashScreen makes its objects at once, in the scene being built, and hands them to
 * SplashScreen. RegisterPrivacyScene only stores a builder under kPrivacyScene, the same name
 * SplashScreen receives as its scene, so it must be registered before that scene is opened. Both
 * show the same TitleCard.
 */
#include "content/menu/StartupScreens.h"

#include <string>

#include "content/StartupEvents.h"
#include "content/ui/ScreenShapeLayout.h"
#include "content/ui/UiKit.h"
#include "content/ui/UiStyle.h"
#include "menus/LoadingBar.h"
#include "menus/Splash.h"
#include "menus/SplashScreen.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/Ui.h"

namespace {

namespace s = ui::style;
using engine::SceneObject;

SceneObject* MakeCanvas(const char* name) {
  SceneObject* canvas = engine::CreateObject(name);
  canvas->AddComponent<engine::Canvas>();
  return canvas;
}

// Labels that are wider than a tall screen narrow to this there (their words still fit).
constexpr float kTallLabelWidth = 1000;

// A label narrows on a tall screen and shrinks on one narrower still (a 20:9 phone).
void NarrowWhenTall(ui::ScreenShapeLayout& layout, engine::Text* label) {
  // Position and height are read from the label as it stands, so it must already have its wide
  // placement. Only the width changes: a title of 1400 by 220 becomes 1000 by 220.
  auto* rect = label->gameObject()->GetComponent<engine::RectTransform>();
  layout.Tall(label->gameObject(),
              {.position = rect->anchoredPosition, .size = {kTallLabelWidth, rect->sizeDelta.y}});
  layout.Fit(label->gameObject());
}

// The game's name over a road-like strip: the first thing a player sees.
void TitleCard(SceneObject* screen) {
  auto* layout = screen->AddComponent<ui::ScreenShapeLayout>();
  ui::Box(screen, "road", {0, -40}, {2400, 170}, {0.16f, 0.17f, 0.2f, 1}, 0);
  // The centres run from -840 to -840 + 7 * 240 = 840, so the marks are symmetric about the
  // middle, with gaps as long as the marks themselves.
  for (int i = 0; i < 8; ++i)
    ui::Box(screen, "laneMark" + std::to_string(i), {-840.0f + i * 240, -40}, {120, 18},
            {1, 0.88f, 0.35f, 1}, 9);
  NarrowWhenTall(*layout,
                 ui::Label(screen, "gameTitle", "HAULPARK", {0, 190}, {1400, 220}, 180, s::kText));
  NarrowWhenTall(*layout, ui::Label(screen, "tagline", "Park it. Load it. Haul it.", {0, 30},
                                    {1200, 80}, s::kBodyFont, s::kCoin));
}

}  // namespace

void BuildSplashScreen() {
  ui::RegisterUiPictures();
  SceneObject* canvas = MakeCanvas("SplashCanvas");
  SceneObject* splash = ui::Screen(canvas, "_SplashScreen");
  TitleCard(splash);

  SceneObject* loading = ui::Screen(canvas, "_Loading");
  auto* layout = loading->AddComponent<ui::ScreenShapeLayout>();
  NarrowWhenTall(*layout,
                 ui::Label(loading, "gameTitle", "HAULPARK", {0, 160}, {1200, 180}, 140, s::kText));
  engine::Image* bar = ui::Box(loading, "loadingBar", {0, -60}, {900, 26}, s::kPanelInset, 13);
  // The full fill is 16 shorter than the 900-wide bar, which leaves a border of 8 at each end. The
  // fill starts with no width at x -442, the left end of that span.
  constexpr float kFillWidth = 884;
  engine::Image* fill =
      ui::Box(bar->gameObject(), "loadingFill", {-kFillWidth / 2, 0}, {0, 16}, s::kPrimary, 8);
  fill->raycastTarget = false;
  engine::Text* stage =
      ui::Label(loading, "_LoadingText", "", {0, -140}, {1200, 80}, s::kBodyFont, s::kTextMuted);
  NarrowWhenTall(*layout, stage);
  // LoadingBar and SplashScreen are given the same stage text, and the bar takes its stage count
  // and timing from SplashScreen's constants, so a change there reaches both.
  auto* progress = loading->AddComponent<LoadingBar>();
  progress->stageText = stage;
  progress->fill = fill->gameObject()->GetComponent<engine::RectTransform>();
  progress->fullWidth = kFillWidth;
  progress->stages = SplashScreen::kLoadingStages;
  progress->stageSeconds = SplashScreen::kStageSeconds;
  loading->SetActive(false);

  // This object stands outside the canvas, so hiding either screen does not switch off the
  // component that holds them both.
  auto* screen = engine::CreateObject("SplashScreen")->AddComponent<SplashScreen>();
  screen->_SceneName = std::string(kPrivacyScene);
  screen->_SplashScreen = splash;
  screen->_Loading = loading;
  screen->_LoadingText = stage;
  screen->OnFirebaseAddedEvent = content::StartupEvents().firebaseInit;
}

void RegisterPrivacyScene() {
  // Nothing in this body exists until the scene is built; registering only keeps the function.
  engine::Scenes::Register(std::string(kPrivacyScene), [](engine::Scene&) {
    ui::RegisterUiPictures();
    SceneObject* canvas = MakeCanvas("PrivacyCanvas");
    TitleCard(ui::Screen(canvas, "background"));
    auto* splash = engine::CreateObject("Splash")->AddComponent<Splash>();

    ui::Panel panel = ui::MakePanel(canvas, "PrivacyPanel", "PRIVACY", {1100, 640});
    ui::Label(panel.body, "policyText",
              "Haulpark stores your progress on this device and shows ads. Please read our "
              "privacy policy and accept it to play.",
              {0, 90}, {940, 230}, s::kBodyFont, s::kText);
    // OpenLink needs the address as an argument, so a lambda supplies it and tests the target
    // itself, whereas ACCEPT can bind its method directly.
    engine::Ref<Splash> target = splash;
    ui::TextButton(panel.body, "OpenLink", "READ POLICY", {-230, -190}, s::kWideButton * 0.9f,
                   ui::ButtonKind::Secondary, [target] {
                     if (target) target->OpenLink(std::string(kPrivacyPolicyUrl));
                   });
    ui::TextButton(panel.body, "privacyPolicyAccept", "ACCEPT", {230, -190}, s::kWideButton * 0.9f,
                   ui::ButtonKind::Primary, ui::Bind(splash, &Splash::privacyPolicyAccept));
    // The panel starts hidden, and Splash receives its root as the handle for showing it.
    panel.root->SetActive(false);
    splash->PrivacyPanel = panel.root;
  });
}
