#pragma once
// Our stand-in for the Android side on the desktop: an emulated current activity whose
// user-interface thread is a real thread running posted work in order, and a registry of the
// Android classes the game loads by name. The one class it knows is the web-view warm-up
// plug-in, "com.quibbet.androidviewwarmer.WebviewWarmup" (static field "mainActivity", static
// method "getInstance", instance method "WamupTheWebview"); on the desktop its warm-up creates
// nothing and returns a token object. It also knows "android.os.Build$VERSION" (the static
// int "SDK_INT") and "android.widget.Toast" ("makeText" with the activity, the text and a
// duration, then "show" on the toast, which runs on the user-interface thread's caller).
//
// How the plug-in answers is a setting, for tests and for trying the start-up by hand (the
// environment variable HAULPARK_WEBVIEW_WARMUP = "ok", "throw" or "hang" sets it at the first
// use of the bridge).
#include <string>
#include <vector>

namespace android::standin {

enum class WarmupAnswer {
  Succeed,      // returns a web view token
  Throw,        // fails on the Android side
  NeverAnswer,  // blocks the user-interface thread until the stand-in is reset
};

void SetWarmupAnswer(WarmupAnswer answer);
// The system's API level that "android.os.Build$VERSION".SDK_INT reports (34 unless set).
void SetApiLevel(int level);
// Texts of the toasts shown so far, oldest first (each also goes to the log).
std::vector<std::string> Toasts();
// Calls of "WamupTheWebview" so far (each one would create a web view on a phone).
int WarmupCalls();
// Back to a succeeding plug-in with no calls counted. A warm-up left hanging is released (it
// then fails) and every runnable already handed to the user-interface thread has run when this
// returns.
void Reset();

}  // namespace android::standin
