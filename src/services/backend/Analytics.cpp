// Analytics: events sent while collection is on are appended to the events file as JSON lines.
#include <chrono>
#include <ctime>
#include <nlohmann/json.hpp>

#include "platform/backend/Backend.h"
#include "platform/engine/Log.h"
#include "services/backend/BackendState.h"

namespace backend {
namespace {

constexpr std::size_t kMaxNameLength = 40;
constexpr std::size_t kKeptEvents = 10000;

// The milliseconds are the remainder of the time since the epoch: 5012 ms gives second 5 and
// ".012". std::tm counts years from 1900 and months from 0, hence the two additions.
std::string UtcNow() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  const auto millis =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                static_cast<int>(millis));
  return text;
}

// "Level12Completed" belongs to level 12; names of other shapes to none.
nlohmann::json LevelOf(std::string_view name) {
  constexpr std::string_view kPrefix = "Level";
  if (name.substr(0, kPrefix.size()) != kPrefix) return nullptr;
  int level = 0;
  std::size_t i = kPrefix.size();
  // For "Level12Completed" level goes 0, 1, 12 and the loop stops at 'C'.
  for (; i < name.size() && i < kPrefix.size() + 4 && name[i] >= '0' && name[i] <= '9'; ++i)
    level = level * 10 + (name[i] - '0');
  // "Levels" has no digit and "Level0" gives 0; both yield a JSON null.
  if (i == kPrefix.size() || level == 0) return nullptr;
  return level;
}

}  // namespace

// The empty check comes first because front() needs a character. Ranges are compared directly, so
// the locale plays no part and letters outside ASCII are refused.
bool Analytics::IsValidEventName(std::string_view name) {
  if (name.empty() || name.size() > kMaxNameLength) return false;
  const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
  if (!letter(name.front())) return false;
  for (char c : name)
    if (!letter(c) && !(c >= '0' && c <= '9') && c != '_') return false;
  return true;
}

void Analytics::SetAnalyticsCollectionEnabled(bool enabled) {
  auto& state = services::detail::State();
  std::lock_guard lock(state.mutex);
  state.collection = enabled;
}

void Analytics::LogEvent(std::string_view name) {
  if (!IsValidEventName(name)) {
    engine::Log::Error("Analytics: event name " + services::detail::Printable(name) +
                       " is not 1 to 40 letters, digits or '_' starting with a letter; dropped");
    return;
  }
  auto& state = services::detail::State();
  // Held through the write, so the seq numbers and the lines in the file keep the same order when
  // several threads log.
  std::lock_guard lock(state.mutex);
  if (!state.collection) return;
  // Kept in memory even when there is no file. Event 10,001 pushes out the first one.
  state.sentEvents.emplace_back(name);
  if (state.sentEvents.size() > kKeptEvents) state.sentEvents.pop_front();
  if (!state.eventsFile) return;
  // seq is raised before it is used: the first line written after a Start has 1, and events that
  // reach no file take no number.
  const nlohmann::json line = {{"time", UtcNow()},
                               {"session", state.session},
                               {"seq", ++state.eventSeq},
                               {"name", name},
                               {"level", LevelOf(name)}};
  const std::string text = line.dump() + "\n";
  std::fwrite(text.data(), 1, text.size(), state.eventsFile);
  std::fflush(state.eventsFile);  // a crash right after loses no event
}

}  // namespace backend
