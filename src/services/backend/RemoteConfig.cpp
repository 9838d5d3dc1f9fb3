// Remote configuration of the backend stand-in: fetch and activate on the backend's threads,
// values as text, the last fetch's status and time, update listeners.
#include <ctime>

#include "platform/backend/Backend.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "services/backend/BackendState.h"
#include "services/backend/RemoteSource.h"
#include "services/backend/SourceWatcher.h"
#include "services/backend/Workers.h"

namespace backend {

std::string_view ToString(FetchStatus status) {
  switch (status) {
    case FetchStatus::Success:
      return "Success";
    case FetchStatus::Failure:
      return "Failure";
    case FetchStatus::Pending:
      return "Pending";
  }
  // Reached only by a value that has no case above.
  return "Failure";
}

std::string_view ToString(RemoteConfigError error) {
  switch (error) {
    case RemoteConfigError::None:
      return "None";
    case RemoteConfigError::ConfigUpdateStreamError:
      return "ConfigUpdateStreamError";
    case RemoteConfigError::ConfigUpdateMessageInvalid:
      return "ConfigUpdateMessageInvalid";
    case RemoteConfigError::ConfigUpdateNotFetched:
      return "ConfigUpdateNotFetched";
    case RemoteConfigError::ConfigUpdateUnavailable:
      return "ConfigUpdateUnavailable";
    case RemoteConfigError::Unknown:
      return "Unknown";
  }
  return "Unknown";
}

// The text is in UTC whatever the local time zone: the epoch itself gives "1970-01-01 00:00:00".
std::string FormatFetchTime(std::chrono::system_clock::time_point time) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &utc);
  return text;
}

RemoteConfig& RemoteConfig::DefaultInstance() {
  static RemoteConfig instance;
  return instance;
}

// The settings and the replaced values are copied when the call is made, so later changes to them
// do not affect this fetch. The slow read runs on a worker without the state lock, the result is
// stored under it, and the task is completed last.
Task RemoteConfig::FetchAsync(std::chrono::milliseconds /*cacheExpiration*/) {
  // Every fetch asks the source: the stand-in keeps no cache to expire.
  Task task;
  auto& state = services::detail::State();
  services::BackendSettings settings;
  std::optional<services::detail::Values> replaced;
  {
    std::lock_guard lock(state.mutex);
    settings = state.settings;
    replaced = state.replaced;
  }
  const bool reachable = engine::Application::IsNetworkReachable() && settings.network;
  services::detail::BackendWorkers().Run([task, settings, replaced, reachable] {
    auto& state = services::detail::State();
    using services::FetchAnswer;
    // Stays without values when the answer is not Normal or the network is off; the code below
    // then treats the fetch as failed or pending.
    services::detail::SourceRead read;
    if (settings.fetch == FetchAnswer::Normal && reachable) {
      // Replaced values win over the source, which is then not read at all.
      if (replaced)
        read.values = replaced;
      else
        read = services::detail::ReadSource(settings.remoteSource, settings.fetchTimeout,
                                            settings.maxFetchBytes);
    }
    {
      std::lock_guard lock(state.mutex);
      if (settings.fetch == FetchAnswer::Pending) {
        state.info.LastFetchStatus = FetchStatus::Pending;
      } else if (read.values) {
        // This moves the map out but leaves the optional engaged, so the later tests of
        // read.values still see a success.
        state.fetched = std::move(*read.values);
        state.info.LastFetchStatus = FetchStatus::Success;
        state.info.FetchTime = std::chrono::system_clock::now();
      } else {
        // The values and the time of an earlier successful fetch are kept.
        state.info.LastFetchStatus = FetchStatus::Failure;
      }
    }
    if (settings.fetch == FetchAnswer::Normal && !read.values)
      engine::Log::Info("Backend: the fetch of the remote values failed: " +
                        services::detail::Printable(reachable ? read.error : "no network", 200));
    // Completed after the state is written, so a continuation finds the new status. A Pending
    // answer also completes the task, as faulted.
    task.Complete(settings.fetch != FetchAnswer::Normal || !read.values);
  });
  return task;
}

Task RemoteConfig::ActivateAsync() {
  Task task;
  services::detail::BackendWorkers().Run([task] {
    auto& state = services::detail::State();
    {
      std::lock_guard lock(state.mutex);
      // A copy, so the fetched values can be activated again. Until this runs, GetValue keeps
      // answering from the earlier set; the switch happens under the lock, so no reader sees a
      // mixture.
      state.active = state.fetched;
    }
    task.Complete();
  });
  return task;
}

// An absent key gives the same empty text as a key stored with an empty value.
ConfigValue RemoteConfig::GetValue(std::string_view key) const {
  auto& state = services::detail::State();
  std::lock_guard lock(state.mutex);
  auto it = state.active.find(key);
  return ConfigValue{it == state.active.end() ? std::string() : it->second};
}

ConfigInfo RemoteConfig::Info() const {
  auto& state = services::detail::State();
  std::lock_guard lock(state.mutex);
  return state.info;
}

// An empty listener is not stored and gets 0. The others get an id from a counter, to be passed to
// RemoveOnConfigUpdateListener.
RemoteConfig::ListenerId RemoteConfig::AddOnConfigUpdateListener(UpdateListener listener) {
  if (!listener) return 0;
  auto& state = services::detail::State();
  std::string file;
  services::BackendSettings settings;
  ListenerId id;
  {
    std::lock_guard lock(state.mutex);
    id = state.nextListener++;
    state.listeners[id] = std::move(listener);
    settings = state.settings;
  }
  // The real service pushes changes; here a change to the source file stands for that push.
  auto& watcher = services::detail::BackendWatcher();
  // The first listener starts the watcher and later ones find it running. Only a file can be
  // watched, so an address gets no notices from here. The state lock is already released, because
  // Start reads the whole file before it returns.
  if (!watcher.Running() && !settings.remoteSource.empty() &&
      !services::detail::IsAddress(settings.remoteSource))
    watcher.Start(settings.remoteSource, settings.watchInterval, settings.maxFetchBytes);
  return id;
}

// An id that is not registered is ignored. The watcher keeps running even when the last listener
// goes, and a notice that has already copied its listeners still reaches the removed one.
void RemoteConfig::RemoveOnConfigUpdateListener(ListenerId id) {
  auto& state = services::detail::State();
  std::lock_guard lock(state.mutex);
  state.listeners.erase(id);
}

}  // namespace backend
