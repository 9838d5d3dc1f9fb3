#pragma once
// Runs the frames of one driver command: until done, until the game asks to quit, or until the
// command's "wall" limit (seconds of wall time) is spent, so no command can keep a client
// waiting longer than it allows. Every command that runs many frames goes through it.
#include <chrono>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/host/EngineHost.h"
#include "platform/engine/DriverCommands.h"

namespace app {

class FrameRunner {
 public:
  enum class Stop { Done, Wall, Quit };

  // One command may run at most this many frames (over four hours of game time at 60 fps).
  static constexpr long long kMaxFrames = 1'000'000;

  // Reads the optional "wall" field of the command.
  FrameRunner(const nlohmann::json& command, engine::EngineHost& host);
  static engine::DriverField WallField();
  // Frames of `seconds` of the frame step; refuses negative or too many ("field" names it).
  static long long FramesFor(double seconds, double step, const char* field);
  // {"frame", "game"} of the world now.
  static nlohmann::json Clock(engine::EngineHost& host);

  // Runs up to `frames` frames; false when stopped early (see stopped()).
  bool Run(long long frames);
  // Runs frames while `more()` holds, at most `frames`; false when stopped early or out of
  // frames with `more()` still true.
  bool RunWhile(const std::function<bool()>& more, long long frames);

  long long framesRun() const { return framesRun_; }
  Stop stopped() const { return stopped_; }
  // "stopped by the wall limit of 2 s after 120 frames (2 s of game time)", for messages.
  std::string Reason() const;
  // Adds "frames" and, when stopped early, "stopped" ("wall" or "quit") to an answer.
  void Report(nlohmann::json& answer) const;

 private:
  bool Next();

  engine::EngineHost& host_;
  std::optional<double> wall_;
  std::chrono::steady_clock::time_point start_;
  long long framesRun_ = 0;
  Stop stopped_ = Stop::Done;
};

}  // namespace app
