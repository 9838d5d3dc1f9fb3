/*
 * Steps the engine for one driver command while counting frames and watching for a quit request or
 * a spent wall limit. Both ways of running go through Next, which records why it stopped; the
 * message and the answer are then made from that record and the count.
 */
#include "app/FrameRunner.h"

#include <cmath>

#include "platform/engine/Application.h"
#include "platform/engine/DriverFields.h"

namespace app {

namespace field = engine::driver;

// The wall limit counts from construction, so create one runner per command, just before its
// frames.
FrameRunner::FrameRunner(const nlohmann::json& command, engine::EngineHost& host)
    : host_(host), start_(std::chrono::steady_clock::now()) {
  wall_ = field::OptionalNumber(command, "wall");
  if (wall_ && *wall_ <= 0) throw engine::DriverError("field \"wall\" must be positive seconds");
}

engine::DriverField FrameRunner::WallField() {
  return {"wall", "seconds of wall time at most; stops and answers how far it got"};
}

// Rounds to the nearest frame: 2 s at a step of 1/60 gives 120.
long long FrameRunner::FramesFor(double seconds, double step, const char* field) {
  if (seconds < 0)
    throw engine::DriverError(std::string("field \"") + field + "\" must not be negative");
  const double frames = std::round(seconds / step);
  // Compared as a double before the cast, since converting a value too large for long long is
  // undefined.
  if (frames > static_cast<double>(kMaxFrames))
    throw engine::DriverError("at most " + std::to_string(kMaxFrames) +
                              " frames per command; advance in smaller parts");
  return static_cast<long long>(frames);
}

nlohmann::json FrameRunner::Clock(engine::EngineHost& host) {
  return nlohmann::json{{"frame", host.world().frameCount()}, {"game", host.world().gameTime()}};
}

// Limits are tested before the step, so a frame already begun is finished even if it overruns.
bool FrameRunner::Next() {
  if (engine::Application::QuitRequested()) {
    stopped_ = Stop::Quit;
    return false;
  }
  if (wall_ &&
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count() >= *wall_) {
    stopped_ = Stop::Wall;
    return false;
  }
  host_.Step();
  ++framesRun_;
  return true;
}

bool FrameRunner::Run(long long frames) {
  for (long long i = 0; i < frames; ++i)
    if (!Next()) return false;
  return true;
}

bool FrameRunner::RunWhile(const std::function<bool()>& more, long long frames) {
  // `more` is asked first, so a condition already false succeeds with 0 frames. Running out of
  // frames leaves `stopped_` at Done.
  for (long long i = 0; more(); ++i)
    if (i >= frames || !Next()) return false;
  return true;
}

std::string FrameRunner::Reason() const {
  const std::string done = std::to_string(framesRun_) + " frames (" +
                           field::FormatNumber(framesRun_ * host_.frameStep()) + " s of game time)";
  switch (stopped_) {
    case Stop::Wall:
      return "stopped by the wall limit of " + field::FormatNumber(*wall_) + " s after " + done;
    case Stop::Quit:
      return "the game quit after " + done;
    case Stop::Done:
      break;
  }
  return "after " + done;
}

void FrameRunner::Report(nlohmann::json& answer) const {
  answer["frames"] = framesRun_;
  if (stopped_ == Stop::Wall) answer["stopped"] = "wall";
  if (stopped_ == Stop::Quit) answer["stopped"] = "quit";
}

}  // namespace app
