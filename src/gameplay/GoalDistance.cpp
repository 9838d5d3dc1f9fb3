#include "gameplay/GoalDistance.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "core/StoredKeys.h"
#include "gameplay/GuidanceTarget.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Text.h"

std::string GoalDistance::FormatDistance(float metres) {
  // printf's "%.1f m" (below 9.95 m, not below 0) or "%.0f m", written from the rounded figure:
  // a float times 10 is exact in double precision, so nearbyint rounds it as printf does (to
  // nearest, ties to even). Figures beyond the integers printed here, and NaN, go to printf.
  const bool tenths = metres < 9.95f;
  const double value = tenths ? std::max(0.0, static_cast<double>(metres)) : metres;
  const double figure = std::nearbyint(tenths ? value * 10 : value);
  char text[32];
  if (!(figure >= 0 && figure < 1e15)) {
    std::snprintf(text, sizeof text, tenths ? "%.1f m" : "%.0f m", value);
    return text;
  }
  const auto n = static_cast<uint64_t>(figure);
  char* end = std::to_chars(text, text + sizeof text, tenths ? n / 10 : n).ptr;
  if (tenths) {
    *end++ = '.';
    *end++ = static_cast<char>('0' + n % 10);
  }
  *end++ = ' ';
  *end++ = 'm';
  return std::string(text, end);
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
