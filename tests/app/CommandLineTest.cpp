/*
 * Runs the built program as a child process and checks what a shell user would see: exit codes,
 * both output streams and the files left behind. All but the stop-signal test go through
 * RunProgram, which runs the child to its end and hands back an Outcome. The stop-signal test
 * talks to a DriverProcess in JSON lines, because the program must be alive when the signal comes.
 * Across the tests 0 means success, 1 a run that failed, 2 refused arguments, and a stop signal
 * gives 128 plus its number.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "DriverProcess.h"

namespace app::testing {
namespace {

struct Outcome {
  // No real exit status is negative, so a value never filled in cannot pass for a result.
  int exitCode = -1;
  std::string out;
  std::string err;
};

// Runs the binary to its end with no input.
Outcome RunProgram(std::vector<std::string> args) {
  // Errors go to a file while the output is read line by line, so a child that writes many errors
  // cannot block on a full pipe nobody is reading.
  TempFolder folder;
  const auto errFile = folder.path() / "stderr.txt";
  Outcome outcome;
  {
    // The block ends the child's lifetime before its error file is read below.
    ChildProcess child(std::move(args), errFile);
    // A program that reads its input meets the end of it at once instead of waiting forever.
    child.CloseInput();
    while (auto line = child.ReadLine()) outcome.out += *line + "\n";
    // Waits only after the output has ended; waiting first could hang both sides once the output
    // pipe is full.
    outcome.exitCode = child.Wait();
  }
  std::ifstream in(errFile);
  std::ostringstream err;
  err << in.rdbuf();
  outcome.err = err.str();
  return outcome;
}

// Sets an environment variable for the programs a test starts, and puts it back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    // The old value is copied before setenv, which may invalidate the pointer getenv returned.
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  // A variable that was not set before is removed again, not left empty, since programs can tell
  // the two apart.
  ~ScopedEnv() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the name must outlive this object; the tests pass string
  // literals.
  const char* name_;
  std::optional<std::string> old_;
};

// A file that cannot be opened gives an empty string, not an error.
std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(CommandLineTest, HelpPrintsTheOptionsScenesExitCodesAndEnvironment) {
  const Outcome o = RunProgram({"--help"});
  EXPECT_EQ(o.exitCode, 0);
  for (const char* expected : {"--headless",
                               "--drive",
                               "--offscreen",
                               "--demo",
                               "--data-dir",
                               "--game-data",
                               "--seed",
                               "--scene",
                               "--frames",
                               "--seconds",
                               "--step",
                               "--version",
                               "--debug",
                               "GamePlay",
                               "Demo",
                               "130",
                               "143",
                               "HAULPARK_GAME_DATA",
                               "XDG_STATE_HOME",
                               "SDL_AUDIODRIVER"})
    EXPECT_NE(o.out.find(expected), std::string::npos) << expected << "\n" << o.out;
  // Help that was asked for is normal output, so nothing may go to the error stream.
  EXPECT_TRUE(o.err.empty()) << o.err;
}

TEST(CommandLineTest, VersionPrintsTheVersion) {
  const Outcome o = RunProgram({"--version"});
  EXPECT_EQ(o.exitCode, 0);
  // Compares the whole output, so any extra line on it fails the test.
  EXPECT_EQ(o.out, std::string("haulpark ") + HAULPARK_VERSION + "\n");
}

TEST(CommandLineTest, ConflictingOptionsAreRefusedWithAReason) {
  TempFolder data;
  struct Case {
    std::vector<std::string> args;
    const char* reason;
  };
  // The reason is a fragment looked for in the error text. The folder named in the last row is
  // never created.
  const std::vector<Case> cases = {
      {{"--demo", "--drive"}, "--drive"},
      {{"--headless", "--offscreen"}, "--offscreen"},
      {{"--demo", "--offscreen"}, "--offscreen"},
      {{"--demo", "--scene", "Demo"}, "has none"},
      {{"--game-data", (data.path() / "empty").string()}, "no game data"},
  };
  for (const Case& c : cases) {
    // Reads two arguments, so every row needs at least two.
    SCOPED_TRACE(c.args[0] + " " + c.args[1]);
    std::vector<std::string> args = c.args;
    // Added to every row so that a run wrongly accepted would still keep its files in the
    // temporary folder.
    args.insert(args.end(), {"--data-dir", data.path().string()});
    const Outcome o = RunProgram(args);
    EXPECT_EQ(o.exitCode, 2);
    EXPECT_NE(o.err.find(c.reason), std::string::npos) << o.err;
  }
}

TEST(CommandLineTest, AStartSceneThatCannotBeBuiltEndsTheRunWithAnError) {
  TempFolder data;
  std::filesystem::create_directories(data.path() / "game");
  // The unnamed stream closes at the end of this statement, so the broken file is on disk before
  // the program starts.
  std::ofstream(data.path() / "game" / "levels.json") << "{ not json";
  ScopedEnv env("HAULPARK_GAME_DATA", (data.path() / "game").string());
  const Outcome o =
      RunProgram({"--headless", "--frames", "5", "--data-dir", (data.path() / "user").string()});
  // The arguments are valid and the run itself fails, hence 1 and not 2.
  EXPECT_EQ(o.exitCode, 1);
  EXPECT_NE(o.err.find("cannot be built"), std::string::npos) << o.err;
  // The built-in demo scene needs no game data.
  EXPECT_EQ(RunProgram({"--headless", "--scene", "Demo", "--frames", "5", "--data-dir",
                        (data.path() / "user").string()})
                .exitCode,
            0);
}

TEST(CommandLineTest, WithoutADataFolderTheStoreAndTheLogFollowTheDesktopConventions) {
  TempFolder home;
  // Children inherit the environment, so both variables are set before the program starts and stay
  // set until it has ended.
  ScopedEnv data("XDG_DATA_HOME", (home.path() / "data").string());
  ScopedEnv state("XDG_STATE_HOME", (home.path() / "state").string());
  const Outcome o = RunProgram({"--headless", "--scene", "Demo", "--frames", "70"});
  EXPECT_EQ(o.exitCode, 0) << o.err;
  EXPECT_TRUE(std::filesystem::exists(home.path() / "data" / "haulpark" / "prefs.sqlite"));
  const std::string log = ReadText(home.path() / "state" / "haulpark" / "haulpark.log");
  EXPECT_NE(log.find("Demo tick 1"), std::string::npos) << log;
  // Means something only together with the check before it: a missing log reads as empty text and
  // would pass this one alone.
  EXPECT_EQ(log.find("[debug]"), std::string::npos) << "no debug lines by default";
}

// SIGTERM and SIGINT end a driven session cleanly: the store is saved and checkpointed (no
// write-ahead log left behind) and the exit code tells which signal it was.
TEST(CommandLineTest, AStopSignalSavesTheStoreAndEndsWithItsCode) {
  struct Case {
    int signal;
    int exitCode;
    const char* longCommand;  // what the driver is doing when the signal comes
  };
  // SIGTERM is 15 and SIGINT is 2, so the codes are 128 + 15 = 143 and 128 + 2 = 130. The second
  // row asks for 10000 seconds of game time to catch the driver in the middle of its frames.
  const std::vector<Case> cases = {
      {SIGTERM, 143, nullptr},  // waiting for its next line
      {SIGINT, 130, R"({"cmd":"advance","seconds":10000})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.exitCode);
    TempFolder data;
    {
      // The block ends this driver before a second one opens the same folder.
      DriverProcess driver(data.path());
      ASSERT_TRUE(driver.child().started());
      // SendLine returns with the answer, so the value has been accepted before the signal is
      // sent.
      Json written = driver.SendLine(R"({"cmd":"pref_set","key":"Coins","type":"int","value":77})");
      ASSERT_TRUE(written.value("ok", false)) << driver.lastRaw();
      // Written without reading an answer, because the signal is meant to arrive before this
      // command is done.
      if (c.longCommand) driver.child().Write(std::string(c.longCommand) + "\n");
      usleep(200 * 1000);  // let the driver block on its input or run its frames
      kill(driver.child().pid(), c.signal);
      EXPECT_EQ(driver.child().Wait(), c.exitCode) << driver.Stderr();
      EXPECT_NE(driver.Stderr().find("the store is saved"), std::string::npos) << driver.Stderr();
    }
    std::error_code ec;
    // With an error code given, a missing file is reported in `ec` instead of thrown. No file and
    // an empty one both pass.
    const auto wal = std::filesystem::file_size(data.path() / "prefs.sqlite-wal", ec);
    EXPECT_TRUE(ec || wal == 0) << "write-ahead log left with " << wal << " bytes";
    // A new process has only the disk to read from, so finding 77 proves the value was saved.
    DriverProcess again(data.path());
    EXPECT_EQ(again.SendLine(R"({"cmd":"pref","key":"Coins"})")["value"], 77);
  }
}

TEST(CommandLineTest, BadOptionsAreRefusedWithTheirName) {
  struct Case {
    std::vector<std::string> args;
    const char* mentions;
  };
  // 4294967296 is 2^32, one more than 32 unsigned bits can hold. "nan" needs a row of its own
  // because it compares false with any bound, so a plain check for "zero or less" lets it through.
  // The last row gives two limits for one run.
  const std::vector<Case> cases = {
      {{"--fly"}, "--fly"},
      {{"--seed"}, "--seed"},
      {{"--seed", "-1"}, "--seed"},
      {{"--seed", "4294967296"}, "--seed"},
      {{"--seed", "12abc"}, "--seed"},
      {{"--frames", "many"}, "--frames"},
      {{"--seconds", "0"}, "--seconds"},
      {{"--seconds", "nan"}, "--seconds"},
      {{"--step", "2"}, "--step"},
      {{"--data-dir", ""}, "--data-dir"},
      {{"--data-dir", "/tmp/a\nb"}, "control character"},
      {{"--data-dir", "/tmp/\x1b[2Jx"}, "control character"},
      {{"--headless=yes"}, "--headless"},
      {{"--frames", "10", "--seconds", "1"}, "--seconds"},
  };
  for (const Case& c : cases) {
    // Some rows have a single argument, so the second is read only when it is there.
    SCOPED_TRACE(c.args.front() + (c.args.size() > 1 ? " " + c.args[1] : ""));
    const Outcome o = RunProgram(c.args);
    EXPECT_EQ(o.exitCode, 2);
    EXPECT_NE(o.err.find(c.mentions), std::string::npos) << o.err;
    EXPECT_TRUE(o.out.empty()) << o.out;
  }
}

TEST(CommandLineTest, HeadlessRunIsBoundedByFramesOrSeconds) {
  TempFolder data;
  const Outcome byFrames = RunProgram(
      {"--headless", "--scene", "Demo", "--frames", "30", "--data-dir", data.path().string()});
  EXPECT_EQ(byFrames.exitCode, 0) << byFrames.err;
  EXPECT_NE(byFrames.err.find("frame 30/30"), std::string::npos) << byFrames.err;
  EXPECT_TRUE(byFrames.out.empty()) << byFrames.out;

  // 3 seconds in steps of 0.1 make 30 frames, so the closing line matches the run bounded by
  // frames.
  const Outcome bySeconds = RunProgram({"--headless", "--scene", "Demo", "--seconds", "3", "--step",
                                        "0.1", "--data-dir", data.path().string()});
  EXPECT_EQ(bySeconds.exitCode, 0) << bySeconds.err;
  EXPECT_NE(bySeconds.err.find("frame 30/30"), std::string::npos) << bySeconds.err;
  EXPECT_NE(bySeconds.err.find("Demo tick 2"), std::string::npos) << bySeconds.err;
}

TEST(CommandLineTest, TheDemoPlaysAFreshInstallsLevelToItsEndAndSaysSo) {
  TempFolder data;
  // A fixed seed keeps the played level the same from run to run.
  const Outcome o = RunProgram({"--demo", "--seed", "5", "--data-dir", data.path().string()});
  EXPECT_EQ(o.exitCode, 0) << o.out << o.err;
  EXPECT_NE(o.out.find("plays level 1"), std::string::npos) << o.out;
  EXPECT_NE(o.out.find("truck,"), std::string::npos) << o.out;
  EXPECT_NE(o.out.find("level complete"), std::string::npos) << o.out;

  // Two seconds are too short to finish a level. The arguments are fine, so the demo ends with 1
  // and names the limit.
  const Outcome cut = RunProgram({"--demo", "--seconds", "2", "--data-dir", data.path().string()});
  EXPECT_EQ(cut.exitCode, 1);
  EXPECT_NE(cut.out.find("not completed within 2 s"), std::string::npos) << cut.out;
}

TEST(CommandLineTest, AnUnknownSceneEndsTheProgramWithAnError) {
  TempFolder data;
  const Outcome o =
      RunProgram({"--headless", "--scene", "Atlantis", "--data-dir", data.path().string()});
  // A scene name nobody knows counts as a bad argument and gives 2, while a known scene that
  // cannot be built gives 1.
  EXPECT_EQ(o.exitCode, 2);
  EXPECT_NE(o.err.find("Atlantis"), std::string::npos) << o.err;
}

TEST(CommandLineTest, TheDataFolderHoldsTheStoreAndTheLog) {
  TempFolder data;
  // Neither "nested" nor "dir" exists yet, so the program has to create both levels. With a data
  // folder given, the store and the log share it instead of going to separate places.
  const Outcome o = RunProgram({"--headless", "--scene", "Demo", "--frames", "70", "--data-dir",
                                (data.path() / "nested" / "dir").string()});
  EXPECT_EQ(o.exitCode, 0) << o.err;
  EXPECT_TRUE(std::filesystem::exists(data.path() / "nested" / "dir" / "prefs.sqlite"));
  std::ifstream log(data.path() / "nested" / "dir" / "haulpark.log");
  std::ostringstream text;
  text << log.rdbuf();
  EXPECT_NE(text.str().find("Demo tick 1"), std::string::npos) << text.str();
}

}  // namespace
}  // namespace app::testing
