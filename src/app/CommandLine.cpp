/*
 * Turns the argument list into a filled options struct in one pass from left to right, then checks
 * the combinations once all arguments are known. Two small lambdas inside the loop decide whether
 * an option takes a value or refuses one, and two number parsers reject anything but a complete
 * number in range. The first problem ends parsing with a message in `error`. The usage text is
 * kept beside the parser, and its option list and defaults have to be changed together with it.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/engine/DataFolder.h"

namespace app {
namespace {

// from_chars skips no spaces and takes no leading '+', and comparing `ptr` with the end refuses
// trailing characters, so "7x", " 7" and "" all fail. `out` is written only on success.
bool ParseInteger(const std::string& text, long long min, long long max, long long& out) {
  long long value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || value < min || value > max) return false;
  out = value;
  return true;
}

// stod throws when there is no number or it does not fit a double, and the catch turns both into a
// plain false. It also reads "inf" and "nan", which is why isfinite is needed, and it stops
// quietly at trailing text, which `used` reveals: "5s" uses 1 of 2 characters and is refused.
bool ParsePositive(const std::string& text, double max, double& out) {
  try {
    size_t used = 0;
    const double value = std::stod(text, &used);
    if (used != text.size() || !std::isfinite(value) || value <= 0 || value > max) return false;
    out = value;
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

bool CommandLine::Parse(const std::vector<std::string>& args, CommandLine& out,
                        std::string& error) {
  // Starting from the defaults means nothing survives from an earlier parse. After a failure `out`
  // may still hold the options read before the bad one, so callers should use it only when the
  // result is true.
  out = CommandLine{};
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Every option with a value takes it from the next argument or after '=' (--seed=7).
    std::string name = arg;
    std::optional<std::string> inlineValue;
    if (arg.rfind("--", 0) == 0) {
      // Splitting at the first '=' keeps later ones in the value: "--scene=a=b" gives the name
      // "--scene" and the value "a=b".
      if (const size_t eq = arg.find('='); eq != std::string::npos) {
        name = arg.substr(0, eq);
        inlineValue = arg.substr(eq + 1);
      }
    }
    // Fetches the option's value. An inline value counts even when empty, as in "--seed=", so
    // options that need text test for emptiness themselves. Otherwise the next argument is
    // consumed whatever it looks like: "--seed --debug" takes "--debug" as the seed, which then
    // fails as a number.
    auto value = [&](std::string& v) {
      if (inlineValue) {
        v = *inlineValue;
        return true;
      }
      if (i + 1 >= args.size()) {
        error = "option " + name + " needs a value";
        return false;
      }
      // `i` is the loop's own counter, captured by reference, so the value is not read again as an
      // option.
      v = args[++i];
      return true;
    };
    // For options without a value: "--debug=1" is an error rather than being silently accepted.
    auto flag = [&](bool& f) {
      if (inlineValue) {
        error = "option " + name + " takes no value";
        return false;
      }
      f = true;
      return true;
    };
    std::string v;
    // Parsing goes on after --help, so a bad argument further along still makes the whole call
    // fail.
    if (name == "--help" || name == "-h") {
      if (!flag(out.help)) return false;
    } else if (name == "--version") {
      if (!flag(out.version)) return false;
    } else if (name == "--debug") {
      if (!flag(out.debug)) return false;
    } else if (name == "--game-data") {
      if (!value(v)) return false;
      if (v.empty()) {
        error = "option --game-data needs a folder";
        return false;
      }
      out.gameData = v;
    } else if (name == "--headless") {
      if (!flag(out.headless)) return false;
    } else if (name == "--drive") {
      if (!flag(out.drive)) return false;
    } else if (name == "--offscreen") {
      if (!flag(out.offscreen)) return false;
    } else if (name == "--demo") {
      if (!flag(out.demo)) return false;
    } else if (name == "--data-dir") {
      if (!value(v)) return false;
      if (v.empty()) {
        error = "option --data-dir needs a folder";
        return false;
      }
      // CheckPath answers with the reason a path is refused; an empty string means it is accepted.
      if (const std::string why = engine::DataFolder::CheckPath(v); !why.empty()) {
        error = "option --data-dir: " + why;
        return false;
      }
      out.dataDir = v;
    } else if (name == "--seed") {
      // Parsed as long long because it holds the whole unsigned 32-bit range; after the range
      // check the narrowing cast below loses nothing.
      long long seed = 0;
      if (!value(v)) return false;
      if (!ParseInteger(v, 0, std::numeric_limits<std::uint32_t>::max(), seed)) {
        error = "option --seed needs a whole number from 0 to 4294967295, not \"" + v + "\"";
        return false;
      }
      out.seed = static_cast<std::uint32_t>(seed);
    } else if (name == "--scene") {
      if (!value(v)) return false;
      if (v.empty()) {
        error = "option --scene needs a scene name";
        return false;
      }
      out.scene = v;
    } else if (name == "--frames") {
      long long frames = 0;
      if (!value(v)) return false;
      if (!ParseInteger(v, 0, 1'000'000'000, frames)) {
        error = "option --frames needs a whole number from 0 to 1000000000, not \"" + v + "\"";
        return false;
      }
      out.frames = frames;
    } else if (name == "--seconds") {
      double seconds = 0;
      if (!value(v)) return false;
      if (!ParsePositive(v, 1e7, seconds)) {
        error = "option --seconds needs a positive number of seconds, not \"" + v + "\"";
        return false;
      }
      out.seconds = seconds;
    } else if (name == "--step") {
      if (!value(v)) return false;
      // ParsePositive covers the upper limit and writes out.step; the second test, which runs only
      // after that succeeded, raises the lower limit from just above 0 to 0.0001.
      if (!ParsePositive(v, 1.0, out.step) || out.step < 1e-4) {
        error = "option --step needs seconds from 0.0001 to 1, not \"" + v + "\"";
        return false;
      }
    } else if (name == "--remote") {
      if (!value(v)) return false;
      if (v.empty()) {
        error = "option --remote needs a JSON file or an http(s) address";
        return false;
      }
      out.remote = v;
    } else if (name == "--report") {
      out.report = true;
      // The folder is optional: the next argument when it is not an option.
      if (inlineValue)
        out.reportDir = *inlineValue;
      else if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0)
        out.reportDir = args[++i];
    } else {
      error = "unknown option \"" + arg + "\" (see --help)";
      return false;
    }
  }
  // These are tests for presence, not for value, so "--frames 0" together with --seconds is a
  // conflict too. Checking after the loop makes the order of the options irrelevant.
  if (out.frames && out.seconds) {
    error = "give --frames or --seconds, not both";
    return false;
  }
  // Modes that exclude each other.
  if (out.demo && out.drive) {
    error =
        "--demo and --drive exclude each other: the demo plays by itself, the driver by "
        "its commands";
    return false;
  }
  if (out.demo && out.offscreen) {
    error = "--demo runs headless; it cannot go with --offscreen";
    return false;
  }
  if (out.headless && out.offscreen) {
    error =
        "--headless and --offscreen exclude each other: --offscreen renders, --headless "
        "does not";
    return false;
  }
  // The demo implies headless. Giving both options is therefore allowed, and code that reads the
  // result needs to look only at `headless`.
  if (out.demo) out.headless = true;
  return true;
}

// The scene names go in the order given, between the two halves of the raw text. The default step
// printed there, 0.016667, is the rounded 1/60 of the struct's `step` field and has to follow it.
std::string CommandLine::Usage(const std::vector<std::string>& scenes) {
  std::string sceneList;
  // The separator goes before each name once the list has text: "A" and "B" give "A, B".
  for (const std::string& scene : scenes) sceneList += (sceneList.empty() ? "" : ", ") + scene;
  return R"(Usage: haulpark [options]

Runs the game in a window where there is a display, else headless.

  --help            show this text and exit
  --version         show the version and exit
  --headless        no window: run a bounded number of frames as fast as possible
  --drive           test driver: JSON commands on stdin, one JSON answer per line on stdout
  --offscreen       render without a visible window (screenshots, CI)
  --demo            headless: the autopilot plays the stored level and prints its progress
  --data-dir DIR    keep the stored settings and the log in DIR (default: the user's data folder)
  --game-data DIR   read the game's data (levels, world) from DIR (default: where it is installed)
  --seed N          seed of the random generator (default: from the time)
  --scene NAME      start in scene NAME instead of the start-up scene
  --frames N        stop after N frames
  --seconds S       stop after S seconds (of game time when headless)
  --step S          frame step of the headless clock in seconds (default 0.016667)
  --remote SOURCE   remote configuration from SOURCE, a JSON file or an http(s) address
                    (default: the game's configuration, data/game_config.json)
  --report [DIR]    print the analytics funnel of the data folder DIR (default: the data
                    folder) and write it as DIR/funnel.svg, then exit
  --debug           write debug lines to the log as well

Scenes: )" +
         sceneList +
         R"(

Exit codes:
  0    done (the window closed, the frames ran, the driver quit, the demo completed its level)
  1    failed (the demo did not complete its level in time, the start scene could not be built,
       the driver's answers could not be written)
  2    bad command line (an unknown or conflicting option, an unknown scene)
  130  stopped by SIGINT (Ctrl-C), 143 stopped by SIGTERM; the store is saved first

Environment:
  HAULPARK_GAME_DATA   the game's data folder, as --game-data (the option wins)
  XDG_DATA_HOME        the user's data folder: $XDG_DATA_HOME/haulpark (else ~/.local/share)
  XDG_STATE_HOME       the log: $XDG_STATE_HOME/haulpark/haulpark.log (else ~/.local/state)
  HOME                 the base of the default folders
  DISPLAY, WAYLAND_DISPLAY   a display to open the window on; without one the game runs headless
  SDL_VIDEODRIVER      SDL's video driver ("offscreen" renders without a display)
  SDL_AUDIODRIVER      SDL's sound driver ("dummy" mixes silently; chosen when no device exists)
)";
}

}  // namespace app
