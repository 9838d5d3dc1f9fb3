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
  if (shown) distanceText->text = FormatDistance(goal.Distance());
}
