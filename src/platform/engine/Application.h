#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Facts about the running application and device, and its few ways out of the game.
class Application {
 public:
  // How OpenURL hands an accepted address on.
  enum class UrlMode {
    Record,  // only remembered in OpenedUrls() (the default: headless runs and tests)
    Launch,  // the launcher program is started with the address (the desktop runner)
  };
  using FocusListener = std::function<void(bool paused)>;
  using FocusToken = std::uint64_t;  // 0 is never handed out

  static std::string Version();
  // Runs as another release (tests of version checks); an empty text returns to the build's.
  static void SetVersion(std::string version);
  // The machine's product name, or "Linux desktop" when the system does not tell.
  static std::string DeviceModel();
  static int SystemMemoryMB();
  // Stands in for another device (tests, the driver): the model and the memory reported from
  // now on; nullopt goes back to what the machine says.
  static void SetDeviceOverride(std::optional<std::string> model, std::optional<int> memoryMB);

  static bool IsNetworkReachable();  // true unless set otherwise
  static void SetNetworkReachable(bool reachable);

  // Accepts http:// and https:// addresses with a host, and store pages
  // "market://details?id=<package>" (dot-separated segments of letters, digits and '_', each
  // starting with a letter). Characters outside those allowed in addresses (blanks, quotes,
  // control characters, '<', '>', '\', ...) are refused, as is anything else; a refusal logs
  // an error line and returns false. An accepted address is recorded or launched (see
  // UrlMode); a launch starts the launcher directly, without a shell, with the address as its
  // one argument, and returns false when the program cannot be started.
  static bool OpenURL(std::string_view url);
  static bool IsOpenableUrl(std::string_view url);
  static void SetUrlMode(UrlMode mode);
  static UrlMode GetUrlMode();
  // The program started for an address, looked up in PATH; "xdg-open" unless set.
  static void SetUrlLauncher(std::string program);
  // Addresses accepted so far (in both modes), oldest first.
  static std::vector<std::string> OpenedUrls();
  static void ClearOpenedUrls();

  // Asks the runner to end the application after the current frame.
  static void Quit();
  static bool QuitRequested();
  static void ClearQuitRequest();

  // Background/foreground notices: the runner calls NotifyFocus(true) when the application
  // goes to the background and NotifyFocus(false) when it returns. Listeners are called in
  // the order they were added, on the caller's thread; they may add or remove listeners.
  static FocusToken AddFocusListener(FocusListener listener);
  static void RemoveFocusListener(FocusToken token);
  static void NotifyFocus(bool paused);
};

}  // namespace engine
