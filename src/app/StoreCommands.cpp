/*
 * Handlers for the driver commands that read, write and delete stored keys, return captured log
 * lines and switch network reachability. AddStoreCommands puts them in the table from which
 * TestDriver::Dispatch calls them with the parsed command. Handlers return a JSON object and keep
 * no state here between calls; a bad field or a refused write is thrown as DriverError, whose text
 * becomes the error of the answer.
 */
#include "app/StoreCommands.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/engine/Application.h"
#include "platform/engine/DriverFields.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"

namespace app {

using engine::DriverError;
using engine::EngineHost;
using Json = nlohmann::json;
namespace field = engine::driver;

namespace {

// The three words are those PrefSet accepts as "type", so the type in a pref answer can be sent
// back in a pref_set.
const char* TypeName(engine::StoreType type) {
  switch (type) {
    case engine::StoreType::Int:
      return "int";
    case engine::StoreType::Float:
      return "float";
    case engine::StoreType::String:
      return "string";
  }
  return "?";
}

std::string KeyField(const Json& command) {
  std::string key = field::StringField(command, "key");
  if (key.empty()) throw DriverError("field \"key\" must not be empty");
  return key;
}

// A missing key is an ordinary answer with exists false, not an error.
Json Pref(const Json& command, EngineHost&) {
  const std::string key = KeyField(command);
  const std::optional<engine::StoreEntry> entry = engine::Prefs::Lookup(key);
  if (!entry) return Json{{"exists", false}, {"type", nullptr}, {"value", nullptr}};
  Json value;
  // The variant holds one alternative at a time, so at most one of these three tests assigns
  // value.
  if (const auto* i = std::get_if<std::int32_t>(&entry->value)) value = *i;
  if (const auto* f = std::get_if<float>(&entry->value)) value = field::ShortNumber(*f);
  if (const auto* s = std::get_if<std::string>(&entry->value)) value = *s;
  return Json{{"exists", true}, {"type", TypeName(entry->type)}, {"value", value}};
}

Json PrefSet(const Json& command, EngineHost& host) {
  const std::string key = KeyField(command);
  const std::string type = field::StringField(command, "type");
  bool written = false;
  if (type == "int") {
    // The bounds are those of int32, so the cast below loses nothing: 2147483647 fits, 2147483648
    // lies outside and must not wrap.
    const long long v =
        field::IntegerField(command, "value", std::numeric_limits<std::int32_t>::min(),
                            std::numeric_limits<std::int32_t>::max());
    written = engine::Prefs::SetInt(key, static_cast<std::int32_t>(v));
  } else if (type == "float") {
    written = engine::Prefs::SetFloat(key, field::FloatField(command, "value"));
  } else if (type == "string") {
    written = engine::Prefs::SetString(key, field::StringField(command, "value"));
  } else {
    throw DriverError("field \"type\" must be \"int\", \"float\" or \"string\", not \"" + type +
                      "\"");
  }
  if (!written) throw DriverError("the store did not accept the write of \"" + key + "\"");
  // Reads the key back through Pref, which takes it from the same command, so the answer shows
  // what the store holds and is no echo of the request.
  Json answer = Pref(command, host);
  // Whether the value reached the file; false while the store keeps its writes in memory.
  answer["durable"] = engine::Prefs::Durable();
  return answer;
}

Json PrefDelete(const Json& command, EngineHost&) {
  const std::string key = KeyField(command);
  // Asked before the delete, as the key is gone afterwards. A missing key skips DeleteKey and
  // answers deleted false; only a refused delete of an existing key is an error.
  const bool existed = engine::Prefs::HasKey(key);
  if (existed && !engine::Prefs::DeleteKey(key))
    throw DriverError("the store did not delete \"" + key + "\"");
  return Json{{"key", key}, {"deleted", existed}};
}

Json LogSince(const Json& command, EngineHost&) {
  // The lower bound 0 keeps the cast to an unsigned number below exact.
  const long long since =
      field::HasField(command, "since")
          ? field::IntegerField(command, "since", 0, std::numeric_limits<long long>::max())
          : 0;
  const engine::LogCapture::Batch batch =
      engine::Log::Capture().Since(static_cast<std::uint64_t>(since));
  // Made an array up front so that an empty batch answers [] and not null.
  Json lines = Json::array();
  for (const engine::LogLine& line : batch.lines) {
    lines.push_back({{"seq", line.seq},
                     {"level", line.level == engine::LogLevel::Error   ? "error"
                               : line.level == engine::LogLevel::Debug ? "debug"
                                                                       : "info"},
                     {"text", line.text}});
  }
  // A client sends next as the since of its following log command to carry on after this batch.
  return Json{{"lines", std::move(lines)}, {"next", batch.next}};
}

Json Network(const Json& command, EngineHost&) {
  engine::Application::SetNetworkReachable(field::BoolField(command, "reachable"));
  return Json{{"reachable", engine::Application::IsNetworkReachable()}};
}

}  // namespace

void AddStoreCommands(engine::DriverCommands& table) {
  table.Add("pref", "answers exists, type (int, float, string) and value of a stored key",
            {{"key", "stored key"}}, Pref);
  table.Add("pref_set",
            "writes a stored key (committed before the answer); answers as pref, and durable: "
            "whether it reached the file (false while the store can only keep it in memory)",
            {{"key", "stored key"},
             {"type", "\"int\", \"float\" or \"string\""},
             {"value", "the value, of that type"}},
            PrefSet);
  table.Add("pref_delete",
            "deletes a stored key (committed before the answer); answers deleted "
            "(false when there was no such key)",
            {{"key", "stored key"}}, PrefDelete);
  table.Add("log", "answers the captured log lines (seq, level, text) and the next sequence number",
            {{"since", "first sequence number (default 0)"}}, LogSince);
  table.Add("network", "switches the network's reachability; answers reachable",
            {{"reachable", "true or false"}}, Network);
}

}  // namespace app
