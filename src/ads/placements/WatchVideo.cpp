/*
 * Wires the button's click to a routine that installs the reward, raises the overlay and, after
 * the wait, asks the controller for the video.
 */
#include "ads/placements/WatchVideo.h"

#include "ads/AdsController.h"
#include "platform/engine/SceneObject.h"

void WatchVideo::OnStart() {
  if (!WatchVideoButton) WatchVideoButton = gameObject()->GetComponent<engine::Button>();
  if (!WatchVideoButton) return;
  // The handler keeps a Ref and tests it, so a click with the component gone does nothing.
  engine::Ref<WatchVideo> self(this);
  WatchVideoButton->onClick.Add([self] {
    if (self) self->ShowWatchVideo();
  });
}

void WatchVideo::ShowWatchVideo() {
  AdsController* controller = AdsController::Instance();
  if (controller && controller->IsRewaredVideo()) StartRoutine(InstallAndShow());
}

engine::Routine WatchVideo::InstallAndShow() {
  // 1. This button's reward replaces the one installed before; the overlay for 3 s.
  AdsController* controller = AdsController::Instance();
  if (!controller) co_return;
  controller->AddRewardEvent(RewadFunction);
  if (controller->_RewardedLoading) controller->_RewardedLoading->SetActive(true);
  // The controller is looked up again after this wait, as the pointer taken before it may no
  // longer be valid.
  co_await engine::WaitRealSeconds(3.0f);
  // 2. The video.
  if ((controller = AdsController::Instance())) controller->ShowRewaredVideo();
}
