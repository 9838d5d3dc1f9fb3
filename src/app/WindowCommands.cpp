#include "app/WindowCommands.h"

#ifdef HAULPARK_HAS_DESKTOP
#include "engine/host/DriverFields.h"

namespace app {

void AddWindowCommands(engine::DriverCommands& table, engine::desktop::DesktopHost& window) {
  table.Add("screenshot", [&window](const nlohmann::json& command, engine::EngineHost&) {
    const std::string path = engine::driver::StringField(command, "path");
    if (path.empty()) throw engine::DriverError("field \"path\" must not be empty");
    if (!window.Screenshot(path))
      throw engine::DriverError("the screenshot could not be written to " + path);
    return nlohmann::json{{"path", path}, {"width", window.width()}, {"height", window.height()}};
  });
}

}  // namespace app
#endif
