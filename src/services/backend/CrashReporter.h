#pragma once
// Crash reporting of the backend stand-in. When on, a fatal signal (SIGSEGV, SIGBUS, SIGFPE,
// SIGILL, SIGABRT) or an uncaught exception writes a report file into the crash folder; the
// signal handler uses only async-signal-safe calls on buffers prepared when reporting was
// switched on. The next launch logs each report once and moves it to "reported/".
#include <filesystem>
#include <string>

namespace services::detail {

class CrashReporter {
 public:
  // Logs the reports that earlier runs left in `folder` (one error line each) and moves them
  // aside; returns how many there were.
  static int LogEarlierReports(const std::filesystem::path& folder);
  // Reports of this session go to folder/crash-<session>.txt.
  static void Prepare(const std::filesystem::path& folder, const std::string& session);
  static void SetEnabled(bool enabled);
  static bool Enabled();
};

}  // namespace services::detail
