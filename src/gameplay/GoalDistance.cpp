#include "gameplay/GoalDistance.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/StoredKeys.h"
#include "gameplay/GuidanceTarget.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Text.h"

std::string GoalDistance::FormatDistance(float metres) {
  char text[32];
  if (metres < 9.95f)
    std::snprintf(text, sizeof text, "%.1f m", std::max(0.0, static_cast<double>(metres)));
  else
    std::snprintf(text, sizeof text, "%.0f m", static_cast<double>(metres));
  return text;
}

void GoalDistance::OnStart() {
  switchedOn_ = StoredKeys::DistanceReadout.Get() != 0;
}

void GoalDistance::OnUpdate() {
  if (!distanceText) return;
  const GuidanceTarget goal = switchedOn_ ? CurrentGuidanceTarget() : GuidanceTarget();
  const bool shown = goal.vehicle && goal.target;
  engine::SceneObject* label = distanceText->gameObject();
  if (label->activeSelf() != shown) label->SetActive(shown);
  if (shown) Show(goal.Distance());
}

void GoalDistance::Show(float metres) {
  // The figure as the text rounds it (the same rounding as the formatting: the tenths of a
  // single-precision value are exact in double precision): formatting is the dear part, and
  // the text changes only when the figure does.
  const bool tenths = metres < 9.95f;
  const double figure = tenths ? std::nearbyint(std::max(0.0, static_cast<double>(metres)) * 10)
                               : std::nearbyint(static_cast<double>(metres));
  if (figure == shownFigure_ && tenths == shownTenths_ && distanceText->text == shownText_) return;
  shownFigure_ = figure;
  shownTenths_ = tenths;
  shownText_ = FormatDistance(metres);
  distanceText->text = shownText_;
}
