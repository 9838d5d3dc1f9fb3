/*
 * Drives the simulation for the test driver: runs frames, sets the frame step and time scale, and
 * places objects. Frames and Advance both hand the command to a FrameRunner, which does the
 * running, and differ in how they get the frame count. Step changes the host's frame step, which
 * later Advance calls use to turn seconds into frames. The handlers answer with values read after
 * the change.
 */
#include "app/WorldCommands.h"

#include "app/DriverTarget.h"
#include "app/FrameRunner.h"
#include "engine/host/EngineHost.h"
#include "engine/host/ObjectLookup.h"
#include "platform/engine/Application.h"
#include "platform/engine/DriverFields.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Time.h"

namespace app {

using engine::DriverError;
using engine::EngineHost;
using Json = nlohmann::json;
namespace field = engine::driver;

namespace {

constexpr double kMaxTimeScale = 100;

Json Ping(const Json&, EngineHost&) {
  return Json{{"version", engine::Application::Version()}};
}

// Without n one frame runs; n = 0 is allowed and just answers the clock.
Json Frames(const Json& command, EngineHost& host) {
  const long long n = field::HasField(command, "n")
                          ? field::IntegerField(command, "n", 0, FrameRunner::kMaxFrames)
                          : 1;
  FrameRunner frames(command, host);
  frames.Run(n);
  Json answer = FrameRunner::Clock(host);
  // The runner's report is added only if the run ended before all n frames were done. Advance
  // always adds it, as its caller gave seconds and doesn't know the frame count.
  if (frames.stopped() != FrameRunner::Stop::Done) frames.Report(answer);
  return answer;
}

Json Step(const Json& command, EngineHost& host) {
  const double seconds = field::NumberField(command, "seconds");
  // SetFrameStep judges the range itself and returns false when it refuses; the limits are read
  // here only for the error text.
  if (!host.SetFrameStep(seconds))
    throw DriverError("field \"seconds\" must be from " +
                      field::FormatNumber(EngineHost::kMinFrameStep) + " to " +
                      field::FormatNumber(EngineHost::kMaxFrameStep));
  return Json{{"seconds", host.frameStep()}};
}

Json Advance(const Json& command, EngineHost& host) {
  // Uses the frame step in force now, so the same span takes more frames after a step command has
  // made the step smaller.
  const long long n =
      FrameRunner::FramesFor(field::NumberField(command, "seconds"), host.frameStep(), "seconds");
  FrameRunner frames(command, host);
  frames.Run(n);
  Json answer = FrameRunner::Clock(host);
  frames.Report(answer);
  return answer;
}

Json TimeNow(const Json& command, EngineHost& host) {
  engine::World& w = host.world();
  // Without timeScale the command only reads. With it, the scale is set before the answer is
  // built, so the answer shows the new one; 0 and 100 are accepted, -1 and 101 are refused with
  // the old scale kept.
  if (auto scale = field::OptionalNumber(command, "timeScale")) {
    if (*scale < 0 || *scale > kMaxTimeScale)
      throw DriverError("field \"timeScale\" must be from 0 to " +
                        field::FormatNumber(kMaxTimeScale));
    w.setTimeScale(static_cast<float>(*scale));
  }
  return Json{{"game", w.gameTime()},
              {"real", w.realTime()},
              {"timeScale", field::ShortNumber(w.timeScale())},
              {"frame", w.frameCount()}};
}

// All fields are read and the object is resolved before anything is written, so a failed command
// leaves the object where it was.
Json Teleport(const Json& command, EngineHost&) {
  const DriverTarget target = DriverTarget::Read(command, false);
  const bool hasPosition = field::HasField(command, "position");
  const bool hasYaw = field::HasField(command, "yaw");
  if (!hasPosition && !hasYaw) throw DriverError("missing field \"position\" or \"yaw\"");
  // The zero position, like the zero yaw below, is a filler: the has flags decide what is applied,
  // so a command with only yaw doesn't move the object to the origin.
  const engine::Vec3 position =
      hasPosition ? field::PositionField(command, "position") : engine::Vec3{0.0f};
  const double yaw = hasYaw ? field::FloatField(command, "yaw") : 0.0;
  engine::SceneObject* object = target.Resolve();
  if (!object) throw DriverError("no object with " + target.Describe());
  engine::Transform& t = object->transform();
  if (hasPosition) t.setPosition(position);
  // Sets the whole rotation, not just the heading: pitch and roll become 0, which puts a tipped
  // object upright.
  if (hasYaw) t.setRotation(engine::EulerDegrees(0.0f, static_cast<float>(yaw), 0.0f));
  // A body goes with its object (the physics world picks up the new pose) and arrives at rest.
  if (engine::Rigidbody* body = object->GetComponent<engine::Rigidbody>();
      body && !body->isKinematic()) {
    // Without this a moving body would carry its old speed on from the new place. It happens for a
    // turn alone as well; kinematic bodies are left out.
    body->setVelocity(engine::Vec3{0.0f});
    body->setAngularVelocity(engine::Vec3{0.0f});
  }
  return Json{{"path", engine::ObjectLookup::FullPath(*object)},
              {"position", field::ToJson(t.position())},
              {"rotation", field::ToJson(t.eulerAngles())}};
}

}  // namespace

// Frames and Advance list WallField besides their own fields because the FrameRunner is given the
// command too, and Dispatch refuses fields that aren't listed.
void AddWorldCommands(engine::DriverCommands& table) {
  table.Add("ping", "answers the program's version", {}, Ping);
  table.Add("frames", "runs frames; answers frame, game",
            {{"n", "frames to run (default 1)"}, FrameRunner::WallField()}, Frames);
  table.Add("step", "sets the frame step of the manual clock; answers seconds",
            {{"seconds", "seconds of real time per frame"}}, Step);
  table.Add("advance", "runs frames for a span of time; answers frames, frame, game",
            {{"seconds", "seconds to run, in frame steps"}, FrameRunner::WallField()}, Advance);
  table.Add("time", "answers game, real, timeScale, frame",
            {{"timeScale", "sets the time scale first (0 stops game time, 1 is normal)"}}, TimeNow);
  table.Add("teleport",
            "places an object (a body arrives at rest); answers path, position, rotation",
            {{"name", "object name"},
             {"path", "object path Scene/Root/Child"},
             {"position", "[x, y, z] in metres"},
             {"yaw", "heading in degrees"}},
            Teleport);
}

}  // namespace app
