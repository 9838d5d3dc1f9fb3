#pragma once
// Creates one Android web view through the warm-up plug-in at the very start of the game,
// before the backend and the ad network start, and tells when that attempt has finished,
// either way. A static holder: its state lives for the process, and there is no retry.
#include <atomic>

#include "platform/engine/Routine.h"

class WebviewWarmer {
 public:
  WebviewWarmer() = delete;

  // Starts the warm-up routine on the deferred-call runner and returns at once.
  static void PreWarming();

  // The routine has finished and the web view was created.
  static bool isWarmedUP() { return isWarmedUP_; }
  // The plug-in returned a web view (written on the Android user-interface thread).
  static bool isWebViewWarmedUp() { return isWebViewWarmedUp_; }
  // Nothing sets it.
  static bool isWebViewRegistered() { return isWebViewRegistered_; }
  // Finished, with or without a web view: what the start-up screen waits for.
  static bool IsOpertaionCompleted() { return isWarmedUP_ || isExceptionOccurred_; }

  // Back to "not started", as at a new launch (tests run many launches in one process).
  static void Forget();

 private:
  static engine::Routine WarmUp();

  // Each moves once from false to true; the two written on the user-interface thread are
  // read on the main thread once per frame.
  static inline std::atomic<bool> isWarmedUP_{false};
  static inline std::atomic<bool> isWebViewWarmedUp_{false};
  static inline std::atomic<bool> isWebViewRegistered_{false};
  static inline std::atomic<bool> isExceptionOccurred_{false};
};
