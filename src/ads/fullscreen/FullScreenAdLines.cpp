/*
 * Turns a network answer into one log line and, on success, one call to the owner's callback; it
 * also attaches the handlers that only log. The lambdas hold the line set by reference, so the
 * FullScreenAdLines passed in must outlive both the request and the ad.
 */
#include "ads/fullscreen/FullScreenAdLines.h"

#include "platform/engine/Log.h"
#include "platform/engine/Ref.h"

void LoadFullScreenAd(engine::Component& owner, ads::AdFormat format, const std::string& adUnitId,
                      const FullScreenAdLines& lines,
                      std::function<void(std::shared_ptr<ads::FullScreenAd>)> onHeld) {
  engine::Log::Info(lines.loadStarts);
  engine::Ref<engine::Component> alive(&owner);
  ads::AdNetwork::Load(
      format, adUnitId,
      [alive, &lines, onHeld = std::move(onHeld)](std::shared_ptr<ads::FullScreenAd> ad,
                                                  std::optional<ads::AdError> error) {
        if (!alive) return;  // the wrapper went with its scene
        // The error is tested first, so an answer carrying both an error and an ad counts as a
        // failure.
        if (error) {
          engine::Log::Write(AdLoadFailureLevel(*error),
                             std::string(lines.loadFailed) + error->ToString());
          return;
        }
        if (!ad) {
          engine::Log::Error(lines.neither);
          return;
        }
        engine::Log::Info(std::string(lines.loaded) + ad->ResponseInfo());
        onHeld(std::move(ad));
      });
}

// No fill is an ad network's normal answer, not an error; every other failure is one.
engine::LogLevel AdLoadFailureLevel(const ads::AdError& error) {
  return error.code == ads::kNoFill ? engine::LogLevel::Info : engine::LogLevel::Error;
}

// Replaces the first occurrence of each marker and leaves the text alone if a marker is absent.
// The amount stays in micros: 2500 and USD turn "paid {0} {1}." into "paid 2500 USD."
std::string FormatPaidLine(const char* pattern, const ads::AdValue& value) {
  std::string line = pattern;
  auto replace = [&line](const std::string& marker, const std::string& text) {
    if (auto at = line.find(marker); at != std::string::npos) line.replace(at, marker.size(), text);
  };
  replace("{0}", std::to_string(value.valueMicros));
  replace("{1}", value.currencyCode);
  return line;
}

// The opened, closed and failed handlers are left to the caller, since their overlay and reload
// steps differ by format.
void LogPaidImpressionAndClicks(ads::FullScreenAd& ad, const FullScreenAdLines& lines) {
  ad.OnAdPaid = [&lines](const ads::AdValue& value) {
    engine::Log::Info(FormatPaidLine(lines.paid, value));
  };
  ad.OnAdImpressionRecorded = [&lines] { engine::Log::Info(lines.impression); };
  ad.OnAdClicked = [&lines] { engine::Log::Info(lines.clicked); };
}
