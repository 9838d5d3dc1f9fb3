#pragma once
// The backend SDK as the game calls it: the dependency check, analytics, crash reporting and
// remote configuration. Answers arrive later on the backend's own threads, as a real SDK's do;
// a Task continues on the main thread when the caller asks for it.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace backend {

enum class DependencyStatus : int32_t {
  Available = 0,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdating,
  UnavailableUpdaterequired,
  UnavailableOther,
};
std::string_view ToString(DependencyStatus status);

// An operation that finishes later, on another thread.
class Task {
 public:
  struct State;
  Task();
  explicit Task(std::shared_ptr<State> state) : state_(std::move(state)) {}

  bool IsCompleted() const;
  bool IsFaulted() const;  // finished with an error
  // Runs `then` with this task on the main thread once it has finished (posted at once when it
  // already has). Any number of continuations may be added.
  void ContinueWithOnMainThread(std::function<void(const Task&)> then) const;

  // For the backend's implementation: finishes the task once; later calls do nothing.
  void Complete(bool faulted = false) const;

 private:
  std::shared_ptr<State> state_;
};

class App {
 public:
  // Checks the SDK's dependencies (and fixes what it can); `continuation` is called once with
  // the answer on a worker thread of the backend.
  static void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation);
  // The default app; usable once the check has answered Available.
  static App& DefaultInstance();
};

class Analytics {
 public:
  static void SetAnalyticsCollectionEnabled(bool enabled);
  // Records the event when collection is on. A name must be 1 to 40 letters, digits or '_',
  // starting with a letter; others are dropped with an error line.
  static void LogEvent(std::string_view name);
  static bool IsValidEventName(std::string_view name);
};

class Crashlytics {
 public:
  // On: a fatal signal or an uncaught exception writes a crash report that the next launch
  // logs.
  static void SetReportUncaughtExceptionsAsFatal(bool enabled);
};

enum class FetchStatus : int32_t { Success = 0, Failure = 1, Pending = 2 };
std::string_view ToString(FetchStatus status);

enum class RemoteConfigError : int32_t {
  None = 0,
  ConfigUpdateStreamError,
  ConfigUpdateMessageInvalid,
  ConfigUpdateNotFetched,
  ConfigUpdateUnavailable,
  Unknown,
};
std::string_view ToString(RemoteConfigError error);

struct ConfigInfo {
  FetchStatus LastFetchStatus = FetchStatus::Pending;
  std::chrono::system_clock::time_point FetchTime{};  // epoch before the first success
};

// "2026-12-24 13:31:02" (UTC): the date and time as the ready line shows it.
std::string FormatFetchTime(std::chrono::system_clock::time_point time);

// A remote value: its text, and that text read as a switch or a number.
struct ConfigValue {
  std::string StringValue;  // "" when the service does not hold the key

  // "1", "true", "t", "yes", "y", "on" are true; "0", "false", "f", "no", "n", "off" and ""
  // are false, in any letter case; anything else is not a switch.
  std::optional<bool> BooleanValue() const;
  // A finite number in the culture-neutral form (a point as the decimal separator, an
  // optional sign and exponent); "", NaN, infinities, out-of-range numbers and anything else
  // are not numbers.
  std::optional<double> DoubleValue() const;
};

struct ConfigUpdate {
  std::vector<std::string> UpdatedKeys;
};

class RemoteConfig {
 public:
  using UpdateListener = std::function<void(const ConfigUpdate& update, RemoteConfigError error)>;
  using ListenerId = std::uint64_t;  // 0 is never handed out

  static RemoteConfig& DefaultInstance();

  // Asks the source for its values; a cache expiry of zero always asks.
  Task FetchAsync(std::chrono::milliseconds cacheExpiration);
  // Makes the last fetched values the ones GetValue answers.
  Task ActivateAsync();
  ConfigValue GetValue(std::string_view key) const;
  ConfigInfo Info() const;

  // Update notices are delivered on the backend's own thread.
  ListenerId AddOnConfigUpdateListener(UpdateListener listener);
  void RemoveOnConfigUpdateListener(ListenerId id);
};

}  // namespace backend
