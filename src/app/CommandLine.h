#pragma once
// The program's options, parsed from argv. Bad input gets a message naming the option.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct CommandLine {
  bool help = false;
  bool version = false;
  bool debug = false;    // debug lines in the log
  std::string gameData;  // the game's data folder (levels, world); empty: where it is installed
  bool headless = false;
  bool drive = false;
  bool offscreen = false;
  bool demo = false;  // headless: the autopilot plays the stored level
  std::string dataDir;
  std::optional<std::uint32_t> seed;
  std::string scene;  // empty: the start-up scene
  std::optional<long long> frames;
  std::optional<double> seconds;
  double step = 1.0 / 60.0;
  std::string remote;     // empty: the game's configured remote source
  bool report = false;    // print the analytics funnel and exit
  std::string reportDir;  // empty: the data folder

  // Fills `out` or returns false with `error` set.
  static bool Parse(const std::vector<std::string>& args, CommandLine& out, std::string& error);
  // The options, the scenes there are, the exit codes and the environment variables read.
  static std::string Usage(const std::vector<std::string>& scenes);
};

}  // namespace app
