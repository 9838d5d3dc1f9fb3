#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "DriverProcess.h"

namespace app::testing {
namespace {

struct Outcome {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// Runs the binary to its end with no input.
Outcome RunProgram(std::vector<std::string> args) {
  TempFolder folder;
  const auto errFile = folder.path() / "stderr.txt";
  Outcome outcome;
  {
    ChildProcess child(std::move(args), errFile);
    child.CloseInput();
    while (auto line = child.ReadLine()) outcome.out += *line + "\n";
    outcome.exitCode = child.Wait();
  }
  std::ifstream in(errFile);
  std::ostringstream err;
  err << in.rdbuf();
  outcome.err = err.str();
  return outcome;
}

TEST(CommandLineTest, HelpPrintsTheOptions) {
  const Outcome o = RunProgram({"--help"});
  EXPECT_EQ(o.exitCode, 0);
  for (const char* option : {"--headless", "--drive", "--offscreen", "--demo", "--data-dir",
                             "--seed", "--scene", "--frames", "--seconds", "--step"})
    EXPECT_NE(o.out.find(option), std::string::npos) << option;
}

TEST(CommandLineTest, BadOptionsAreRefusedWithTheirName) {
  struct Case {
    std::vector<std::string> args;
    const char* mentions;
  };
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

  const Outcome bySeconds = RunProgram({"--headless", "--scene", "Demo", "--seconds", "3", "--step",
                                        "0.1", "--data-dir", data.path().string()});
  EXPECT_EQ(bySeconds.exitCode, 0) << bySeconds.err;
  EXPECT_NE(bySeconds.err.find("frame 30/30"), std::string::npos) << bySeconds.err;
  EXPECT_NE(bySeconds.err.find("Demo tick 2"), std::string::npos) << bySeconds.err;
}

TEST(CommandLineTest, TheDemoPlaysAFreshInstallsLevelToItsEndAndSaysSo) {
  TempFolder data;
  const Outcome o = RunProgram({"--demo", "--seed", "5", "--data-dir", data.path().string()});
  EXPECT_EQ(o.exitCode, 0) << o.out << o.err;
  EXPECT_NE(o.out.find("plays level 1"), std::string::npos) << o.out;
  EXPECT_NE(o.out.find("truck,"), std::string::npos) << o.out;
  EXPECT_NE(o.out.find("level complete"), std::string::npos) << o.out;

  const Outcome cut = RunProgram({"--demo", "--seconds", "2", "--data-dir", data.path().string()});
  EXPECT_EQ(cut.exitCode, 1);
  EXPECT_NE(cut.out.find("not completed within 2 s"), std::string::npos) << cut.out;
}

TEST(CommandLineTest, AnUnknownSceneEndsTheProgramWithAnError) {
  TempFolder data;
  const Outcome o =
      RunProgram({"--headless", "--scene", "Atlantis", "--data-dir", data.path().string()});
  EXPECT_EQ(o.exitCode, 2);
  EXPECT_NE(o.err.find("Atlantis"), std::string::npos) << o.err;
}

TEST(CommandLineTest, TheDataFolderHoldsTheStoreAndTheLog) {
  TempFolder data;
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
