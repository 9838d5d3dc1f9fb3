/*
 * Registers a prefab that assembles the whole ads interface under one canvas. Registration stores
 * the banner frame picture and the builder function; the objects are made when the prefab is
 * instantiated. The builder creates the controller first, then its ad wrappers and panels, and
 * stores a pointer to each in the controller's fields. The controller and the three
 * cross-promotion panels all point to one shared settings object, so a change to those settings is
 * visible to all of them.
 */
#include "content/ads/AdsControllerPrefab.h"

#include "ads/AdsController.h"
#include "ads/ConsentController.h"
#include "ads/banners/BannerViewController.h"
#include "ads/banners/NativeBannerViewController.h"
#include "ads/fullscreen/AppOpenAdController.h"
#include "ads/fullscreen/InterstitialAdController.h"
#include "ads/fullscreen/RewardedAdController.h"
#include "content/GameConfig.h"
#include "content/PictureArt.h"
#include "content/RemoteAdsDataFile.h"
#include "content/StartupEvents.h"
#include "content/ui/UiKit.h"
#include "content/ui/UiStyle.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/Ui.h"
#include "remote/BannerCp.h"
#include "remote/BannerNativeCp.h"
#include "remote/InterstitialCPController.h"
#include "remote/VersionUpdater.h"

namespace content {
namespace {

using engine::SceneObject;
using engine::Vec2;
namespace s = ui::style;

constexpr int kAdsSortOrder = 60;  // over the menus, the game's interface and the update prompt
constexpr std::string_view kBannerFramePicture = "ads/banner_frame";

// The frame painted behind a banner: a dark rim, open in the middle where the banner sits.
void RegisterBannerFrame() {
  // Keeps the picture already stored if registration runs again.
  if (engine::Pictures::Has(kBannerFramePicture)) return;
  // With 64 pixels and a rim of 8, the middle 48 by 48 pixels stay fully transparent.
  const int n = 64, rim = 8;
  engine::Picture frame(n, n, engine::Color{0, 0, 0, 0});
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x)
      if (x < rim || y < rim || x >= n - rim || y >= n - rim)
        frame.SetPixel(x, y, engine::Color{0.08f, 0.1f, 0.16f, 0.92f});
  engine::Pictures::Register(std::string(kBannerFramePicture), std::move(frame));
}

// A screen that blocks the game while an ad is on its way; opaque, so that it also covers the
// game's own loading screen when a level is left.
SceneObject* LoadingOverlay(SceneObject* canvas, std::string name, std::string text) {
  SceneObject* overlay = ui::Stretched(canvas, std::move(name));
  overlay->AddComponent<engine::Image>()->color = s::kBackdrop;
  ui::Label(overlay, "label", std::move(text), {0, 0}, {1200, 120}, s::kHeadingFont);
  // Overlays start hidden; the controller gets the returned object and can switch it on when
  // needed.
  overlay->SetActive(false);
  return overlay;
}

// Needs the finished controller component, because the button is bound to its TryAgain method.
SceneObject* InternetWarning(SceneObject* canvas, AdsController* controller) {
  ui::Panel panel = ui::MakePanel(canvas, "InternetWarning", "NO INTERNET", {1000, 560});
  ui::Label(panel.body, "message", "Check your connection, then try again.", {0, 50}, {880, 160},
            s::kBodyFont);
  ui::TextButton(panel.body, "TryAgain", "TRY AGAIN", {0, -160}, s::kWideButton,
                 ui::ButtonKind::Primary, ui::Bind(controller, &AdsController::TryAgain));
  panel.root->SetActive(false);
  return panel.root;
}

engine::Image* Creative(SceneObject* parent, std::string name, Vec2 position, Vec2 size) {
  engine::Image* image = ui::Box(parent, std::move(name), position, size, s::kText, 16);
  // Artwork ignores taps, so it cannot take them from the tap area that covers the panel.
  image->raycastTarget = false;
  return image;
}

// A tap anywhere on a panel opens its game's store page.
void TapArea(SceneObject* panel, std::function<void()> onTap) {
  SceneObject* area = ui::Stretched(panel, "Tap");
  // Alpha 0 keeps the artwork visible through the tap area, which stretches over the whole panel.
  area->AddComponent<engine::Image>()->color = {0, 0, 0, 0};
  area->AddComponent<engine::Button>()->onClick.Add(std::move(onTap));
}

SceneObject* BannerPanel(SceneObject* canvas, RemoteConfigAdsData& settings,
                         const GameConfig& config) {
  engine::Image* strip = ui::Box(canvas, "CPBanner", {0, -12}, {1100, 180}, s::kPanelInset,
                                 s::kPillRadius, ui::anchor::kTop);
  SceneObject* panel = strip->gameObject();
  // The panel is switched off before the component is added, so the component's fields are filled
  // while its object is inactive. The other two promotion panels follow the same order.
  panel->SetActive(false);
  auto* banner = panel->AddComponent<BannerCp>();
  banner->remoteConfigAdsData = &settings;
  banner->storePagePrefix = config.storePagePrefix;
  banner->_Main = panel;
  // Positions are measured from the strip's centre. The title spans -530 to -130, and the icons,
  // 150 wide and 180 apart, end at 485, which keeps everything inside the strip's half width of
  // 550.
  banner->_TitleIcon = Creative(panel, "Title", {-330, 0}, {400, 150});
  banner->_Icon1 = Creative(panel, "Icon1", {50, 0}, {150, 150});
  banner->_Icon2 = Creative(panel, "Icon2", {230, 0}, {150, 150});
  banner->_Icon3 = Creative(panel, "Icon3", {410, 0}, {150, 150});
  TapArea(panel, ui::Bind(banner, &BannerCp::GameOpenLink));
  return panel;
}

SceneObject* NativePanel(SceneObject* canvas, RemoteConfigAdsData& settings,
                         const GameConfig& config) {
  // In the bottom-left corner, as the network's native banner on the pause panel: clear of
  // the panel's middle column of buttons at every landscape shape.
  constexpr Vec2 kSize{480, 400}, kMargin{30, 30};
  // The position is that of the box's centre, so half the size is added to the margin: 30 + 240 =
  // 270 across and 30 + 200 = 230 up. That leaves 30 free to the screen's left and bottom edges.
  engine::Image* frame = ui::Box(canvas, "CPNative", kMargin + kSize / 2.0f, kSize, s::kPanelInset,
                                 s::kPanelRadius, ui::anchor::kBottomLeft);
  SceneObject* panel = frame->gameObject();
  panel->SetActive(false);
  auto* native = panel->AddComponent<BannerNativeCp>();
  native->remoteConfigAdsData = &settings;
  native->storePagePrefix = config.storePagePrefix;
  // The artwork is 440 by 360, which leaves a border of 20 on every side of the frame.
  native->bg = Creative(panel, "Creative", {0, 0}, kSize - Vec2{40, 40});
  TapArea(panel, ui::Bind(native, &BannerNativeCp::RateLinks));
  ui::Label(panel, "AdBadge", "AD", {64, -32}, {80, 50}, s::kSmallFont, s::kTextMuted,
            engine::TextAlignment::MiddleLeft, ui::anchor::kTopLeft);
  return panel;
}

SceneObject* InterstitialPanel(SceneObject* canvas, RemoteConfigAdsData& settings,
                               const GameConfig& config) {
  SceneObject* panel = ui::Stretched(canvas, "CPInterstitial");
  panel->AddComponent<engine::Image>()->color = s::kBackdrop;
  panel->SetActive(false);
  auto* interstitial = panel->AddComponent<InterstitialCPController>();
  interstitial->remoteConfigAdsData = &settings;
  interstitial->storePagePrefix = config.storePagePrefix;
  engine::Image* creative = ui::Box(panel, "Creative", {0, 0}, {1500, 860}, s::kText, 24);
  interstitial->Bg = creative;
  // The tap area covers the artwork and not the whole screen, so a tap on the backdrop around it
  // does not open the store page. The close button hangs on the panel itself, outside that area.
  TapArea(creative->gameObject(), ui::Bind(interstitial, &InterstitialCPController::RateLinks));
  ui::IconButton(panel, "Close", "X", {-40, -40}, s::kIconButton, ui::ButtonKind::Danger,
                 ui::Bind(interstitial, &InterstitialCPController::Close), ui::anchor::kTopRight)
      ->cancels = true;
  return panel;
}

SceneObject* BuildAdsController(SceneObject* parent) {
  // Both are references to shared objects. The panels keep the address of the settings, so that
  // object must outlive them, but they take the store prefix from the configuration while being
  // built.
  RemoteConfigAdsData& settings = SharedRemoteAdsData();
  const GameConfig& config = SharedGameConfig();

  SceneObject* root = engine::CreateObject(std::string(kAdsControllerPrefab), parent);
  root->AddComponent<engine::Canvas>()->sortOrder = kAdsSortOrder;
  auto* controller = root->AddComponent<AdsController>();
  // The simulated network serves its public test units; the device rules are on, with a list
  // of low-end models that cannot show ads reliably on their system version.
  controller->_testAd = true;
  controller->isexcludedevie = true;
  controller->ExculdeDevicesList = {"SM-J250F", "SM-J111F", "moto e5 play"};
  controller->checkmobilememorysize = 2;
  controller->remoteConfigAdsData = &settings;
  // This must be the shared instance, since an event object made separately would never hear what
  // the start-up chain raises.
  controller->AdsInitAddedEvents = StartupEvents().adsInit;
  // Looked up once, while the controller is being built, so the update prompt has to exist in the
  // scene by then to be found.
  controller->_UpdateVersionPannel = engine::FindObjectOfType<VersionUpdater>(true);

  controller->consentController = root->AddComponent<ConsentController>();
  controller->openAdController = root->AddComponent<AppOpenAdController>();
  controller->interstitial = root->AddComponent<InterstitialAdController>();
  controller->rewardedAd = root->AddComponent<RewardedAdController>();
  auto* banner = root->AddComponent<BannerViewController>();
  auto* nativeBanner = root->AddComponent<NativeBannerViewController>();
  // Both banner views use the same picture, which has to be registered before the prefab is
  // instantiated.
  banner->tex = nativeBanner->tex = engine::Pictures::Get(kBannerFramePicture);
  controller->banner = banner;
  controller->nativeBanner = nativeBanner;

  controller->_CPBannerAd = BannerPanel(root, settings, config);
  controller->_CPNativeAd = NativePanel(root, settings, config);
  controller->_CPInterstitalAd = InterstitialPanel(root, settings, config);
  controller->_InternetWarningPannel = InternetWarning(root, controller);
  controller->_OpenAppLoadingScreen = LoadingOverlay(root, "OpenAppLoading", "LOADING...");
  controller->_LoadingScreen = LoadingOverlay(root, "AdLoading", "AD LOADING...");
  controller->_RewardedLoading = LoadingOverlay(root, "RewardedLoading", "VIDEO LOADING...");
  return root;
}

}  // namespace

void RegisterAdsControllerPrefab() {
  // The frame goes first, so the picture is already there whenever the builder asks for it.
  RegisterBannerFrame();
  engine::Prefabs::Register(std::string(kAdsControllerPrefab), BuildAdsController);
}

}  // namespace content
