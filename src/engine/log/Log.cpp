#include "platform/engine/Log.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <string>

#include "platform/engine/DataFolder.h"

namespace engine {
namespace {

// The sinks behind the switch. Function-local so that logging from static initialisers works,
// and never destroyed, so that a thread still running while the process exits (a stand-in's
// user-interface thread, a service's worker) writes its line to a live log.
struct LogSinks {
  std::atomic<bool> enabled{true};
  std::atomic<bool> console{true};
  std::atomic<bool> debug{false};
  std::mutex mutex;  // guards file and keeps lines of different threads whole
  std::FILE* file = nullptr;
  std::string filePath;
  long fileBytes = 0;
  long maxFileBytes = Log::kMaxFileBytes;
  LogCapture capture;
};

LogSinks& Sinks() {
  static LogSinks* sinks = new LogSinks;
  return *sinks;
}

const char* LevelTag(LogLevel level) {
  switch (level) {
    case LogLevel::Error:
      return "error";
    case LogLevel::Debug:
      return "debug";
    case LogLevel::Info:
      break;
  }
  return "info";
}

std::FILE* OpenForAppend(const std::string& path) {
  // Never through a symbolic link at the file's own name (someone else's file would grow).
  std::FILE* file = nullptr;
  if (DataFolder::CheckPath(path).empty()) {
    const int fd =
        ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd >= 0) {
      file = ::fdopen(fd, "a");
      if (!file) ::close(fd);
    }
  }
  return file;
}

// Moves a full file aside to <path>.1 and starts a new one (under the sinks' lock).
void Rotate(LogSinks& sinks) {
  std::fclose(sinks.file);
  const std::string old = sinks.filePath + ".1";
  std::rename(sinks.filePath.c_str(), old.c_str());
  sinks.file = OpenForAppend(sinks.filePath);
  sinks.fileBytes = 0;
}

void WriteTimestamp(std::FILE* out) {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t secs = system_clock::to_time_t(now);
  const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm local{};
  localtime_r(&secs, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
  std::fprintf(out, "%s.%03d ", stamp, static_cast<int>(millis));
}

}  // namespace

void Log::Info(std::string_view text) {
  Write(LogLevel::Info, text);
}
void Log::Error(std::string_view text) {
  Write(LogLevel::Error, text);
}

void Log::Debug(std::string_view text) {
  Write(LogLevel::Debug, text);
}

void Log::Write(LogLevel level, std::string_view text) {
  LogSinks& sinks = Sinks();
  if (!sinks.enabled.load(std::memory_order_relaxed)) return;
  if (level == LogLevel::Debug && !sinks.debug.load(std::memory_order_relaxed)) return;
  const int length = static_cast<int>(text.size());
  {
    std::lock_guard lock(sinks.mutex);
    if (sinks.console.load(std::memory_order_relaxed)) {
      std::fprintf(stderr, "[%s] %.*s\n", LevelTag(level), length, text.data());
    }
    if (sinks.file) {
      WriteTimestamp(sinks.file);
      const int written =
          std::fprintf(sinks.file, "[%s] %.*s\n", LevelTag(level), length, text.data());
      std::fflush(sinks.file);  // a crash right after must not lose the line
      sinks.fileBytes += 24 + (written > 0 ? written : 0);
      if (sinks.fileBytes >= sinks.maxFileBytes) Rotate(sinks);
    }
    sinks.capture.Append(level, text);  // under the lock: capture order matches the file's
  }
}

void Log::SetEnabled(bool enabled) {
  Sinks().enabled.store(enabled);
}
bool Log::IsEnabled() {
  return Sinks().enabled.load();
}

void Log::SetDebugEnabled(bool enabled) {
  Sinks().debug.store(enabled);
}
bool Log::IsDebugEnabled() {
  return Sinks().debug.load();
}

void Log::SetConsoleEnabled(bool enabled) {
  Sinks().console.store(enabled);
}
bool Log::IsConsoleEnabled() {
  return Sinks().console.load();
}

bool Log::OpenFile(const std::string& path, long maxBytes) {
  std::FILE* file = OpenForAppend(path);
  LogSinks& sinks = Sinks();
  std::lock_guard lock(sinks.mutex);
  if (sinks.file) std::fclose(sinks.file);
  sinks.file = file;
  sinks.filePath = path;
  sinks.maxFileBytes = maxBytes > 0 ? maxBytes : kMaxFileBytes;
  sinks.fileBytes = 0;
  if (file && std::fseek(file, 0, SEEK_END) == 0) sinks.fileBytes = std::ftell(file);
  if (file && sinks.fileBytes >= sinks.maxFileBytes) Rotate(sinks);  // full from an earlier run
  return sinks.file != nullptr;
}

void Log::CloseFile() {
  LogSinks& sinks = Sinks();
  std::lock_guard lock(sinks.mutex);
  if (sinks.file) std::fclose(sinks.file);
  sinks.file = nullptr;
}

LogCapture& Log::Capture() {
  return Sinks().capture;
}

}  // namespace engine
