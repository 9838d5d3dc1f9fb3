#pragma once
// A rewarded-video button: when a video is ready, installs this button's reward action, raises
// the rewarded loading overlay for 3 s and shows the video; the action runs when the player
// has earned the reward.
#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/ui/Button.h"

class WatchVideo : public engine::Component {
 public:
  engine::Ref<engine::Button> WatchVideoButton;  // the button on this object when unset
  std::function<void()> RewadFunction;

  void ShowWatchVideo();

 protected:
  void OnStart() override;

 private:
  engine::Routine InstallAndShow();
};
