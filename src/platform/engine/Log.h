#pragma once

#include <string>
#include <string_view>

#include "platform/engine/LogCapture.h"

namespace engine {

// The log writer: info and error lines, debug lines when asked for, and one global switch in
// front of three sinks (console = stderr, a size-capped file with one rotated copy, the
// in-memory capture).
// Safe to call from any thread; each line reaches every sink whole.
class Log {
 public:
  static void Info(std::string_view text);
  static void Error(std::string_view text);
  // Written only while debug lines are switched on (off by default: --debug).
  static void Debug(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  // Off silences every sink (console, file and capture). On by default.
  static void SetEnabled(bool enabled);
  static bool IsEnabled();

  // The console sink writes to stderr; on by default, tests switch it off.
  static void SetDebugEnabled(bool enabled);
  static bool IsDebugEnabled();

  static void SetConsoleEnabled(bool enabled);
  static bool IsConsoleEnabled();

  static constexpr long kMaxFileBytes = 1 << 20;

  // Appends to the file at `path` (created if missing), replacing any file sink already open.
  // When the file reaches `maxBytes` it becomes `path`.1 (replacing the older one) and a new
  // file is started. Returns false (and keeps no file sink) when the file cannot be opened.
  static bool OpenFile(const std::string& path, long maxBytes = kMaxFileBytes);
  static void CloseFile();

  static LogCapture& Capture();
};

}  // namespace engine
