/*
 * Emulates, inside a desktop process, the few Android classes and the activity that callers reach
 * by name. A Class checks its name when built, then hands out objects whose methods are chosen by
 * string; an unknown name ends in an Exception worded like the Java error. Posted runnables pass
 * through the activity's queue to its one thread, while settings, counters and recorded toasts sit
 * in a single Bridge guarded by its mutex. A warm-up needs mainActivity set first, and may block
 * the calling thread until standin::Reset releases it.
 */
#include "services/android/AndroidStandIn.h"

#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <variant>

#include "platform/android/Android.h"
#include "platform/engine/Log.h"

namespace android {
namespace {

constexpr std::string_view kWarmupClass = "com.quibbet.androidviewwarmer.WebviewWarmup";
constexpr std::string_view kVersionClass = "android.os.Build$VERSION";
constexpr std::string_view kToastClass = "android.widget.Toast";

// The emulated activity and its user-interface thread. Made once and never freed: the thread
// lives as long as the process, as an activity's does.
class EmulatedActivity final : public Activity {
 public:
  // The thread starts in the initializer list, so thread_ has to stay the last member: the mutex,
  // the conditions, the queue and busy_ must exist before Run touches them.
  EmulatedActivity() : thread_([this] { Run(); }) { thread_.detach(); }

  ObjectRef CallObject(std::string_view method) override {
    throw Exception("java.lang.NoSuchMethodError: no method \"" + std::string(method) +
                    "\" on the activity");
  }

  // Only queues the work. A runnable that posts another one does not run it on the spot; the new
  // one waits until the current one has returned. An empty function is ignored.
  void RunOnUiThread(std::function<void()> runnable) override {
    if (!runnable) return;
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(runnable));
    wake_.notify_all();
  }

  // Both conditions are needed: the queue is already empty while the last runnable still works,
  // and busy_ covers that gap. Called from a runnable it would block for good, since busy_ stays
  // true until that runnable returns.
  void WaitUntilIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
  }

 private:
  void Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return !queue_.empty(); });
      std::function<void()> work = std::move(queue_.front());
      queue_.pop_front();
      busy_ = true;
      // The mutex is free while the runnable works, so the runnable and other threads can post
      // more. With the mutex held, a runnable that posts would deadlock.
      lock.unlock();
      try {
        work();
      } catch (...) {
        // An exception that escapes a runnable would end an Android app; here it is dropped.
      }
      lock.lock();
      busy_ = false;
      idle_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::deque<std::function<void()>> queue_;
  bool busy_ = false;
  std::thread thread_;
};

// What the desktop's plug-in returns from its warm-up: a reference that stands for the view.
class WebViewToken final : public Object {
 public:
  ObjectRef CallObject(std::string_view method) override {
    throw Exception("java.lang.NoSuchMethodError: no method \"" + std::string(method) +
                    "\" on the web view");
  }
};

// The stand-in's settings and the plug-in's static state.
struct Bridge {
  // Guards the settings, counters and records below. The activity pointer is set once, at
  // construction, and is read without it.
  std::mutex mutex;
  std::condition_variable released;
  standin::WarmupAnswer answer = standin::WarmupAnswer::Succeed;
  int warmupCalls = 0;
  uint64_t resets = 0;  // a hanging warm-up ends when this moves
  ObjectRef mainActivity;
  int apiLevel = 34;
  std::vector<std::string> toasts;
  EmulatedActivity* activity = new EmulatedActivity();

  // Runs once, at the first TheBridge call, so a later change of the variable has no effect. A
  // value other than "throw" or "hang", or none, keeps Succeed.
  Bridge() {
    const char* setting = std::getenv("HAULPARK_WEBVIEW_WARMUP");
    const std::string value = setting ? setting : "";
    if (value == "throw") answer = standin::WarmupAnswer::Throw;
    if (value == "hang") answer = standin::WarmupAnswer::NeverAnswer;
  }
};

Bridge& TheBridge() {
  static Bridge* bridge = new Bridge();  // lives as long as the activity's thread
  return *bridge;
}

class WebviewWarmupPlugin final : public Object {
 public:
  ObjectRef CallObject(std::string_view method) override {
    if (method != "WamupTheWebview")
      throw Exception("java.lang.NoSuchMethodError: no method \"" + std::string(method) + "\" in " +
                      std::string(kWarmupClass));
    Bridge& b = TheBridge();
    std::unique_lock lock(b.mutex);
    // Counted before the check and the answer, so calls that fail or hang are included.
    ++b.warmupCalls;
    if (!b.mainActivity)
      throw Exception("java.lang.NullPointerException: WebviewWarmup.mainActivity is null");
    switch (b.answer) {
      case standin::WarmupAnswer::Succeed:
        return std::make_shared<WebViewToken>();
      case standin::WarmupAnswer::Throw:
        throw Exception(
            "android.webkit.WebViewFactory$MissingWebViewPackageException: "
            "no web view package is installed");
      case standin::WarmupAnswer::NeverAnswer: {
        // Remembering the count lets only a later Reset end the wait: entered at 2, it goes on
        // once resets is 3. The wait gives the mutex up, so Reset can take it while this thread
        // hangs.
        const uint64_t resets = b.resets;
        b.released.wait(lock, [&] { return b.resets != resets; });
        throw Exception("The web view plug-in was stopped before it answered");
      }
    }
    return nullptr;
  }
};

// A toast made by "makeText": shown (logged and recorded) when its "show" is called.
class Toast final : public Object {
 public:
  explicit Toast(std::string text) : text_(std::move(text)) {}
  ObjectRef CallObject(std::string_view method) override {
    throw Exception("java.lang.NoSuchMethodError: no method \"" + std::string(method) +
                    "\" on the toast");
  }
  // Other names go to Object::Call, which throws. The text is logged before the lock is taken, so
  // the mutex is held just for the append.
  void Call(std::string_view method) override {
    if (method != "show") return Object::Call(method);
    engine::Log::Info("Toast: " + text_);
    Bridge& b = TheBridge();
    std::lock_guard lock(b.mutex);
    b.toasts.push_back(text_);
  }

 private:
  std::string text_;
};

// Called from Class's constructor, so a wrong class name fails at the lookup and not at the first
// use of a member.
void RequireKnownClass(const std::string& name) {
  if (name != kWarmupClass && name != kVersionClass && name != kToastClass)
    throw Exception("java.lang.ClassNotFoundException: " + name);
}

}  // namespace

void Object::Call(std::string_view method) {
  throw Exception("java.lang.NoSuchMethodError: no method \"" + std::string(method) + "\"");
}

Class::Class(std::string_view className) : name_(className) {
  RequireKnownClass(name_);
}

int Class::GetStaticInt(std::string_view field) {
  if (name_ != kVersionClass || field != "SDK_INT")
    throw Exception("java.lang.NoSuchFieldError: no static field \"" + std::string(field) +
                    "\" in " + name_);
  Bridge& b = TheBridge();
  std::lock_guard lock(b.mutex);
  return b.apiLevel;
}

// Without arguments the overload below decides. Otherwise the count and the held types are checked
// first, which keeps std::get from throwing. The activity and the duration must be present but are
// not used further.
ObjectRef Class::CallStaticObject(std::string_view method, const std::vector<Argument>& arguments) {
  if (arguments.empty()) return CallStaticObject(method);
  const bool makeText = name_ == kToastClass && method == "makeText" && arguments.size() == 3 &&
                        std::holds_alternative<ObjectRef>(arguments[0]) &&
                        std::holds_alternative<std::string>(arguments[1]) &&
                        std::holds_alternative<int>(arguments[2]);
  if (!makeText)
    throw Exception("java.lang.NoSuchMethodError: no static method \"" + std::string(method) +
                    "\" with these arguments in " + name_);
  return std::make_shared<Toast>(std::get<std::string>(arguments[1]));
}

void Class::SetStatic(std::string_view field, const ObjectRef& value) {
  if (name_ != kWarmupClass || field != "mainActivity")
    throw Exception("java.lang.NoSuchFieldError: no static field \"" + std::string(field) +
                    "\" in " + name_);
  Bridge& b = TheBridge();
  std::lock_guard lock(b.mutex);
  b.mainActivity = value;
}

ObjectRef Class::CallStaticObject(std::string_view method) {
  if (name_ != kWarmupClass || method != "getInstance")
    throw Exception("java.lang.NoSuchMethodError: no static method \"" + std::string(method) +
                    "\" in " + name_);
  // All callers share one plug-in object. It has no fields of its own, its state being in Bridge,
  // so Reset need not replace it.
  static const ObjectRef plugin = std::make_shared<WebviewWarmupPlugin>();
  return plugin;
}

// The aliasing constructor over an empty owner gives a pointer that is not null but has a
// use_count of 0, so dropping the last copy deletes nothing.
std::shared_ptr<Activity> CurrentActivity() {
  // The activity itself is never freed; the reference handed out does not own it.
  return std::shared_ptr<Activity>(std::shared_ptr<Activity>{}, TheBridge().activity);
}

namespace standin {

void SetApiLevel(int level) {
  Bridge& b = TheBridge();
  std::lock_guard lock(b.mutex);
  b.apiLevel = level;
}

std::vector<std::string> Toasts() {
  Bridge& b = TheBridge();
  std::lock_guard lock(b.mutex);
  return b.toasts;
}

void SetWarmupAnswer(WarmupAnswer answer) {
  Bridge& b = TheBridge();
  std::lock_guard lock(b.mutex);
  b.answer = answer;
}

int WarmupCalls() {
  Bridge& b = TheBridge();
  std::lock_guard lock(b.mutex);
  return b.warmupCalls;
}

// Two locked steps with a wait between them. The first frees a hanging warm-up, and setting
// Succeed there keeps warm-ups still queued from hanging in turn. The mutex must be free during
// the wait because those runnables may need it. Counters and toasts are cleared last, since the
// runnables can still add to them. Calling this on the user-interface thread would make it wait
// for itself.
void Reset() {
  Bridge& b = TheBridge();
  {
    std::lock_guard lock(b.mutex);
    b.answer = WarmupAnswer::Succeed;
    ++b.resets;
    b.released.notify_all();
  }
  b.activity->WaitUntilIdle();
  std::lock_guard lock(b.mutex);
  b.warmupCalls = 0;
  b.mainActivity.reset();
  b.apiLevel = 34;
  b.toasts.clear();
}

}  // namespace standin
}  // namespace android
