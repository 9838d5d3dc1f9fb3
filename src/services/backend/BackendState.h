#pragma once
// What the backend stand-in keeps between calls; shared by its parts, guarded by one mutex.
#include <cstdint>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "services/backend/BackendStandIn.h"

namespace services::detail {

using Values = std::map<std::string, std::string, std::less<>>;

struct BackendState {
  std::mutex mutex;
  BackendSettings settings;
  std::filesystem::path dataFolder;
  std::string session;

  // Analytics.
  bool collection = false;
  std::FILE* eventsFile = nullptr;
  std::uint64_t eventSeq = 0;
  std::deque<std::string> sentEvents;

  // Remote configuration.
  Values fetched;                  // the last successful fetch
  Values active;                   // what GetValue answers
  std::optional<Values> replaced;  // served in place of the source's values
  backend::ConfigInfo info;
  std::map<backend::RemoteConfig::ListenerId, backend::RemoteConfig::UpdateListener> listeners;
  backend::RemoteConfig::ListenerId nextListener = 1;
};

BackendState& State();

// Escaped (JSON string rules) and cut to `limit` characters, for log lines about outside input.
std::string Printable(std::string_view text, std::size_t limit = 80);

}  // namespace services::detail
