#include "gameplay/GameUIController.h"

#include <array>

#include "ads/AdsController.h"
#include "core/LevelIndex.h"
#include "core/SoundController.h"
#include "core/StoredKeys.h"
#include "gameplay/DialogTextWriter.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/Time.h"
#include "platform/tween/Tween.h"
#include "remote/FirebaseHandler.h"
#include "remote/RemoteConfigAdsData.h"

namespace {

constexpr float kAdLeadSeconds = 2.0f;  // real-time wait under the loading screen before an ad
constexpr int kLastLevel = 20;

// One control's place for a driving side: anchored position and the screen corner it hangs on.
struct ControlPlace {
  engine::Vec2 position;
  engine::Vec2 anchor;
};
struct SideLayout {
  ControlPlace race, brake, left, right, steering;
};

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

void Place(const engine::Ref<engine::RectTransform>& rect, const ControlPlace& place) {
  if (!rect) return;
  rect->anchoredPosition = place.position;
  rect->SetAnchor(place.anchor);
}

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
  const SideLayout* layout = side == "right" ? &kRightSide : side == "left" ? &kLeftSide : nullptr;
  if (!layout) return;  // never chosen: the scene's own layout stays
  Place(raceBtn, layout->race);
  Place(brakeBtn, layout->brake);
  Place(leftBtn, layout->left);
  Place(rightBtn, layout->right);
  Place(steering, layout->steering);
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
