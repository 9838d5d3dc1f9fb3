/*
 * Adds the screenshot command that draws on a real window. The handler picks the path field,
 * checks the path, has the window write the picture and answers with its size; each refusal is a
 * DriverError naming the cause.
 */
#include "app/WindowCommands.h"

#ifdef HAULPARK_HAS_DESKTOP
#include "platform/engine/DataFolder.h"
#include "platform/engine/DriverFields.h"

namespace app {

// The handler keeps a reference to window, so the window must live as long as the command can be
// called.
void AddWindowCommands(engine::DriverCommands& table, engine::desktop::DesktopHost& window) {
  table.Add("screenshot", "writes the current frame as a PNG; answers path, width, height",
            {{"file", "PNG path"}, {"path", "PNG path (same as file)"}},
            [&window](const nlohmann::json& command, engine::EngineHost&) {
              // "file" names the picture; "path" is accepted as well.
              const char* field =
                  command.contains("file") || !command.contains("path") ? "file" : "path";
              // "file" wins when both are given, and is also the name used when neither is, so the
              // errors name the field the client should look at.
              const std::string path = engine::driver::StringField(command, field);
              if (path.empty())
                throw engine::DriverError(std::string("field \"") + field + "\" must not be empty");
              // An empty result means the path is accepted; otherwise it is the reason, and
              // nothing is written.
              if (const std::string why = engine::DataFolder::CheckPath(path); !why.empty())
                throw engine::DriverError(std::string("field \"") + field + "\": " + why);
              if (!window.Screenshot(path))
                throw engine::DriverError("the screenshot could not be written to " + path);
              return nlohmann::json{
                  {"path", path}, {"width", window.width()}, {"height", window.height()}};
            });
}

}  // namespace app
#endif
