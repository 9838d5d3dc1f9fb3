/*
 * Writes a short text report when the process dies from a fatal signal or an uncaught exception,
 * and logs such reports at a later start. Prepare fixes the path and the header in global buffers,
 * SetEnabled installs or removes the handlers, and whichever handler comes first claims g_reported
 * and writes the file. The report file is created only at that moment, so a run without a crash
 * leaves none.
 */
#include "services/backend/CrashReporter.h"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fstream>
#include <system_error>
#include <vector>

#include "platform/backend/Backend.h"
#include "platform/engine/Log.h"

namespace services::detail {
namespace {

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int kSignalCount = sizeof kSignals / sizeof kSignals[0];

// Everything the signal handler touches is prepared beforehand: no allocation in the handler.
char g_reportPath[4096] = {};
char g_header[512] = {};
std::atomic<bool> g_enabled{false};
// Set by the first handler to run, so a second failure, on another thread or while reporting, does
// not truncate the report already begun.
std::atomic<bool> g_reported{false};
// What Install found in place, in the order of kSignals, for Uninstall to put back.
struct sigaction g_previous[kSignalCount];
std::terminate_handler g_previousTerminate = nullptr;
std::vector<char> g_altStack;

// write may take only part of the text: if 60 of 100 bytes go out, the loop goes on with the other
// 40. An error ends it and leaves the report short.
void WriteAll(int fd, const char* text, std::size_t length) {
  while (length > 0) {
    const ssize_t n = write(fd, text, length);
    if (n <= 0) return;
    text += n;
    length -= static_cast<std::size_t>(n);
  }
}

void WriteText(int fd, const char* text) {
  WriteAll(fd, text, std::strlen(text));
}

const char* SignalName(int signal) {
  switch (signal) {
    case SIGSEGV:
      return "SIGSEGV (invalid memory access)";
    case SIGBUS:
      return "SIGBUS (bus error)";
    case SIGFPE:
      return "SIGFPE (arithmetic error)";
    case SIGILL:
      return "SIGILL (illegal instruction)";
    case SIGABRT:
      return "SIGABRT (aborted)";
  }
  return "unknown signal";
}

int OpenReport() {
  return open(g_reportPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
}

void WriteBacktrace(int fd) {
  void* frames[64];
  const int count = backtrace(frames, 64);
  WriteText(fd, "backtrace:\n");
  backtrace_symbols_fd(frames, count, fd);
}

// Runs in signal context, so it keeps to plain calls on buffers filled beforehand; strings,
// streams and the log could allocate or lock and hang here. The signal is blocked while its
// handler runs, so the one raised at the end takes effect when this returns.
void OnFatalSignal(int signal) {
  if (!g_reported.exchange(true)) {
    const int fd = OpenReport();
    if (fd >= 0) {
      WriteText(fd, g_header);
      WriteText(fd, "fatal signal: ");
      WriteText(fd, SignalName(signal));
      WriteText(fd, "\n");
      WriteBacktrace(fd);
      close(fd);
    }
  }
  // SA_RESETHAND put the default action back: raising again ends the process as it would have.
  raise(signal);
}

// Not in signal context, so std::string may be used here. Rethrowing the current exception is the
// way to learn its type and text.
void OnTerminate() {
  if (!g_reported.exchange(true)) {
    std::string what = "unknown exception";
    if (auto current = std::current_exception()) {
      try {
        std::rethrow_exception(current);
      } catch (const std::exception& e) {
        what = std::string("std::exception: ") + e.what();
      } catch (...) {
        what = "exception of a type not derived from std::exception";
      }
    } else {
      what = "std::terminate without an exception";
    }
    const int fd = OpenReport();
    if (fd >= 0) {
      WriteText(fd, g_header);
      WriteText(fd, "uncaught exception: ");
      WriteAll(fd, what.data(), what.size());
      WriteText(fd, "\n");
      WriteBacktrace(fd);
      close(fd);
    }
  }
  // Without this the abort would enter OnFatalSignal; with the default action the process ends
  // directly.
  signal(SIGABRT, SIG_DFL);
  std::abort();
}

// Must run only while the handlers are not installed: a second run in a row would save
// OnFatalSignal as the previous action, and Uninstall could not restore the real one. SetEnabled
// ensures this.
void Install() {
  // A stack of its own, so that a stack overflow can still be reported.
  g_altStack.resize(64 * 1024);
  stack_t stack{};
  stack.ss_sp = g_altStack.data();
  stack.ss_size = g_altStack.size();
  sigaltstack(&stack, nullptr);
  void* warm[1];
  backtrace(warm, 1);  // loads the unwinder now, not inside the handler
  struct sigaction action {};
  action.sa_handler = OnFatalSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND | SA_ONSTACK;
  for (int i = 0; i < kSignalCount; ++i) sigaction(kSignals[i], &action, &g_previous[i]);
  g_previousTerminate = std::set_terminate(OnTerminate);
}

void Uninstall() {
  for (int i = 0; i < kSignalCount; ++i) sigaction(kSignals[i], &g_previous[i], nullptr);
  std::set_terminate(g_previousTerminate);
}

}  // namespace

int CrashReporter::LogEarlierReports(const std::filesystem::path& folder) {
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) return 0;
  const auto reported = folder / "reported";
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const auto& path = entry.path();
    // The subfolder "reported" is skipped here, so reports already moved are not read again.
    if (!entry.is_regular_file() || path.extension() != ".txt") continue;
    std::ifstream in(path);
    std::string first, cause;
    // The first line is the header's title, logged only when no cause line follows.
    std::getline(in, first);
    std::string line;
    while (std::getline(in, line))
      if (line.rfind("fatal signal: ", 0) == 0 || line.rfind("uncaught exception: ", 0) == 0) {
        cause = line.substr(0, 200);
        break;
      }
    engine::Log::Error("Crash report of an earlier run: " + path.string() + ": " +
                       (cause.empty() ? first : cause));
    std::filesystem::create_directories(reported, error);
    // Moving the file keeps the next start from logging it again. A failed move is ignored, and
    // the report still counts.
    std::filesystem::rename(path, reported / path.filename(), error);
    ++count;
  }
  return count;
}

// Call it before SetEnabled(true), which refuses to switch on while the path is empty. Longer
// texts are cut to the buffers' sizes, terminator included.
void CrashReporter::Prepare(const std::filesystem::path& folder, const std::string& session) {
  if (folder.empty()) {
    g_reportPath[0] = '\0';
    return;
  }
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  const std::string path = (folder / ("crash-" + session + ".txt")).string();
  std::snprintf(g_reportPath, sizeof g_reportPath, "%s", path.c_str());
  std::snprintf(g_header, sizeof g_header, "haulpark crash report\nsession: %s\n", session.c_str());
}

void CrashReporter::SetEnabled(bool enabled) {
  if (enabled && !g_reportPath[0]) enabled = false;  // no folder to write into
  // exchange returns the old state, so a repeated call changes nothing and each Uninstall follows
  // exactly one Install.
  if (g_enabled.exchange(enabled) == enabled) return;
  if (enabled) {
    // Cleared before the handlers go in, so that a crash right after Install is still reported.
    g_reported = false;
    Install();
  } else {
    Uninstall();
  }
}

bool CrashReporter::Enabled() {
  return g_enabled;
}

}  // namespace services::detail

namespace backend {

void Crashlytics::SetReportUncaughtExceptionsAsFatal(bool enabled) {
  services::detail::CrashReporter::SetEnabled(enabled);
}

}  // namespace backend
