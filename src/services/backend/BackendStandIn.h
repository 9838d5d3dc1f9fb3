#pragma once
// Our stand-in for the backend SDK (platform/backend/Backend.h), and the handle the program,
// the test driver and the tests use to set it up and script its answers.
//
// - Dependency check: answered on a worker thread, at once or after a delay, with a set status.
// - Analytics: each event sent while collection is on is appended to the events file in the
//   data folder as one JSON line {"time","session","seq","name","level"}.
// - Crash reporting: see CrashReporter.h.
// - Remote configuration: values fetched on a worker thread from a JSON file or an http(s)
//   address (RemoteSource.h); a change to the file is delivered to the update listeners.
#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/backend/Backend.h"

namespace services {

enum class DependencyAnswer { Available, Unavailable, Slow };
enum class FetchAnswer { Normal, Failure, Pending };

struct BackendSettings {
  DependencyAnswer dependencies = DependencyAnswer::Available;
  backend::DependencyStatus unavailableStatus = backend::DependencyStatus::UnavailableMissing;
  std::chrono::milliseconds slowDelay{2000};  // how late a slow check answers
  bool network = true;                        // the backend's servers can be reached
  FetchAnswer fetch = FetchAnswer::Normal;
  // A JSON file (path) or an http:// or https:// address; empty: fetches fail.
  std::string remoteSource;
  std::chrono::milliseconds fetchTimeout{10000};
  std::size_t maxFetchBytes = 1 << 20;
  std::chrono::milliseconds watchInterval{250};  // how often the source file is looked at
};

struct BackendStart {
  std::filesystem::path dataFolder;  // empty: no events file and no crash reports
  BackendSettings settings;
};

class BackendStandIn {
 public:
  static constexpr std::string_view kEventsFileName = "analytics-events.jsonl";
  static constexpr std::string_view kCrashFolderName = "crashes";

  // Takes the settings, opens the events file, logs the crash reports of earlier runs and
  // begins a new session. Calling it again first stops the running session.
  static void Start(const BackendStart& start);
  // Waits for the backend's threads, switches crash reporting off, closes the events file
  // and returns every setting and value to its default.
  static void Stop();

  static BackendSettings Settings();
  static void Configure(const BackendSettings& settings);

  // Serves these values (a JSON object of key -> value) in place of the source's from now on
  // and delivers an update notice listing the keys whose text changed (compared with what the
  // last fetch got). Returns those keys; throws std::invalid_argument when `values` is not an
  // object.
  static std::vector<std::string> ReplaceRemoteValues(const nlohmann::json& values);
  // Makes these values the fetched and active ones at once, as a successful fetch and
  // activation would (for tests that feed the apply many values quickly).
  static void ActivateNow(const nlohmann::json& values);
  // Delivers an update notice carrying an error, as a broken listening connection does.
  static void RaiseUpdateError(backend::RemoteConfigError error);

  // Events accepted since Start, oldest first (bounded to the latest 10,000).
  static std::vector<std::string> SentEvents();
  static bool AnalyticsCollectionEnabled();
  static bool CrashReportingEnabled();
  static const std::string& SessionId();
  static std::filesystem::path EventsFile();  // empty without a data folder

  // The source as it may be shown (log lines, the driver): an address's user name and
  // password are hidden.
  static std::string DisplayedSource(const std::string& source);

  // Blocks until every answer the backend owes has been given (its threads are idle).
  static void WaitIdle();
};

}  // namespace services
