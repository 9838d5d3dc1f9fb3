#pragma once
// Our stand-in for the Android side on the desktop: an emulated current activity whose
// user-interface thread is a real thread running posted work in order, and a registry of the
// Android classes the game loads by name. The one class it knows is the web-view warm-up
// plug-in, "com.quibbet.androidviewwarmer.WebviewWarmup" (static field "mainActivity", static
// method "getInstance", instance method "WamupTheWebview"); on the desktop its warm-up creates
// nothing and returns a token object.
//
// How the plug-in answers is a setting, for tests and for trying the start-up by hand (the
// environment variable HAULPARK_WEBVIEW_WARMUP = "ok", "throw" or "hang" sets it at the first
// use of the bridge).
namespace android::standin {

enum class WarmupAnswer {
  Succeed,      // returns a web view token
  Throw,        // fails on the Android side
  NeverAnswer,  // blocks the user-interface thread until the stand-in is reset
};

void SetWarmupAnswer(WarmupAnswer answer);
// Calls of "WamupTheWebview" so far (each one would create a web view on a phone).
int WarmupCalls();
// Back to a succeeding plug-in with no calls counted. A warm-up left hanging is released (it
// then fails) and every runnable already handed to the user-interface thread has run when this
// returns.
void Reset();

}  // namespace android::standin
