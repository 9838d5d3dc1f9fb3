#include "app/RemoteCommands.h"

#include <chrono>

#include "content/RemoteAdsDataFile.h"
#include "platform/engine/DriverFields.h"
#include "remote/FirebaseHandler.h"
#include "remote/FirebaseRemoteHandler.h"
#include "remote/RemoteConfigAdsKeys.h"
#include "services/backend/BackendStandIn.h"

namespace app {

using engine::DriverError;
using engine::EngineHost;
using Json = nlohmann::json;
namespace field = engine::driver;

namespace {

// Before a FirebaseHandler exists the list is empty, not missing, and an empty file path is
// answered as null, so a client finds both keys in either case.
Json Events(const Json&, EngineHost&) {
  Json events = Json::array();
  if (FirebaseHandler::instance)
    for (const auto& event : FirebaseHandler::instance->recordedEvents())
      events.push_back({{"name", event.name}, {"sent", event.sent}});
  const auto file = services::BackendStandIn::EventsFile();
  return Json{{"events", std::move(events)},
              {"file", file.empty() ? Json(nullptr) : Json(file.string())}};
}

// A template because it is run over several record lists; a record needs only remoteConfigAdsKey
// and isUsed. If a key comes first with true and again with false, the answer says true.
template <class Record>
void AddSwitches(Json& out, const std::vector<Record>& records) {
  for (const auto& record : records) {
    const std::string key(KeyName(record.remoteConfigAdsKey));
    if (!out.contains(key)) out[key] = record.isUsed;  // the first record of a key decides
  }
}

// The remote ad settings in force and the state of the fetch.
Json RemoteState() {
  const RemoteConfigAdsData& data = content::SharedRemoteAdsData();
  Json switches = Json::object();
  // The order of these calls matters: a key found in admobAd hides the same key in the lists after
  // it.
  AddSwitches(switches, data.admobAd);
  AddSwitches(switches, data.bannerCPAds);
  AddSwitches(switches, data.nativeCPAds);
  AddSwitches(switches, data.interstitialCPAds);
  const backend::ConfigInfo info = backend::RemoteConfig::DefaultInstance().Info();
  // Null when there is no handler instance, in which case "initialized" below is answered as false
  // without touching it.
  const FirebaseRemoteHandler* handler =
      FirebaseHandler::instance ? FirebaseHandler::instance->_firebaseRemoteHandler.get() : nullptr;
  // A fetch time of exactly the clock's epoch stands for "never fetched" and is answered as null
  // instead of a date.
  const bool fetched = info.FetchTime.time_since_epoch().count() != 0;
  return Json{{"switches", std::move(switches)},
              {"VersionUpdate", data.UpdateVersionStatus()},
              {"InternetWarning", data.InternetWarningStatus()},
              {"initialized", handler && handler->_isRemoteConfigInitialized},
              {"lastFetchStatus", backend::ToString(info.LastFetchStatus)},
              {"lastFetchTime", fetched ? Json(backend::FormatFetchTime(info.FetchTime)) : Json()},
              {"source", services::BackendStandIn::DisplayedSource(
                             services::BackendStandIn::Settings().remoteSource)}};
}

// Both fields are optional, and without them the command only reports. The source is switched
// before the values are replaced, so a command with both applies its values with the new source
// already configured.
Json Remote(const Json& command, EngineHost&) {
  Json answer = Json::object();
  if (field::HasField(command, "source")) {
    services::BackendSettings settings = services::BackendStandIn::Settings();
    settings.remoteSource = field::StringField(command, "source");
    services::BackendStandIn::Configure(settings);
  }
  if (field::HasField(command, "values")) {
    const Json& values = field::RequireField(command, "values");
    if (!values.is_object())
      throw DriverError("field \"values\" must be an object of remote key -> value");
    // "changed" is in the answer only when the command gave values.
    answer["changed"] = services::BackendStandIn::ReplaceRemoteValues(values);
  }
  // Read after both steps, so the answer describes the state the command leaves behind.
  answer.update(RemoteState());
  return answer;
}

// The words must stay the ones Backend accepts, so that an answered value can be sent back. The
// switch has no default, which lets the compiler warn about an enumerator without a case; the last
// return serves a value outside the enumeration.
const char* AnswerName(services::DependencyAnswer answer) {
  switch (answer) {
    case services::DependencyAnswer::Available:
      return "available";
    case services::DependencyAnswer::Unavailable:
      return "unavailable";
    case services::DependencyAnswer::Slow:
      return "slow";
  }
  return "available";
}

// The counterpart for "fetch": Normal is written "ok", as in the command.
const char* FetchName(services::FetchAnswer answer) {
  switch (answer) {
    case services::FetchAnswer::Normal:
      return "ok";
    case services::FetchAnswer::Failure:
      return "failure";
    case services::FetchAnswer::Pending:
      return "pending";
  }
  return "ok";
}

// Fields are checked and collected in a local copy, and Configure runs only after the last check.
// A command with one bad field therefore changes nothing, and a field left out keeps its present
// value.
Json Backend(const Json& command, EngineHost&) {
  services::BackendSettings settings = services::BackendStandIn::Settings();
  if (field::HasField(command, "dependencies")) {
    const std::string answer = field::StringField(command, "dependencies");
    if (answer == "available")
      settings.dependencies = services::DependencyAnswer::Available;
    else if (answer == "unavailable")
      settings.dependencies = services::DependencyAnswer::Unavailable;
    else if (answer == "slow")
      settings.dependencies = services::DependencyAnswer::Slow;
    else
      throw DriverError(
          "field \"dependencies\" must be \"available\", \"unavailable\" or "
          "\"slow\", not \"" +
          answer + "\"");
  }
  if (field::HasField(command, "slowSeconds")) {
    const double seconds = field::NumberField(command, "slowSeconds");
    // Both ends are allowed. The upper limit also keeps the conversion to whole milliseconds far
    // from overflow.
    if (seconds < 0 || seconds > 600)
      throw DriverError("field \"slowSeconds\" must be from 0 to 600");
    // The cast drops fractions of a millisecond: 1.5 becomes 1500 ms, 0.0125 becomes 12 ms.
    settings.slowDelay = std::chrono::milliseconds(static_cast<long long>(seconds * 1000));
  }
  if (field::HasField(command, "network")) settings.network = field::BoolField(command, "network");
  if (field::HasField(command, "fetch")) {
    const std::string answer = field::StringField(command, "fetch");
    if (answer == "ok")
      settings.fetch = services::FetchAnswer::Normal;
    else if (answer == "failure")
      settings.fetch = services::FetchAnswer::Failure;
    else if (answer == "pending")
      settings.fetch = services::FetchAnswer::Pending;
    else
      throw DriverError("field \"fetch\" must be \"ok\", \"failure\" or \"pending\", not \"" +
                        answer + "\"");
  }
  services::BackendStandIn::Configure(settings);
  return Json{{"dependencies", AnswerName(settings.dependencies)},
              {"slowSeconds", settings.slowDelay.count() / 1000.0},
              {"network", settings.network},
              {"fetch", FetchName(settings.fetch)},
              {"analytics", services::BackendStandIn::AnalyticsCollectionEnabled()},
              {"crashReporting", services::BackendStandIn::CrashReportingEnabled()}};
}

}  // namespace

// The field names listed here are the help text's side of the contract; the handlers look fields
// up by the same strings, so a renamed field must change in both places.
void AddRemoteCommands(engine::DriverCommands& table) {
  table.Add("events",
            "answers the analytics events so far (name, sent: false when only logged) and the "
            "events file",
            {}, Events);
  table.Add("remote",
            "replaces the remote source's values and raises an update notice; answers the "
            "changed keys, the remote ad settings in force and the fetch state",
            {{"values", "object of remote key -> value (strings, numbers, true/false)"},
             {"source", "switch the remote source: a JSON file or an http(s) address"}},
            Remote);
  table.Add("backend",
            "sets the backend stand-in's answers; answers them with the analytics and crash "
            "reporting switches",
            {{"dependencies", "\"available\", \"unavailable\" or \"slow\" (for later checks)"},
             {"slowSeconds", "how late a slow check answers, in seconds of real time"},
             {"network", "false: the backend's servers cannot be reached"},
             {"fetch", "\"ok\", \"failure\" or \"pending\": the answer of later fetches"}},
            Backend);
}

}  // namespace app
