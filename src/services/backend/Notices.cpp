/*
 * Compares two sets of values and passes update notices to the registered listeners on a backend
 * thread.
 */
#include "services/backend/Notices.h"

#include "services/backend/Workers.h"

namespace services::detail {

std::vector<std::string> ChangedKeys(const Values& before, const Values& after) {
  std::vector<std::string> keys;
  for (const auto& [key, text] : after) {
    auto it = before.find(key);
    if (it == before.end() || it->second != text) keys.push_back(key);
  }
  // Removed keys exist only in the older set, so the loop above cannot find them.
  for (const auto& [key, text] : before)
    if (!after.count(key)) keys.push_back(key);
  return keys;
}

void DeliverNotice(backend::ConfigUpdate update, backend::RemoteConfigError error) {
  BackendWorkers().Run([update = std::move(update), error] {
    std::vector<backend::RemoteConfig::UpdateListener> listeners;
    {
      auto& state = State();
      std::lock_guard lock(state.mutex);
      // The listeners are copied under the lock and called after its release, so one may add or
      // remove listeners without a deadlock.
      for (auto& [id, listener] : state.listeners) listeners.push_back(listener);
    }
    for (auto& listener : listeners) listener(update, error);
  });
}

}  // namespace services::detail
