#include "services/backend/SourceWatcher.h"

#include "services/backend/Notices.h"
#include "services/backend/RemoteSource.h"

namespace services::detail {

void SourceWatcher::Start(const std::string& file, std::chrono::milliseconds interval,
                          std::size_t maxBytes) {
  Stop();
  std::lock_guard control(control_);
  {
    std::lock_guard lock(mutex_);
    stop_ = false;
  }
  // The contents at the start are the base, read before Start returns: a change made right
  // after it is a change.
  SourceRead base = ReadSource(file, std::chrono::milliseconds(0), maxBytes);
  thread_ = std::thread(&SourceWatcher::Watch, this, file, interval, maxBytes, std::move(base));
}

void SourceWatcher::Stop() {
  std::lock_guard control(control_);
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

bool SourceWatcher::Running() {
  std::lock_guard control(control_);
  return thread_.joinable();
}

void SourceWatcher::Watch(std::string file, std::chrono::milliseconds interval,
                          std::size_t maxBytes, SourceRead base) {
  // The whole contents are compared, so a change within the same second is not missed.
  bool wasValid = base.values.has_value();
  for (;;) {
    {
      std::unique_lock lock(mutex_);
      if (wake_.wait_for(lock, interval, [this] { return stop_; })) return;
    }
    SourceRead now = ReadSource(file, std::chrono::milliseconds(0), maxBytes);
    if (!now.values) {
      if (wasValid) DeliverNotice({}, backend::RemoteConfigError::ConfigUpdateMessageInvalid);
      wasValid = false;
      continue;
    }
    wasValid = true;
    const Values before = base.values ? *base.values : Values{};
    auto keys = ChangedKeys(before, *now.values);
    base = std::move(now);
    if (!keys.empty())
      DeliverNotice(backend::ConfigUpdate{std::move(keys)}, backend::RemoteConfigError::None);
  }
}

SourceWatcher& BackendWatcher() {
  static SourceWatcher watcher;
  return watcher;
}

}  // namespace services::detail
