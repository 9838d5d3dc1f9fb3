/*
 * Turns lines of JSON into commands and writes one line of JSON back for each. Run reads a line
 * and hands it to Answer, which parses it, lets Dispatch check it and call the handler from the
 * host's table, and turns whatever is thrown into a failure answer. The constructor fills that
 * table, so it has to run before the first line is answered. The flag quit_ links the parts: the
 * quit command or a quit request of the game sets it, and Run tests it before reading on.
 */
#include "app/TestDriver.h"

#include "app/DriverLine.h"
#include "app/InputCommands.h"
#include "app/ObjectCommands.h"
#include "app/RemoteCommands.h"
#include "app/SceneCommands.h"
#include "app/StopSignals.h"
#include "app/StoreCommands.h"
#include "app/UiCommands.h"
#include "app/WorldCommands.h"
#include "platform/engine/Application.h"
#include "platform/engine/DriverFields.h"
#include "platform/engine/Log.h"
#include "vehicle/VehicleCommands.h"

namespace app {

using Json = nlohmann::json;

namespace {

// The one shape of a failed answer, used by Answer for what was thrown and by Run for a line that
// was too long to read.
Json Failure(const std::string& message) {
  return Json{{"ok", false}, {"error", message}};
}

// Indent -1 puts everything on one line, and JSON escapes line breaks inside strings, so an answer
// can't spill over into a second line.
std::string Dump(const Json& answer) {
  // Object names and texts are game data: invalid UTF-8 in them must not break the answer.
  return answer.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

TestDriver::TestDriver(engine::EngineHost& host) : host_(host) {
  engine::DriverCommands& table = host_.driverCommands();
  AddWorldCommands(table);
  AddSceneCommands(table);
  AddObjectCommands(table);
  AddStoreCommands(table);
  AddUiCommands(table);
  AddInputCommands(table);
  AddRemoteCommands(table);
  vehicle::AddVehicleCommands(table);
  // The stand-by goes in only when the table has no screenshot yet, so one added before the driver
  // was built stays in use.
  if (!table.Has("screenshot"))
    table.Add("screenshot", "writes the current frame as a PNG (only in runs that render)",
              {{"file", "PNG path"}, {"path", "PNG path (same as file)"}},
              [](const Json&, engine::EngineHost&) -> Json {
                throw engine::DriverError(
                    "no picture to take: this run does not render (use --offscreen)");
              });
  // The handlers of quit and help hold this and stay in the host's table, so the driver must
  // outlive every dispatch of them. Quit only sets the flag; its own answer is still written
  // before Run stops.
  table.Add("quit", "ends the program after the answer", {},
            [this](const Json&, engine::EngineHost&) {
              quit_ = true;
              return Json::object();
            });
  table.Add("help", "answers every command with what it does and its fields",
            {{"command", "only this command"}},
            [this](const Json& command, engine::EngineHost&) { return Help(command); });
}

// Goes into the same table that Dispatch and Help read, so the command works, and is listed, from
// the next line on.
void TestDriver::Register(std::string name, std::string about,
                          std::vector<engine::DriverField> fields, engine::DriverHandler handler) {
  host_.driverCommands().Add(std::move(name), std::move(about), std::move(fields),
                             std::move(handler));
}

Json TestDriver::Help(const Json& command) const {
  const engine::DriverCommands& table = host_.driverCommands();
  auto describe = [&](const std::string& name) {
    // Dereferenced without a test: the name must be in the table. The callers below pass one that
    // Has confirmed or that came from Names.
    const engine::DriverCommand& c = *table.FindCommand(name);
    Json fields = Json::array();
    for (const engine::DriverField& f : c.fields)
      fields.push_back({{"name", f.name}, {"about", f.about}});
    return Json{{"cmd", name}, {"about", c.about}, {"fields", std::move(fields)}};
  };
  Json commands = Json::array();
  if (engine::driver::HasField(command, "command")) {
    const std::string name = engine::driver::StringField(command, "command");
    if (!table.Has(name)) throw engine::DriverError("unknown command \"" + name + "\"");
    commands.push_back(describe(name));
  } else {
    for (const std::string& name : table.Names()) commands.push_back(describe(name));
  }
  return Json{{"commands", std::move(commands)}, {"common", Json::array({"cmd", "id"})}};
}

// Checks run from the outside in: the shape of the command, its name, its field names, then the
// handler, which checks the values. Nothing has been changed when one of the first three fails.
Json TestDriver::Dispatch(const Json& command) {
  if (!command.is_object()) throw engine::DriverError("a command must be a JSON object");
  // Must come before the lookup below, as operator[] on a const JSON object requires the key to
  // exist.
  if (!command.contains("cmd")) throw engine::DriverError("missing field \"cmd\"");
  if (!command["cmd"].is_string()) throw engine::DriverError("field \"cmd\" must be a string");
  const std::string name = command["cmd"].get<std::string>();
  const engine::DriverCommand* entry = host_.driverCommands().FindCommand(name);
  if (!entry) throw engine::DriverError("unknown command \"" + name + "\" (see \"help\")");
  // A misspelt field would otherwise be a default silently taken.
  for (const auto& [field, value] : command.items()) {
    if (engine::DriverCommands::IsCommonField(field) || entry->HasField(field)) continue;
    const std::string known = entry->FieldList();
    throw engine::DriverError("unknown field \"" + field + "\" for \"" + name + "\"; " +
                              (known.empty() ? "it takes no fields" : "its fields are " + known));
  }
  // Answer adds keys to the result, which works only on an object. So null becomes {} and any
  // other value is wrapped: 5 turns into {"result": 5}.
  Json result = entry->handler(command, host_);
  if (result.is_null()) result = Json::object();
  if (!result.is_object()) result = Json{{"result", std::move(result)}};
  return result;
}

std::string TestDriver::Answer(const std::string& line) {
  Json answer;
  // Declared outside the try so that the id can still be copied when the command fails. If parsing
  // throws, it stays null and the answer has no id.
  Json command;
  try {
    if (line.size() > kMaxLineBytes) throw engine::DriverError("line too long");
    command = ParseCommandLine(line);
    if (command.is_object() && command.contains("id") && !IsAnswerTag(command["id"]))
      throw engine::DriverError("field \"id\" must be a string or a number");
    answer = Dispatch(command);
    // Set after the handler, so it overrides an "ok" the handler may have put in its result.
    answer["ok"] = true;
  } catch (const engine::DriverError& e) {
    answer = Failure(e.what());
  } catch (const Json::exception& e) {
    // Json::exception derives from std::exception, so it has to be caught before the general case
    // that follows.
    answer = Failure(std::string("bad command: ") + e.what());
  } catch (const std::exception& e) {
    answer = Failure(std::string("internal error: ") + e.what());
  } catch (...) {
    answer = Failure("internal error");
  }
  // The client may tag commands; the tag comes back with the answer.
  if (command.is_object() && command.contains("id") && IsAnswerTag(command["id"]))
    answer["id"] = command["id"];
  // Looked at after failed commands too, so a quit request of the game ends the run whichever
  // command was being answered.
  if (engine::Application::QuitRequested()) {
    answer["quit"] = true;
    quit_ = true;
  }
  return Dump(answer);
}

int TestDriver::Run(std::istream& in, std::FILE* answers) {
  DriverLineReader reader(in, kMaxLineBytes);
  std::string line;
  for (DriverLineReader::Result read;
       !quit_ && (read = reader.Next(line)) != DriverLineReader::Result::End;) {
    // A line over the limit (1 << 20, or 1048576 bytes) is answered here without parsing, so that
    // answer carries no id; reading then goes on with the next line.
    const std::string answer = read == DriverLineReader::Result::TooLong
                                   ? Dump(Failure("line too long: the limit is " +
                                                  std::to_string(kMaxLineBytes) + " bytes"))
                                   : Answer(line);
    std::fputs(answer.c_str(), answers);
    std::fputc('\n', answers);
    // Flushed after each answer because the client may wait for it before it sends more. A failed
    // flush ends the run with exit code 1.
    if (std::fflush(answers) != 0) {
      engine::Log::Error("Test driver: the answers cannot be written; ending");
      return 1;
    }
  }
  // A signal is named first, even if quit_ is set as well.
  engine::Log::Info(StopSignals::Received() ? "Test driver: stopped by a signal"
                    : quit_                 ? "Test driver: quit"
                                            : "Test driver: end of input");
  return 0;
}

}  // namespace app
