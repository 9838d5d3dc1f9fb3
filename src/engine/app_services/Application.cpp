/*
 * Holds process-wide application state behind static functions: version, device facts, URL
 * opening, quit requests and focus listeners. Everything lives in one AppState; the two flags are
 * atomic and are read without the lock, while the rest is guarded by its mutex. That mutex is not
 * recursive, so slow work and outside callbacks run after it is released. Overrides for the device
 * model and memory win over what the system reports.
 */
#include "platform/engine/Application.h"

#include <unistd.h>

#include <atomic>
#include <fstream>
#include <mutex>
#include <optional>
#include <utility>

#include "engine/app_services/UrlLauncher.h"
#include "engine/app_services/UrlPolicy.h"
#include "platform/engine/Log.h"

#ifndef HAULPARK_VERSION
#define HAULPARK_VERSION "0.0.0"
#endif

namespace engine {
namespace {

struct AppState {
  std::atomic<bool> networkReachable{true};
  std::atomic<bool> quitRequested{false};
  std::mutex mutex;  // guards everything below
  Application::UrlMode urlMode = Application::UrlMode::Record;
  std::string launcher = "xdg-open";
  std::vector<std::string> openedUrls;
  std::vector<std::pair<Application::FocusToken, Application::FocusListener>> focusListeners;
  Application::FocusToken nextToken = 1;
  std::optional<std::string> deviceModel;  // set by tests and the driver
  std::optional<int> memoryMB;
  std::string version;  // empty: the build's version
};

AppState& State() {
  // Built on first use, and the language makes that initialization thread-safe, so callers need no
  // set-up step.
  static AppState state;
  return state;
}

// Firmware placeholders that name no product.
bool IsPlaceholder(const std::string& name) {
  return name.empty() || name == "To be filled by O.E.M." || name == "System Product Name" ||
         name == "Default string" || name == "None";
}

// The address for a log line: control and non-ASCII bytes escaped, cut to a sane length.
std::string Printable(std::string_view url) {
  constexpr std::size_t kShown = 200;
  std::string out;
  // Unsigned bytes keep the shift below in the range 0 to 15; a negative char would index outside
  // kHex. A newline comes out as \x0a. The cut counts input bytes, so the escaped text can be
  // longer than 200 characters.
  for (unsigned char c : url.substr(0, kShown)) {
    if (c >= 0x20 && c < 0x7f) {
      out += static_cast<char>(c);
    } else {
      static constexpr char kHex[] = "0123456789abcdef";
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  if (url.size() > kShown) out += "...";
  return out;
}

}  // namespace

std::string Application::Version() {
  std::lock_guard lock(State().mutex);
  // Returns a copy made under the lock, so a later SetVersion cannot change it in the caller's
  // hands.
  return State().version.empty() ? std::string(HAULPARK_VERSION) : State().version;
}

void Application::SetVersion(std::string version) {
  std::lock_guard lock(State().mutex);
  State().version = std::move(version);
}

std::string Application::DeviceModel() {
  {
    AppState& state = State();
    std::lock_guard lock(state.mutex);
    if (state.deviceModel) return *state.deviceModel;
  }
  // The lock is already released here, so file access does not hold up other callers. A file that
  // cannot be read leaves the name empty, which counts as a placeholder and yields "Linux
  // desktop".
  std::ifstream file("/sys/class/dmi/id/product_name");
  std::string name;
  std::getline(file, name);
  while (!name.empty() && (name.back() == ' ' || name.back() == '\r')) name.pop_back();
  return IsPlaceholder(name) ? "Linux desktop" : name;
}

int Application::SystemMemoryMB() {
  {
    AppState& state = State();
    std::lock_guard lock(state.mutex);
    if (state.memoryMB) return *state.memoryMB;
  }
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long pageSize = sysconf(_SC_PAGESIZE);
  // Zero tells the caller that the size is unknown.
  if (pages <= 0 || pageSize <= 0) return 0;
  // Multiplies in long long so the byte count does not overflow a 32-bit long. For example,
  // 4194304 pages of 4096 bytes give 16384 MB.
  return static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
}

void Application::SetDeviceOverride(std::optional<std::string> model, std::optional<int> memoryMB) {
  AppState& state = State();
  std::lock_guard lock(state.mutex);
  // Passing nullopt removes an override, so the next query asks the system again.
  state.deviceModel = std::move(model);
  state.memoryMB = memoryMB;
}

bool Application::IsNetworkReachable() {
  return State().networkReachable.load();
}
void Application::SetNetworkReachable(bool reachable) {
  State().networkReachable.store(reachable);
}

bool Application::IsOpenableUrl(std::string_view url) {
  return UrlPolicy::Refusal(url).empty();
}

bool Application::OpenURL(std::string_view url) {
  const std::string_view refusal = UrlPolicy::Refusal(url);
  if (!refusal.empty()) {
    Log::Error("Application: refused to open \"" + Printable(url) + "\": " + std::string(refusal));
    return false;
  }
  AppState& state = State();
  std::unique_lock lock(state.mutex);
  // Recorded before the mode is checked, so the list also holds addresses whose launch then fails.
  // Refused addresses never reach it.
  state.openedUrls.emplace_back(url);
  if (state.urlMode == UrlMode::Record) return true;
  // Copied while locked, because SetUrlLauncher may change the string once the lock is gone.
  const std::string launcher = state.launcher;
  lock.unlock();
  std::string error;
  if (UrlLauncher::Start(launcher, std::string(url), &error)) return true;
  Log::Error("Application: cannot start " + launcher + " to open " + std::string(url) + ": " +
             error);
  return false;
}

void Application::SetUrlMode(UrlMode mode) {
  std::lock_guard lock(State().mutex);
  State().urlMode = mode;
}

Application::UrlMode Application::GetUrlMode() {
  std::lock_guard lock(State().mutex);
  return State().urlMode;
}

void Application::SetUrlLauncher(std::string program) {
  std::lock_guard lock(State().mutex);
  State().launcher = std::move(program);
}

std::vector<std::string> Application::OpenedUrls() {
  std::lock_guard lock(State().mutex);
  return State().openedUrls;
}

void Application::ClearOpenedUrls() {
  std::lock_guard lock(State().mutex);
  State().openedUrls.clear();
}

void Application::Quit() {
  State().quitRequested.store(true);
}
bool Application::QuitRequested() {
  return State().quitRequested.load();
}
void Application::ClearQuitRequest() {
  State().quitRequested.store(false);
}

Application::FocusToken Application::AddFocusListener(FocusListener listener) {
  std::lock_guard lock(State().mutex);
  // Tokens count up from 1 and are not reused after a removal, so an old token cannot remove a
  // newer listener.
  const FocusToken token = State().nextToken++;
  State().focusListeners.emplace_back(token, std::move(listener));
  return token;
}

void Application::RemoveFocusListener(FocusToken token) {
  std::lock_guard lock(State().mutex);
  auto& listeners = State().focusListeners;
  std::erase_if(listeners, [token](const auto& entry) { return entry.first == token; });
}

void Application::NotifyFocus(bool paused) {
  std::vector<std::pair<FocusToken, FocusListener>> listeners;
  {
    std::lock_guard lock(State().mutex);
    // Works on a copy so that listeners can add or remove entries without deadlock or invalidated
    // iterators. One added during the notice is first called at the next one.
    listeners = State().focusListeners;
  }
  // A listener removed by an earlier one during this notice is not called.
  for (const auto& [token, listener] : listeners) {
    bool present = false;
    {
      std::lock_guard lock(State().mutex);
      // Looks the token up again before each call, taking the lock only for the search.
      for (const auto& entry : State().focusListeners) present = present || entry.first == token;
    }
    if (present && listener) listener(paused);
  }
}

}  // namespace engine
