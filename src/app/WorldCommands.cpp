#include "app/WorldCommands.h"

#include <cmath>

#include "app/DriverTarget.h"
#include "app/UiLookup.h"
#include "engine/host/EngineHost.h"
#include "engine/host/ObjectLookup.h"
#include "platform/engine/Application.h"
#include "platform/engine/DriverFields.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Render.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/Time.h"

namespace app {

using engine::DriverError;
using engine::EngineHost;
using Json = nlohmann::json;
namespace field = engine::driver;

namespace {

// One command may run at most this many frames (over four hours of game time at 60 fps).
constexpr long long kMaxFramesPerCommand = 1'000'000;

Json Clock(EngineHost& host) {
  return Json{{"frame", host.world().frameCount()}, {"game", host.world().gameTime()}};
}

Json SceneNames() {
  Json names = Json::array();
  for (engine::Scene* scene : engine::Scenes::Loaded()) names.push_back(scene->name());
  return names;
}

long long FramesFor(double seconds, double step) {
  if (seconds < 0) throw DriverError("field \"seconds\" must not be negative");
  const double frames = std::round(seconds / step);
  if (frames > static_cast<double>(kMaxFramesPerCommand))
    throw DriverError("at most " + std::to_string(kMaxFramesPerCommand) +
                      " frames per command; advance in smaller parts");
  return static_cast<long long>(frames);
}

// Runs frames until done, stopping early when the game asks to quit.
void RunFrames(EngineHost& host, long long frames) {
  for (long long i = 0; i < frames && !engine::Application::QuitRequested(); ++i) host.Step();
}

Json Ping(const Json&, EngineHost&) {
  return Json{{"version", engine::Application::Version()}};
}

Json Load(const Json& command, EngineHost& host) {
  const std::string scene = field::StringField(command, "scene");
  engine::LoadMode mode = engine::LoadMode::Single;
  if (field::HasField(command, "mode")) {
    const std::string m = field::StringField(command, "mode");
    if (m == "additive")
      mode = engine::LoadMode::Additive;
    else if (m != "single")
      throw DriverError("field \"mode\" must be \"single\" or \"additive\", not \"" + m + "\"");
  }
  if (!engine::Scenes::IsRegistered(scene)) throw DriverError("no scene named \"" + scene + "\"");
  if (!engine::Scenes::Load(scene, mode))
    throw DriverError("scene \"" + scene + "\" cannot be loaded");
  host.Step();  // loads are performed at the end of a frame
  Json answer = Clock(host);
  answer["scene"] = scene;
  answer["scenes"] = SceneNames();
  return answer;
}

Json Frames(const Json& command, EngineHost& host) {
  const long long n = field::HasField(command, "n")
                          ? field::IntegerField(command, "n", 0, kMaxFramesPerCommand)
                          : 1;
  RunFrames(host, n);
  return Clock(host);
}

Json Step(const Json& command, EngineHost& host) {
  const double seconds = field::NumberField(command, "seconds");
  if (!host.SetFrameStep(seconds))
    throw DriverError("field \"seconds\" must be from " +
                      field::FormatNumber(EngineHost::kMinFrameStep) + " to " +
                      field::FormatNumber(EngineHost::kMaxFrameStep));
  return Json{{"seconds", host.frameStep()}};
}

Json Advance(const Json& command, EngineHost& host) {
  const long long frames = FramesFor(field::NumberField(command, "seconds"), host.frameStep());
  RunFrames(host, frames);
  Json answer = Clock(host);
  answer["frames"] = frames;
  return answer;
}

// Active in the hierarchy for name and path; shown by an active label or button for text.
bool TargetPresent(const DriverTarget& target) {
  engine::SceneObject* object = target.Resolve();
  return object && object->activeInHierarchy();
}

Json Wait(const Json& command, EngineHost& host) {
  const DriverTarget target = DriverTarget::Read(command, true);
  const double timeout =
      field::HasField(command, "timeout") ? field::NumberField(command, "timeout") : 10.0;
  if (timeout < 0) throw DriverError("field \"timeout\" must not be negative");
  const long long limit = FramesFor(timeout, host.frameStep());
  long long waited = 0;
  while (!TargetPresent(target)) {
    if (waited >= limit || engine::Application::QuitRequested())
      throw DriverError("timed out after " + field::FormatNumber(timeout) + " s waiting for " +
                        target.Describe());
    host.Step();
    ++waited;
  }
  Json answer = Clock(host);
  answer["frames"] = waited;
  answer["seconds"] = static_cast<double>(waited) * host.frameStep();
  return answer;
}

Json Scenes(const Json&, EngineHost&) {
  engine::Scene* active = engine::Scenes::Active();
  return Json{{"scenes", SceneNames()}, {"active", active ? Json(active->name()) : Json()}};
}

Json Find(const Json& command, EngineHost&) {
  const DriverTarget target = DriverTarget::Read(command, true);
  engine::SceneObject* object = target.Resolve();
  if (!object) return Json{{"exists", false}, {"active", false}};
  const engine::Transform& t = object->transform();
  Json answer{{"exists", true},
              {"active", object->activeInHierarchy()},
              {"activeSelf", object->activeSelf()},
              {"name", object->name()},
              {"tag", object->tag()},
              {"path", engine::ObjectLookup::FullPath(*object)},
              {"position", field::ToJson(t.position())},
              {"rotation", field::ToJson(t.eulerAngles())}};
  if (auto text = UiLookup::TextOf(*object)) answer["text"] = *text;
  if (auto* line = object->GetComponent<engine::LineRenderer>()) {
    Json points = Json::array();
    for (int i = 0; i < line->positionCount(); ++i)
      points.push_back(field::ToJson(line->GetPosition(i)));
    answer["line"] = points;
  }
  return answer;
}

Json TimeNow(const Json&, EngineHost& host) {
  engine::World& w = host.world();
  return Json{{"game", w.gameTime()},
              {"real", w.realTime()},
              {"timeScale", w.timeScale()},
              {"frame", w.frameCount()}};
}

Json Teleport(const Json& command, EngineHost&) {
  const DriverTarget target = DriverTarget::Read(command, false);
  const bool hasPosition = field::HasField(command, "position");
  const bool hasYaw = field::HasField(command, "yaw");
  if (!hasPosition && !hasYaw) throw DriverError("missing field \"position\" or \"yaw\"");
  const engine::Vec3 position =
      hasPosition ? field::Vec3Field(command, "position") : engine::Vec3{0.0f};
  const double yaw = hasYaw ? field::NumberField(command, "yaw") : 0.0;
  engine::SceneObject* object = target.Resolve();
  if (!object) throw DriverError("no object with " + target.Describe());
  engine::Transform& t = object->transform();
  if (hasPosition) t.setPosition(position);
  if (hasYaw) t.setRotation(engine::EulerDegrees(0.0f, static_cast<float>(yaw), 0.0f));
  // A body goes with its object (the physics world picks up the new pose) and arrives at rest.
  if (engine::Rigidbody* body = object->GetComponent<engine::Rigidbody>();
      body && !body->isKinematic()) {
    body->setVelocity(engine::Vec3{0.0f});
    body->setAngularVelocity(engine::Vec3{0.0f});
  }
  return Json{{"path", engine::ObjectLookup::FullPath(*object)},
              {"position", field::ToJson(t.position())},
              {"rotation", field::ToJson(t.eulerAngles())}};
}

}  // namespace

void AddWorldCommands(engine::DriverCommands& table) {
  const std::vector<engine::DriverField> target = DriverTarget::Fields(true);
  table.Add("ping", "answers the program's version", {}, Ping);
  table.Add("load", "loads a scene and runs the frame that performs it; answers scene, scenes",
            {{"scene", "registered scene name"},
             {"mode", "\"single\" (default) replaces the loaded scenes, \"additive\" adds on top"}},
            Load);
  table.Add("frames", "runs frames; answers frame, game", {{"n", "frames to run (default 1)"}},
            Frames);
  table.Add("step", "sets the frame step of the manual clock; answers seconds",
            {{"seconds", "seconds of real time per frame"}}, Step);
  table.Add("advance", "runs frames for a span of time; answers frames, frame, game",
            {{"seconds", "seconds to run, in frame steps"}}, Advance);
  std::vector<engine::DriverField> waitFields = target;
  waitFields.push_back({"timeout", "seconds of game time before an error (default 10)"});
  table.Add("wait", "runs frames until the object is active; answers frames, seconds", waitFields,
            Wait);
  table.Add("scenes", "answers the loaded scenes (the persistent one last) and the active one", {},
            Scenes);
  table.Add("find", "answers exists, active, position, rotation, path and text of an object",
            target, Find);
  table.Add("time", "answers game, real, timeScale, frame", {}, TimeNow);
  table.Add("teleport",
            "places an object (a body arrives at rest); answers path, position, rotation",
            {{"name", "object name"},
             {"path", "object path Scene/Root/Child"},
             {"position", "[x, y, z] in metres"},
             {"yaw", "heading in degrees"}},
            Teleport);
}

}  // namespace app
