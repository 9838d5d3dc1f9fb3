#include "content/menu/MainMenuScene.h"

#include <string>

#include "content/ads/AdPlacements.h"
#include "content/menu/MenuViews.h"
#include "content/menu/ShowcaseFraming.h"
#include "content/ui/UiKit.h"
#include "gameplay/CamRoate.h"
#include "menus/CoinShop.h"
#include "menus/LevelSelection.h"
#include "menus/MainMenu.h"
#include "menus/Settings.h"
#include "menus/UIViewController.h"
#include "platform/engine/Render.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/Ui.h"

namespace {

using engine::SceneObject;

// A showroom: soft sky, the sun from the front left, the camera a little above the stand,
// orbiting it slowly (a finger dragged across the screen steers the orbit).
SceneObject* BuildStage() {
  engine::RenderSettings::Reset();
  engine::RenderSettings::setSkybox(engine::Material::MakeSky(
      "MenuSky", {0.2f, 0.36f, 0.62f, 1}, {0.72f, 0.8f, 0.9f, 1}, {0.3f, 0.32f, 0.36f, 1}));
  SceneObject* sun = engine::CreateObject("Sun");
  sun->transform().setRotation(engine::EulerDegrees(48, 30, 0));
  sun->AddComponent<engine::Light>();
  SceneObject* camera = engine::CreateObject("menuCamera");
  camera->setTag("MainCamera");
  camera->transform().setPosition({0, 3.4f, -11.5f});
  camera->transform().setRotation(engine::EulerDegrees(12, 0, 0));
  // The orbit relaxes the field of view to 60 degrees: the camera stands near enough for it.
  camera->AddComponent<engine::Camera>()->fieldOfView = CamRoate::kMaxFieldOfView;
  camera->AddComponent<CamRoate>();
  return camera;
}

void BuildMainMenu() {
  ui::RegisterUiPictures();
  SceneObject* camera = BuildStage();
  SceneObject* canvas = engine::CreateObject("MenuCanvas");
  canvas->AddComponent<engine::Canvas>();
  // The switcher's object is made first and switched on last, so that it is wired before its
  // creation step also outside a scene build.
  SceneObject* switcherObject = engine::CreateObject("UIViewController", canvas);
  switcherObject->SetActive(false);
  auto* views = switcherObject->AddComponent<UIViewController>();

  SceneObject* garage = ui::Stretched(canvas, "vehicleSelection");
  const std::vector<VehicleModels*> trucks = menu_views::BuildTruckShowcase(garage);
  SceneObject* stand = engine::FindObject("truckStand", true);
  camera->GetComponent<CamRoate>()->vehicleRoot = stand;
  camera->AddComponent<ShowcaseFraming>()->pivot = stand;
  MainMenu* menu = menu_views::BuildMainMenuView(canvas, trucks);
  menu_views::BuildGarageView(garage, trucks);
  garage->SetSiblingIndex(canvas->childCount() - 1);
  garage->SetActive(false);
  SceneObject* levels = menu_views::BuildLevelSelectionView(canvas)->gameObject();
  levels->SetActive(false);
  SceneObject* coins = menu_views::BuildCoinsPanel(canvas)->gameObject();
  SceneObject* settings = menu_views::BuildSettingsPanel(canvas)->gameObject();
  SceneObject* daily = menu_views::BuildDailyRewardsPanel(canvas);

  views->mainMenu = menu->gameObject();
  views->vehicleSelection = garage;
  views->levelSelection = levels;
  views->coinShopPanel = coins;
  views->settingPanel = settings;
  views->dailyRewardPanel = daily;
  content::PlaceFullScreenChecker(settings);
  content::PlaceFullScreenChecker(daily);
  content::PlaceMenuAds(canvas);
  switcherObject->SetActive(true);
}

}  // namespace

void RegisterMainMenuScene() {
  engine::Scenes::Register(std::string(kMainMenuScene), [](engine::Scene&) { BuildMainMenu(); });
}
