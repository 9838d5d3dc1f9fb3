/*
 * Watches the stage text for changes, turns the stage count and the time since the last change
 * into progress, and sizes the fill from it.
 */
#include "menus/LoadingBar.h"

#include <algorithm>

#include "platform/engine/Time.h"

void LoadingBar::OnEnable() {
  Show();
}

void LoadingBar::OnUpdate() {
  const double now = engine::Time::time();
  if (stageText && stageText->text != shownText_) {
    shownText_ = stageText->text;
    if (!shownText_.empty()) {
      ++stagesBegun_;
      stageBeganAt_ = now;
    }
  }
  if (stagesBegun_ > 0 && stages > 0) {
    // With 6 stages of 3 s, 1.5 s into the second gives (2 - 1 + 0.5) / 6 = 0.25. A stage that
    // overruns holds at its full share until the text changes.
    const double within =
        stageSeconds > 0 ? std::min(1.0, (now - stageBeganAt_) / stageSeconds) : 1.0;
    progress_ = static_cast<float>(std::clamp((stagesBegun_ - 1 + within) / stages, 0.0, 1.0));
  }
  Show();
}

void LoadingBar::Show() {
  if (!fill) return;
  fill->sizeDelta.x = fullWidth * progress_;
  // The centre moves by half the width, which keeps the left end still: at fullWidth 400 and
  // progress 0.25 the fill is 100 wide, centred at -150.
  fill->anchoredPosition.x = -fullWidth / 2 + fullWidth * progress_ / 2;
}
