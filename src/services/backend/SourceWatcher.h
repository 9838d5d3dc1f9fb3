#pragma once
// Watches a remote-values file: when its contents change, the update listeners get a notice
// with the keys whose text changed (or an error notice when the file no longer holds values).
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "services/backend/RemoteSource.h"

namespace services::detail {

class SourceWatcher {
 public:
  ~SourceWatcher() { Stop(); }
  // Starts watching `file` (stopping an earlier watch); the current contents are the base.
  void Start(const std::string& file, std::chrono::milliseconds interval, std::size_t maxBytes);
  void Stop();
  bool Running();

 private:
  void Watch(std::string file, std::chrono::milliseconds interval, std::size_t maxBytes,
             SourceRead base);

  std::mutex control_;  // Start, Stop and Running may come from any thread
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stop_ = false;
};

SourceWatcher& BackendWatcher();

}  // namespace services::detail
