/*
 * Controls the emulated backend: it starts and stops a session, changes its settings and feeds it
 * remote values or errors. What the parts share lives in the one BackendState, read and changed
 * under its mutex, while slower work such as logging, stopping the watcher and delivering notices
 * happens after the lock is released. Start always passes through Stop, so each session begins
 * from cleared values and idle workers.
 */
#include "services/backend/BackendStandIn.h"

#include <algorithm>
#include <chrono>
#include <random>
#include <stdexcept>
#include <system_error>

#include "platform/engine/Log.h"
#include "services/backend/BackendState.h"
#include "services/backend/CrashReporter.h"
#include "services/backend/Notices.h"
#include "services/backend/RemoteSource.h"
#include "services/backend/SourceWatcher.h"
#include "services/backend/Workers.h"

namespace services {
namespace detail {

BackendState& State() {
  static BackendState state;
  return state;
}

// The limit counts bytes: a text of 100 with a limit of 80 shows the first 80, then "... (100
// characters)". A cut through a multi-byte character is harmless to dump, because the replace
// handler substitutes the broken bytes where the default one would throw.
std::string Printable(std::string_view text, std::size_t limit) {
  const bool cut = text.size() > limit;
  std::string shown(text.substr(0, limit));
  // The JSON form escapes quotes, control characters and bytes that are not UTF-8.
  std::string quoted =
      nlohmann::json(shown).dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
  if (cut) quoted += "... (" + std::to_string(text.size()) + " characters)";
  return quoted;
}

namespace {

// Sixteen hexadecimal digits, 64 random bits. The id goes into each event line and into the crash
// report's file name, which ties the two together.
std::string NewSessionId() {
  std::random_device device;
  std::uniform_int_distribution<unsigned> digit(0, 15);
  std::string id;
  for (int i = 0; i < 16; ++i) id += "0123456789abcdef"[digit(device)];
  return id;
}

}  // namespace
}  // namespace detail

void BackendStandIn::Start(const BackendStart& start) {
  Stop();
  auto& state = detail::State();
  std::filesystem::path eventsPath;
  {
    std::lock_guard lock(state.mutex);
    state.settings = start.settings;
    state.dataFolder = start.dataFolder;
    state.session = detail::NewSessionId();
    if (!start.dataFolder.empty()) {
      eventsPath = start.dataFolder / kEventsFileName;
      // Append mode keeps the lines of earlier runs; their session field tells them apart.
      state.eventsFile = std::fopen(eventsPath.c_str(), "a");
    }
  }
  if (!eventsPath.empty() && !state.eventsFile)
    engine::Log::Error("Analytics: cannot open " + eventsPath.string() +
                       "; events are not recorded");
  if (!start.dataFolder.empty()) {
    const auto crashes = start.dataFolder / kCrashFolderName;
    // Earlier reports are logged and moved away before this session's path is set. Prepare
    // installs no handler; that waits for SetEnabled(true).
    detail::CrashReporter::LogEarlierReports(crashes);
    detail::CrashReporter::Prepare(crashes, state.session);
  }
}

// The order matters. The watcher stops first, then the workers are interrupted and waited for, and
// Resume makes them usable again. Crash handlers are removed before their path is emptied. Only
// then is the state cleared and the file closed, so that no worker is still busy with them. The
// session id stays readable until the next Start.
void BackendStandIn::Stop() {
  detail::BackendWatcher().Stop();
  detail::BackendWorkers().Interrupt();
  detail::BackendWorkers().WaitIdle();
  detail::BackendWorkers().Resume();
  detail::CrashReporter::SetEnabled(false);
  detail::CrashReporter::Prepare({}, {});
  auto& state = detail::State();
  std::lock_guard lock(state.mutex);
  if (state.eventsFile) std::fclose(state.eventsFile);
  state.eventsFile = nullptr;
  state.settings = {};
  state.dataFolder.clear();
  state.collection = false;
  state.eventSeq = 0;
  state.sentEvents.clear();
  state.fetched.clear();
  state.active.clear();
  state.replaced.reset();
  state.info = {};
  state.listeners.clear();
}

BackendSettings BackendStandIn::Settings() {
  auto& state = detail::State();
  std::lock_guard lock(state.mutex);
  return state.settings;
}

void BackendStandIn::Configure(const BackendSettings& settings) {
  auto& state = detail::State();
  bool sourceChanged = false;
  bool listening = false;
  {
    std::lock_guard lock(state.mutex);
    sourceChanged = state.settings.remoteSource != settings.remoteSource;
    listening = !state.listeners.empty();
    state.settings = settings;
  }
  // A change of other settings leaves a running watcher alone.
  if (!sourceChanged) return;
  auto& watcher = detail::BackendWatcher();
  watcher.Stop();
  // Watching makes sense only for a file with someone listening, so an empty source, an http
  // address or an empty listener list leaves the watcher stopped.
  if (listening && !settings.remoteSource.empty() && !detail::IsAddress(settings.remoteSource))
    watcher.Start(settings.remoteSource, settings.watchInterval, settings.maxFetchBytes);
}

std::vector<std::string> BackendStandIn::ReplaceRemoteValues(const nlohmann::json& values) {
  if (!values.is_object()) throw std::invalid_argument("remote values must be a JSON object");
  detail::Values replaced = detail::ValuesOf(values);
  auto& state = detail::State();
  std::vector<std::string> keys;
  {
    std::lock_guard lock(state.mutex);
    // A second replacement is compared with the first, not with the fetched values. This is a
    // reference into the state, so the keys must be worked out before the move below overwrites
    // what it refers to.
    const detail::Values& before = state.replaced ? *state.replaced : state.fetched;
    keys = detail::ChangedKeys(before, replaced);
    state.replaced = std::move(replaced);
  }
  // Sent even when no key changed; the list is then empty.
  detail::DeliverNotice(backend::ConfigUpdate{keys}, backend::RemoteConfigError::None);
  return keys;
}

// Sends no notice and leaves values set by ReplaceRemoteValues in place.
void BackendStandIn::ActivateNow(const nlohmann::json& values) {
  if (!values.is_object()) throw std::invalid_argument("remote values must be a JSON object");
  auto& state = detail::State();
  std::lock_guard lock(state.mutex);
  state.fetched = detail::ValuesOf(values);
  state.active = state.fetched;
  state.info.LastFetchStatus = backend::FetchStatus::Success;
  state.info.FetchTime = std::chrono::system_clock::now();
}

void BackendStandIn::RaiseUpdateError(backend::RemoteConfigError error) {
  detail::DeliverNotice({}, error);
}

std::vector<std::string> BackendStandIn::SentEvents() {
  auto& state = detail::State();
  std::lock_guard lock(state.mutex);
  return {state.sentEvents.begin(), state.sentEvents.end()};
}

bool BackendStandIn::AnalyticsCollectionEnabled() {
  auto& state = detail::State();
  std::lock_guard lock(state.mutex);
  return state.collection;
}

bool BackendStandIn::CrashReportingEnabled() {
  return detail::CrashReporter::Enabled();
}

const std::string& BackendStandIn::SessionId() {
  return detail::State().session;
}

std::filesystem::path BackendStandIn::EventsFile() {
  auto& state = detail::State();
  std::lock_guard lock(state.mutex);
  return state.dataFolder.empty() ? std::filesystem::path() : state.dataFolder / kEventsFileName;
}

std::string BackendStandIn::DisplayedSource(const std::string& source) {
  if (!detail::IsAddress(source)) return source;
  const std::size_t hostStart = source.find("://") + 3;
  // The authority part ends at the first of "/?#", or at the end of the text when none is found.
  // With "http" the "://" is at 4, so hostStart is 7.
  const std::size_t hostEnd = std::min(source.find_first_of("/?#", hostStart), source.size());
  // Searching backwards from there finds the last '@' of that part, so a password that contains
  // '@' is hidden whole and an '@' in the path is not mistaken for the separator.
  const std::size_t at = source.rfind('@', hostEnd - 1);
  if (at == std::string::npos || at < hostStart) return source;
  return source.substr(0, hostStart) + "***@" + source.substr(at + 1);
}

void BackendStandIn::WaitIdle() {
  detail::BackendWorkers().WaitIdle();
}

}  // namespace services
