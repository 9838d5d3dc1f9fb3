/*
 * Lets the driver load, unload and list scenes. Load and Unload check the request first, pass it
 * to the world, run one frame with host.Step() and only then read the scene names, so the answer
 * shows the result and not the request. Their answers start from FrameRunner::Clock, since that
 * frame moves the game on. Refusals are raised as DriverError.
 */
#include "app/SceneCommands.h"

#include "app/FrameRunner.h"
#include "engine/host/EngineHost.h"
#include "platform/engine/DriverFields.h"
#include "platform/engine/Scenes.h"

namespace app {

using engine::DriverError;
using engine::EngineHost;
using Json = nlohmann::json;
namespace field = engine::driver;

namespace {

Json SceneNames() {
  Json names = Json::array();
  for (engine::Scene* scene : engine::Scenes::Loaded()) names.push_back(scene->name());
  return names;
}

// Returns the name unchanged when it is registered. Otherwise the error lists the known names,
// with a comma only between them: "A", then "A, B".
std::string RegisteredScene(const Json& command, EngineHost& host) {
  const std::string scene = field::StringField(command, "scene");
  if (engine::Scenes::IsRegistered(scene)) return scene;
  std::string known;
  for (const std::string& name : host.world().registeredScenes())
    known += (known.empty() ? "" : ", ") + name;
  throw DriverError("no scene named \"" + scene + "\"; the scenes are " + known);
}

Json Load(const Json& command, EngineHost& host) {
  const std::string scene = RegisteredScene(command, host);
  // Stays Single when the field is missing or says "single"; any other word but "additive" is
  // refused before a load is requested.
  engine::LoadMode mode = engine::LoadMode::Single;
  if (field::HasField(command, "mode")) {
    const std::string m = field::StringField(command, "mode");
    if (m == "additive")
      mode = engine::LoadMode::Additive;
    else if (m != "single")
      throw DriverError("field \"mode\" must be \"single\" or \"additive\", not \"" + m + "\"");
  }
  // The driver's load stands: scene changes the game queues in the same frame are dropped.
  if (!host.world().RequestLoad(scene, mode, true))
    throw DriverError("scene \"" + scene + "\" cannot be loaded");
  host.Step();  // loads are performed at the end of a frame
  Json answer = FrameRunner::Clock(host);
  answer["scene"] = scene;
  answer["scenes"] = SceneNames();
  return answer;
}

// Looks among the loaded scenes, not the registered ones. The persistent scene is refused as if it
// were not loaded, and the active one because another must take its place.
Json Unload(const Json& command, EngineHost& host) {
  const std::string scene = field::StringField(command, "scene");
  engine::Scene* loaded = engine::Scenes::Find(scene);
  if (!loaded || loaded->isPersistent()) throw DriverError("no loaded scene \"" + scene + "\"");
  if (loaded == engine::Scenes::Active())
    throw DriverError("\"" + scene + "\" is the active scene; load another one in its place");
  if (!host.world().UnloadAdditive(scene))
    throw DriverError("scene \"" + scene + "\" cannot be unloaded");
  // The frame runs before the names are collected, as in Load.
  host.Step();
  Json answer = FrameRunner::Clock(host);
  answer["scenes"] = SceneNames();
  return answer;
}

// Runs no frame, so asking does not move the game on. "active" is null when there is no active
// scene.
Json ScenesCommand(const Json&, EngineHost& host) {
  engine::Scene* active = engine::Scenes::Active();
  return Json{{"scenes", SceneNames()},
              {"active", active ? Json(active->name()) : Json()},
              {"registered", host.world().registeredScenes()}};
}

}  // namespace

void AddSceneCommands(engine::DriverCommands& table) {
  table.Add("load",
            "loads a scene and runs the frame that performs it; the driver's load stands over "
            "scene changes the game queued in that frame; answers scene, scenes (after the load)",
            {{"scene", "registered scene name"},
             {"mode", "\"single\" (default) replaces the loaded scenes, \"additive\" adds on top"}},
            Load);
  table.Add("unload", "unloads a scene added on top and runs a frame; answers scenes",
            {{"scene", "loaded scene name (not the active one)"}}, Unload);
  table.Add("scenes",
            "answers the loaded scenes (the persistent one last), the active one and every "
            "registered scene",
            {}, ScenesCommand);
}

}  // namespace app
