#include "gameplay/GameUIController.h"

#include <algorithm>
#include <array>

#include "ads/AdsController.h"
#include "core/LevelIndex.h"
#include "core/SoundController.h"
#include "core/StoredKeys.h"
#include "gameplay/DialogTextWriter.h"
#include "platform/engine/Application.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/Time.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/tween/Tween.h"
#include "remote/FirebaseHandler.h"
#include "remote/RemoteConfigAdsData.h"

namespace {

constexpr float kAdLeadSeconds = 2.0f;  // real-time wait under the loading screen before an ad
constexpr int kLastLevel = 20;

// Screens at least this many canvas units wide show the controls at full size.
constexpr float kFullSizeWidth = 1400;
// Narrower screens put the dialogue box this far lower, below the top row.
constexpr float kDialogueBesideTopRowWidth = 1700;
constexpr float kTopRowDrop = 110;

constexpr engine::Vec2 kBottomRight{1, 0};
constexpr engine::Vec2 kBottomLeft{0, 0};

// "right": pedals bottom right, steering bottom left; "left" mirrors it.
constexpr SideLayout kRightSide{{{-183, 175}, kBottomRight},
                                {{-443.1211f, 175}, kBottomRight},
                                {{183, 175}, kBottomLeft},
                                {{443.1211f, 175}, kBottomLeft},
                                {{313, 255}, kBottomLeft}};
constexpr SideLayout kLeftSide{{{421, 175}, kBottomLeft},
                               {{160.8789f, 175}, kBottomLeft},
                               {{-462.1211f, 175}, kBottomRight},
                               {{-202, 175}, kBottomRight},
                               {{-304, 255}, kBottomRight}};

void PlaySfx(AudioClips clip) {
  if (SoundController::instance) SoundController::instance->PlayOneShot(clip);
}

// True when a placement may wait for a campaign interstitial.
bool CampaignInterstitialOn(AdsController& ads) {
  return ads.AdAvailability() && ads.remoteConfigAdsData &&
         ads.remoteConfigAdsData->AdmobAdstatus(RemoteConfigAdsKey_Admob::Interstitial_Campaign);
}

bool OverlayUp(AdsController* ads) {
  return ads && ads->_LoadingScreen && ads->_LoadingScreen->activeInHierarchy();
}

}  // namespace

void GameUIController::OnCreate() {
  if (!Instance) Instance = this;
  // The scene's own layout, kept while no driving side is chosen.
  const auto scenePlace = [](const engine::Ref<engine::RectTransform>& rect) {
    return rect ? ControlPlace{rect->anchoredPosition, rect->anchorMin} : ControlPlace{};
  };
  driveLayout_ = {scenePlace(raceBtn), scenePlace(brakeBtn), scenePlace(leftBtn),
                  scenePlace(rightBtn), scenePlace(steering)};
  ShowDialogue();
  SetDriveSide();
  engine::Audio::SetPaused(false);
  GameEvents("Started");
}

void GameUIController::ShowDialogue() {
  const int index = LevelIndex::FromStored();
  if (index >= static_cast<int>(dialogues.size())) {
    engine::Log::Error("No opening line for level " + std::to_string(index + 1));
    ShowDialogue(std::string());
    return;
  }
  ShowDialogue(dialogues[index]);
}

void GameUIController::ShowDialogue(const std::string& text) {
  if (!writer) return;
  writer->gameObject()->SetActive(true);
  writer->ShowDialogue(text);
}

void GameUIController::SetDriveSide() {
  const std::string side = StoredKeys::DriveSide.Get();
  if (side == "right")
    driveLayout_ = kRightSide;
  else if (side == "left")
    driveLayout_ = kLeftSide;
  else
    return;  // never chosen: the controls stay as they are laid out
  FitToScreen();
}

void GameUIController::FitToScreen() {
  const engine::Vec2 units = ScreenInUnits();
  fittedWidth_ = units.x;
  // The control positions are made for a landscape screen; on a narrower one (a portrait phone)
  // the controls shrink towards their corners, so that pedals and arrows keep clear.
  const float fit = std::min(1.0f, units.x / kFullSizeWidth);
  const auto place = [fit](const engine::Ref<engine::RectTransform>& rect, const ControlPlace& p) {
    if (!rect) return;
    rect->anchoredPosition = p.position * fit;
    rect->SetAnchor(p.anchor);
    rect->gameObject()->transform().setLocalScale({fit, fit, 1});
  };
  place(raceBtn, driveLayout_.race);
  place(brakeBtn, driveLayout_.brake);
  place(leftBtn, driveLayout_.left);
  place(rightBtn, driveLayout_.right);
  place(steering, driveLayout_.steering);
  // The dialogue box goes below the top row (pause button, coin counter) when it cannot fit
  // between them.
  if (auto* box = writer ? writer->gameObject()->GetComponent<engine::RectTransform>() : nullptr) {
    if (!writerTop_) writerTop_ = box->anchoredPosition.y;
    box->anchoredPosition.y =
        *writerTop_ - (units.x < kDialogueBesideTopRowWidth ? kTopRowDrop : 0);
  }
}

engine::Vec2 GameUIController::ScreenInUnits() const {
  engine::RectTransform* rect = raceBtn.get();
  engine::Canvas* canvas = rect ? rect->canvas() : nullptr;
  const engine::Vec2 screen = engine::Input::screenSize();
  return canvas ? canvas->SizeInUnits(screen) : screen;
}

void GameUIController::OnLateStep() {
  if (ScreenInUnits().x != fittedWidth_) FitToScreen();
}

void GameUIController::OnEnable() {
  focusToken_ = engine::Application::AddFocusListener([this](bool background) {
    if (background) PauseInBackground();
  });
}

void GameUIController::OnDisable() {
  engine::Application::RemoveFocusListener(focusToken_);
  focusToken_ = 0;
}

void GameUIController::PauseInBackground() {
  const auto shown = [](const engine::Ref<engine::SceneObject>& o) {
    return o && o->activeInHierarchy();
  };
  // Only a level being played pauses; a panel or a scene change already holds it.
  if (engine::Time::timeScale() == 0 || shown(pauseDialog) || shown(levelCompleteDialog) ||
      shown(loading))
    return;
  // As the pause button does, but without an ad moment: nobody is looking.
  engine::Time::setTimeScale(0);
  engine::Audio::SetPaused(true);
  if (pauseDialog) pauseDialog->SetActive(true);
  GameEvents("Paused");
}

void GameUIController::PauseBtn() {
  engine::Time::setTimeScale(0);
  engine::Audio::SetPaused(true);
  StartRoutine(ShowCompleteInterstitalAds(pauseDialog));
  GameEvents("Paused");
}

engine::Routine GameUIController::ShowCompleteInterstitalAds(
    engine::Ref<engine::SceneObject> panel) {
  AdsController* ads = AdsController::Instance();
  if (!ads) {
    if (panel) panel->SetActive(true);
    co_return;
  }
  if (ads->_LoadingScreen) ads->_LoadingScreen->SetActive(true);
  co_await engine::WaitRealSeconds(kAdLeadSeconds);
  ads = AdsController::Instance();
  if (ads) ads->ShowInterstitial();
  while (OverlayUp(AdsController::Instance())) co_await engine::NextFrame();
  if (panel) panel->SetActive(true);
}

void GameUIController::ResumeBtn() {
  HideBannerNative();
  engine::Audio::SetPaused(false);
  engine::Time::setTimeScale(1);
  SetDriveSide();
  if (pauseDialog) pauseDialog->SetActive(false);
  GameEvents("Resumed");
}

void GameUIController::HomeBtn() {
  StartLeaving("MainMenu", "GotoMainMenu");
}

void GameUIController::RestartBtn() {
  StartLeaving("GamePlay", "Restarted");
}

void GameUIController::StartLeaving(const std::string& scene, const std::string& eventSuffix) {
  HideBannerNative();
  if (loading) loading->SetActive(true);
  timeScaleBeforeLeaving_ = engine::Time::timeScale();
  engine::Time::setTimeScale(1);
  StartRoutine(ShowInterstitialCampaign(scene));
  GameEvents(eventSuffix);
}

engine::Routine GameUIController::ShowInterstitialCampaign(std::string scene) {
  AdsController* ads = AdsController::Instance();
  if (!ads || !CampaignInterstitialOn(*ads)) {
    LoadOrStay(scene);
    co_return;
  }
  if (ads->_LoadingScreen) ads->_LoadingScreen->SetActive(true);
  co_await engine::WaitRealSeconds(kAdLeadSeconds);
  ads = AdsController::Instance();
  if (ads) ads->ShowInterstitial();
  while (OverlayUp(AdsController::Instance())) co_await engine::NextFrame();
  LoadOrStay(scene);
}

bool GameUIController::LoadOrStay(const std::string& scene) {
  if (engine::Scenes::Load(scene)) return true;
  // The engine has written the error line. The player stays on the panel they pressed, with
  // the game as it was: the overlay goes down and a paused game stays paused.
  if (loading) loading->SetActive(false);
  engine::Time::setTimeScale(timeScaleBeforeLeaving_);
  return false;
}

void GameUIController::NextBtn() {
  HideBannerNative();
  if (loading) loading->SetActive(true);
  // As home and restart do: the next level must not start frozen.
  timeScaleBeforeLeaving_ = engine::Time::timeScale();
  engine::Time::setTimeScale(1);
  // The level after the one played (an absent "Level" on a fresh install plays level 1).
  const int played = LevelIndex::Level();
  if (played >= kLastLevel) {
    LoadOrStay("MainMenu");
    return;
  }
  if (LoadOrStay("GamePlay")) StoredKeys::Level.Set(played + 1);
}

void GameUIController::OpenViews(Views view) {
  if (view == Views::LevelComplete && levelCompleteDialog) levelCompleteDialog->SetActive(true);
}

void GameUIController::HideBannerNative() {
  if (AdsController* ads = AdsController::Instance()) ads->HideBannerNative();
}

void GameUIController::CoinCollect() {
  if (coinStore && coinStore->childCount() > 0) {
    engine::SceneObject* image = coinStore->GetChild(0);
    image->SetActive(true);
    image->SetParent(coinStore->parent(), false);
    return;
  }
  if (engine::Instantiate(coinImgForAnim, uiCanvas.get())) ++coinImagesMade_;
}

void GameUIController::CoinAdd() {
  PlaySfx(AudioClips::coinCollect);
  ++coinsCount;
  if (!coinsText) return;
  coinsText->text = std::to_string(coinsCount);
  tween::RestartTweens(*coinsText->gameObject());
}

void GameUIController::GameEvents(const std::string& suffix) {
  CustomEvents("Level" + std::to_string(LevelIndex::Level()) + suffix);
}

void GameUIController::CustomEvents(const std::string& name) {
  if (FirebaseHandler::instance) FirebaseHandler::instance->_SendEvents(name);
}
