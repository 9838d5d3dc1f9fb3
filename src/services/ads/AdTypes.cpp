#include "platform/ads/AdTypes.h"

#include "platform/ads/ConsentService.h"

namespace ads {

std::string AdError::ToString() const {
  return "Code: " + std::to_string(code) + ", Domain: " + domain + ", Message: " + message;
}

// Adaptive banners keep the width and take a height of about an eighth of it, between the
// classic 50 and 90 dp.
AdSize AdSize::AnchoredAdaptiveLandscape(int width) {
  const int height = width / 8;
  return {width, height < 50 ? 50 : (height > 90 ? 90 : height)};
}

const char* ToString(AdapterState state) {
  return state == AdapterState::Ready ? "Ready" : "NotReady";
}

const char* ToString(AppState state) {
  return state == AppState::Foreground ? "Foreground" : "Background";
}

const char* ToString(ConsentStatus status) {
  switch (status) {
    case ConsentStatus::Unknown:
      return "Unknown";
    case ConsentStatus::NotRequired:
      return "NotRequired";
    case ConsentStatus::Required:
      return "Required";
    case ConsentStatus::Obtained:
      return "Obtained";
  }
  return "Unknown";
}

}  // namespace ads
