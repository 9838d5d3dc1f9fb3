/*
 * Runs a one-time web view creation across two threads. A routine on the CoroutineRunner posts the
 * plug-in calls to the Android user-interface thread, then waits on two atomic flags, one for
 * success and one for failure. Only after that wait does it publish the overall result. The runner
 * must already exist when PreWarming is called, otherwise only an error is logged.
 */
#include "ads/WebviewWarmer.h"

#include <exception>
#include <memory>
#include <string>

#include "core/CoroutineRunner.h"
#include "platform/android/Android.h"
#include "platform/engine/Log.h"

namespace {

const char* TrueFalse(bool value) {
  return value ? "True" : "False";
}

}  // namespace

void WebviewWarmer::PreWarming() {
  if (!CoroutineRunner::Instance) {
    engine::Log::Error("WebviewWarmer: no CoroutineRunner to run the warm-up on");
    return;
  }
  CoroutineRunner::Instance->StartRoutine(WarmUp());
}

engine::Routine WebviewWarmer::WarmUp() {
  // 1. Done once per process.
  if (IsOpertaionCompleted()) co_return;
  // 2. The activity the plug-in creates its view in.
  std::shared_ptr<android::Activity> activity = android::CurrentActivity();
  // 3. The creation step runs on the Android user-interface thread.
  activity->RunOnUiThread([activity] {
    // Exceptions must end here, on the thread that runs the step, and become a flag: the routine
    // waits for one of the two flags and would otherwise never resume.
    try {
      engine::Log::Info("Create web view");
      android::Class warmup("com.quibbet.androidviewwarmer.WebviewWarmup");
      warmup.SetStatic("mainActivity", activity);
      android::ObjectRef instance = warmup.CallStaticObject("getInstance");
      android::ObjectRef webView = instance->CallObject("WamupTheWebview");
      // Set last, so a throw from any plug-in call above leaves it false and the failure flag
      // alone ends the wait.
      isWebViewWarmedUp_ = true;
    } catch (const std::exception& e) {
      engine::Log::Error(std::string("Exception occurred while creating webview ") + e.what());
      isExceptionOccurred_ = true;
    } catch (...) {
      engine::Log::Error("Exception occurred while creating webview ");
      isExceptionOccurred_ = true;
    }
  });
  // 4. Checked once per frame.
  co_await engine::WaitUntil([] { return isWebViewWarmedUp_ || isExceptionOccurred_; });
  // 5.
  engine::Log::Info(std::string("Warmed Up Success ") + TrueFalse(isWebViewWarmedUp_) + " and " +
                    TrueFalse(isExceptionOccurred_));
  // 6.
  isWarmedUP_ = isWebViewWarmedUp_.load();
}

void WebviewWarmer::Forget() {
  isWarmedUP_ = false;
  isWebViewWarmedUp_ = false;
  isWebViewRegistered_ = false;
  isExceptionOccurred_ = false;
}
