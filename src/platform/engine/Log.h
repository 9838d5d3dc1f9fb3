#pragma once

#include <string>
#include <string_view>

#include "platform/engine/LogCapture.h"

namespace engine {

// The log writer: two levels and one global switch in front of three sinks
// (console = stderr, an append-only file, the in-memory capture).
// Safe to call from any thread; each line reaches every sink whole.
class Log {
 public:
  static void Info(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  // Off silences every sink (console, file and capture). On by default.
  static void SetEnabled(bool enabled);
  static bool IsEnabled();

  // The console sink writes to stderr; on by default, tests switch it off.
  static void SetConsoleEnabled(bool enabled);
  static bool IsConsoleEnabled();

  // Appends to the file at `path` (created if missing), replacing any file sink already open.
  // Returns false (and keeps no file sink) when the file cannot be opened.
  static bool OpenFile(const std::string& path);
  static void CloseFile();

  static LogCapture& Capture();
};

}  // namespace engine
