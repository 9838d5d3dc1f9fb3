// Analytics and remote configuration as a fresh install meets them, through the driver: the
// start-up screens run the chain, the shipped remote template is applied, a played level's
// events land in the events file, and `--report` makes the funnel of that data folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>

#include "app/DriverProcess.h"

namespace {

using app::testing::DriverProcess;
using app::testing::TempFolder;
using Json = nlohmann::json;

class RemoteEndToEndTest : public ::testing::Test {
 protected:
  // A failed answer is recorded with the command, the raw reply and the program's stderr, but the
  // test goes on and the answer is still returned.
  Json Send(const Json& command) {
    Json answer = driver_.Send(command);
    EXPECT_TRUE(answer.is_object() && answer.value("ok", false))
        << command.dump() << " -> " << driver_.lastRaw() << "\n"
        << driver_.Stderr();
    return answer;
  }
  // Plays on until `done` answers true; the backend answers on its own threads, so frames
  // and a little wall time go by between the looks.
  bool PlayUntil(const std::function<bool()>& done) {
    // At most 600 rounds, which is 150 seconds of game time and at least 6 seconds of wall time.
    // The first look comes after the first advance, so `done` never sees the state before any
    // frame was run.
    for (int i = 0; i < 600; ++i) {
      Send({{"cmd", "advance"}, {"seconds", 0.25}});
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }

  // Declared before the driver because members are built in order and destroyed in reverse: the
  // folder exists before the process starts and outlives it.
  TempFolder folder_;
  DriverProcess driver_{folder_.path(), {"--seed", "5"}};
};

// Collects stdout only and drops the exit status; a caller that needs the status has the shell
// print it. If the pipe cannot be opened the result is empty.
std::string Output(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    pclose(pipe);
  }
  return out;
}

// The text's words, each line's between bars: "| level started ... |".
std::string Words(const std::string& text) {
  // Runs of blanks shrink to one, so the expected rows need not know the report's column widths: "
  // 1   2" becomes "| 1 2 |", and an empty line becomes "| |".
  std::istringstream lines(text);
  std::string line, out;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::string word;
    out += "|";
    while (words >> word) out += " " + word;
    out += " |\n";
  }
  return out;
}

TEST_F(RemoteEndToEndTest, AFreshInstallAppliesTheRemoteTemplateAndRecordsAPlayedLevel) {
  ASSERT_TRUE(driver_.child().started());
  ASSERT_TRUE(PlayUntil([&] { return Send({{"cmd", "remote"}}).value("initialized", false); }));
  const Json backend = Send({{"cmd", "backend"}});
  EXPECT_TRUE(backend.value("analytics", false));
  EXPECT_TRUE(backend.value("crashReporting", false));
  const Json remote = Send({{"cmd", "remote"}});
  EXPECT_EQ(remote["lastFetchStatus"], "Success");
  EXPECT_TRUE(remote["InternetWarning"].get<bool>()) << "the shipped template switches it on";

  // A remote change reaches the running game.
  Send({{"cmd", "remote"}, {"values", {{"Banner", "off"}, {"VersionUpdate", "0.1"}}}});
  // The new values are not assumed to be in force when the command is answered, so the switch is
  // polled while frames go by.
  ASSERT_TRUE(PlayUntil([&] {
    return !Send({{"cmd", "remote"}})["switches"]["Banner"].get<bool>();
  }));

  // The level is stored before GamePlay is loaded, as the checks below look for the events of
  // level 1.
  Send({{"cmd", "pref_set"}, {"key", "Level"}, {"type", "int"}, {"value", 1}});
  Send({{"cmd", "step"}, {"seconds", 0.02}});
  Send({{"cmd", "load"}, {"scene", "GamePlay"}});
  Send({{"cmd", "advance"}, {"seconds", 0.5}});
  // From here the autopilot plays the level; the wait that follows ends when the completion dialog
  // is there, or fails after 300 seconds.
  Send({{"cmd", "autopilot"}, {"on", true}});
  ASSERT_TRUE(Send({{"cmd", "wait"}, {"name", "levelCompleteDialog"}, {"timeout", 300}})
                  .value("ok", false));
  const Json events = Send({{"cmd", "events"}});
  // Each matching event adds 1 if it was sent, so 2 stands for one start and one completion. An
  // unsent event would give 1, and a start sent twice would give 3.
  int sentLevelEvents = 0;
  for (const Json& event : events["events"])
    if (event["name"] == "Level1Started" || event["name"] == "Level1Completed")
      sentLevelEvents += event["sent"].get<bool>();
  EXPECT_EQ(sentLevelEvents, 2) << events.dump();
  // The program has to end before its events file is read and the report is run, so that nothing
  // is still being written.
  Send({{"cmd", "quit"}});
  EXPECT_EQ(driver_.child().Wait(), 0);

  std::ifstream file(folder_.path() / "analytics-events.jsonl");
  std::string line;
  std::vector<std::string> names;
  while (std::getline(file, line)) {
    // Parsed without a fallback, so a malformed line throws and fails the test; the report itself
    // skips such lines.
    const Json event = Json::parse(line);
    names.push_back(event["name"]);
    if (event["name"] == "Level1Completed") {
      EXPECT_EQ(event["level"], 1);
    }
  }
  EXPECT_NE(std::find(names.begin(), names.end(), "Level1Started"), names.end());
  EXPECT_NE(std::find(names.begin(), names.end(), "Level1Completed"), names.end());

  const std::string report =
      Output(std::string(HAULPARK_BINARY) + " --report " + folder_.path().string());
  EXPECT_NE(report.find("Analytics funnel: 1 sessions"), std::string::npos) << report;
  // The columns are level, sessions that started it, sessions that completed it, sessions lost,
  // and the completion rate.
  EXPECT_NE(Words(report).find("| 1 1 1 0 100% |"), std::string::npos) << report;
  EXPECT_TRUE(std::filesystem::exists(folder_.path() / "funnel.svg"));
}

}  // namespace

namespace {

TEST(FunnelReport, CountsSessionsPerLevelAndTheMenuDropOff) {
  TempFolder folder;
  // The stream is a temporary, closed at the end of this statement, so the whole file is on disk
  // before the report reads it.
  std::ofstream(folder.path() / "analytics-events.jsonl")
      << R"({"session":"a","seq":1,"name":"MainMenuPanelActive","level":null})"
         "\n"
      << R"({"session":"a","seq":2,"name":"Level1Started","level":1})"
         "\n"
      << R"({"session":"a","seq":3,"name":"Level1Started","level":1})"
         "\n"
      << R"({"session":"a","seq":4,"name":"Level1Completed","level":1})"
         "\n"
      << R"({"session":"a","seq":5,"name":"Level2Started","level":2})"
         "\n"
      << R"({"session":"b","seq":1,"name":"GameStarted","level":null})"
         "\n"
      << "not a line of events\n"
      << R"({"session":"c","seq":1,"name":"Level1Started","level":1})"
         "\n";
  const std::string report =
      Words(Output(std::string(HAULPARK_BINARY) + " --report " + folder.path().string()));
  // Session a gives five events, b and c one each, which makes 7; the line that is not JSON is
  // counted apart.
  EXPECT_NE(report.find("| Analytics funnel: 3 sessions, 7 events (1 malformed lines skipped) |"),
            std::string::npos)
      << report;
  // Level 1 was started by sessions a and c and completed by a alone: 2 started, 1 completed, 1
  // lost, 50%.
  EXPECT_NE(report.find("| 1 2 1 1 50% |"), std::string::npos) << report;  // a restart counts once
  // Only session a started level 2, and it never completed it.
  EXPECT_NE(report.find("| 2 1 0 1 0% |"), std::string::npos) << report;
  // Sessions a and b count as having reached the menu, b through GameStarted alone. Session c
  // started level 1 but has no menu event, so it is left out here: of the two, a went on and b
  // dropped off.
  EXPECT_NE(report.find("2 sessions reached the main menu, 1 started level 1, 1 dropped off (50%)"),
            std::string::npos)
      << report;
  std::ifstream svg(folder.path() / "funnel.svg");
  const std::string chart(std::istreambuf_iterator<char>(svg), {});
  EXPECT_NE(chart.find("<title>level 2: 1 started</title>"), std::string::npos);

  TempFolder empty;
  // With stderr discarded, the echoed status must be the only output: a folder without events
  // prints no report and exits with 1.
  EXPECT_EQ(Output(std::string(HAULPARK_BINARY) + " --report " + empty.path().string() +
                   " 2>/dev/null; echo exit $?"),
            "exit 1\n");
}

}  // namespace
