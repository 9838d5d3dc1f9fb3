#pragma once
// The log texts of one full-screen ad format and the two steps every full-screen wrapper shares:
// loading an ad with its log lines, and logging the events that only log (paid, impression,
// clicked).
#include <functional>
#include <memory>
#include <string>

#include "platform/ads/AdNetwork.h"
#include "platform/engine/Component.h"
#include "platform/engine/Log.h"

struct FullScreenAdLines {
  const char* loadStarts;
  const char* loadFailed;  // followed by the error's text
  const char* neither;     // neither ad nor error
  const char* loaded;      // followed by the response information
  const char* showing;     // nullptr: the format writes no showing line
  const char* notReady;
  const char* paid;  // "... paid {0} {1}."
  const char* impression;
  const char* clicked;
  const char* opened;
  const char* closed;
  const char* failedToOpen;  // followed by the error's text
  const char* destroying;
};

// Logs the load-starts line and asks the network for one ad of `format`. When the answer
// comes and `owner` still exists: an error or an empty answer is logged (error level) and
// nothing else happens; an ad is logged with its response and handed to `onHeld`.
void LoadFullScreenAd(engine::Component& owner, ads::AdFormat format, const std::string& adUnitId,
                      const FullScreenAdLines& lines,
                      std::function<void(std::shared_ptr<ads::FullScreenAd>)> onHeld);

// Subscribes the handlers that only write their line: paid, impression recorded, clicked.
void LogPaidImpressionAndClicks(ads::FullScreenAd& ad, const FullScreenAdLines& lines);

// The level of a load failure's line: information for no fill, error for the rest.
engine::LogLevel AdLoadFailureLevel(const ads::AdError& error);

// "{0} {1}" of a paid line, formatted with the value and its currency code.
std::string FormatPaidLine(const char* pattern, const ads::AdValue& value);
