// The start-up chain from FirebaseInit to AdsInit over the backend stand-in, and the analytics
// sender's rules.
#include <fstream>
#include <set>

#include "RemoteFixture.h"

namespace remote_testing {
namespace {

using engine::LogLevel;
using services::BackendStandIn;

// Keeps the five chain messages in the order they were logged, repeats included. The set only
// answers whether a line belongs to the chain, so a step that runs twice or out of turn still
// shows in the comparison.
std::vector<std::string> ChainLines(const std::vector<std::string>& lines) {
  static const std::set<std::string> chain = {"Firebase Trigger", "FirebaseRemote Trigger",
                                              "Fetching data...", "FirebaseCrashlytics Trigger",
                                              "FirebaseAnalytics Trigger"};
  std::vector<std::string> out;
  for (const auto& line : lines)
    if (chain.count(line)) out.push_back(line);
  return out;
}

// The file holds one JSON object per line. A missing file gives an empty list, while a malformed
// or blank line makes the parser throw and fails the test.
std::vector<Json> EventsFileLines(const std::filesystem::path& file) {
  std::vector<Json> lines;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) lines.push_back(Json::parse(line));
  return lines;
}

class StartupChainTest : public RemoteFixture {};

TEST_F(StartupChainTest, AvailableBackendRunsTheChainInOrderAndStartsAdsOnTheMainThread) {
  // The values are sent as text, and "on" has to come back as a true switch in the last checks of
  // this test.
  WriteTemplate({{"VersionUpdate", "1"}, {"InternetWarning", "on"}});
  CreateHandlers();
  // The mark is taken after the handlers exist, so the log checks below count only what the chain
  // itself writes.
  const auto seq = Mark();
  RunChain();
  EXPECT_EQ(
      ChainLines(Infos(seq)),
      (std::vector<std::string>{"Firebase Trigger", "FirebaseRemote Trigger", "Fetching data...",
                                "FirebaseCrashlytics Trigger", "FirebaseAnalytics Trigger"}));
  // One call, on the main thread: ads must start a single time and not from a worker that
  // delivered a backend answer.
  EXPECT_EQ(probe->calls, 1);
  EXPECT_TRUE(probe->onMainThread);
  EXPECT_TRUE(handler->isFirebaseEnabled);
  EXPECT_TRUE(handler->isFirebaseEvent);
  EXPECT_TRUE(BackendStandIn::AnalyticsCollectionEnabled());
  EXPECT_TRUE(BackendStandIn::CrashReportingEnabled());
  // The chain did not wait for the fetch; the apply follows on the main thread.
  ASSERT_TRUE(Until([this] { return Applied(); }));
  // Settling first gives late work the chance to log, so the empty error list covers what follows
  // the apply as well.
  Settle();
  EXPECT_TRUE(data.InternetWarningStatus());
  EXPECT_EQ(Errors(seq), std::vector<std::string>{});
}

// With the dependencies unavailable the chain must end at its first step: one error line, no ads
// start and no crash reporting. Later calls to fetch or send must then do no harm.
TEST_F(StartupChainTest, UnavailableDependenciesStopTheChainAndNoEventIsEverSent) {
  // The current settings are copied, changed in one field and handed back, so the other answers
  // stay as they were. This happens before the handlers are created and the chain is started.
  auto settings = BackendStandIn::Settings();
  settings.dependencies = services::DependencyAnswer::Unavailable;
  BackendStandIn::Configure(settings);
  CreateHandlers();
  const auto seq = Mark();
  firebaseInit->InvokeEvent();
  // The error line is the sign that the dependency answer has arrived. Without this wait the
  // checks for things that did not happen could pass merely because nothing had run yet.
  ASSERT_TRUE(Until([&] { return !Errors(seq).empty(); }));
  Settle();
  EXPECT_EQ(Errors(seq), std::vector<std::string>{
                             "Could not resolve all Firebase dependencies: UnavailableMissing"});
  EXPECT_EQ(ChainLines(Infos(seq)), std::vector<std::string>{"Firebase Trigger"});
  EXPECT_EQ(probe->calls, 0);
  EXPECT_FALSE(handler->isFirebaseEnabled);
  EXPECT_FALSE(BackendStandIn::CrashReportingEnabled());

  remote->FetchRemoteConfigData();  // the ads controller's retry: nothing without the backend
  // The event is still logged and recorded by the handler, but its record stays marked as unsent
  // and the backend receives nothing.
  handler->_SendEvents("Level1Started");
  Settle();
  EXPECT_EQ(Count(seq, "Fetching data..."), 0);
  EXPECT_EQ(Count(seq, "Level1Started"), 1);
  EXPECT_TRUE(BackendStandIn::SentEvents().empty());
  ASSERT_EQ(handler->recordedEvents().size(), 1u);
  EXPECT_FALSE(handler->recordedEvents().front().sent);
}

TEST_F(StartupChainTest, EventsBeforeAnalyticsAreOnlyLoggedAndLaterOnesReachTheEventsFile) {
  WriteTemplate({{"VersionUpdate", "1"}});
  CreateHandlers();
  const auto seq = Mark();
  // Sent before the chain has run, so it must appear in the log but neither among the sent events
  // nor in the file.
  handler->_SendEvents("MainMenuPanelActive");
  RunChain();
  handler->_SendEvents("Level3Completed");
  handler->_SendEvents("3DView");  // not an analytics name: logged, then dropped by the backend
  EXPECT_EQ(Count(seq, "MainMenuPanelActive"), 1);
  EXPECT_EQ(Count(seq, "Level3Completed"), 1);
  EXPECT_EQ(BackendStandIn::SentEvents(), std::vector<std::string>{"Level3Completed"});
  // The single error belongs to the refused name; the early event is dropped without one.
  ASSERT_EQ(Errors(seq).size(), 1u);
  EXPECT_NE(Errors(seq)[0].find("\"3DView\""), std::string::npos);

  const auto lines = EventsFileLines(BackendStandIn::EventsFile());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["name"], "Level3Completed");
  // The level is a number of its own in the file and matches the digit in the event's name:
  // "Level3Completed" gives 3.
  EXPECT_EQ(lines[0]["level"], 3);
  EXPECT_EQ(lines[0]["session"], BackendStandIn::SessionId());
  // Numbering starts at 1 with the first event really sent. The early event and the refused one
  // use up no number.
  EXPECT_EQ(lines[0]["seq"], 1);
  EXPECT_TRUE(lines[0]["time"].is_string());
}

TEST_F(StartupChainTest, ASecondHandlerRemovesItselfAndTheFirstStays) {
  CreateHandlers();
  engine::SceneObject* second = engine::CreateObject("FirebaseHandler (2)");
  auto* other = second->AddComponent<FirebaseHandler>();
  // The duplicate is already marked destroyed when AddComponent returns, so the shared instance is
  // not replaced even for a moment.
  EXPECT_TRUE(other->isDestroyed());
  EXPECT_EQ(FirebaseHandler::instance.get(), handler);
  // One frame lets the pending removal finish before the components are counted.
  Frames(1);
  EXPECT_EQ(engine::FindObjectsOfType<FirebaseHandler>(true).size(), 1u);
}

// A name starts with a letter and goes on with letters and digits; spaces and hyphens are refused.
// The length limit is tested on both sides, 40 accepted and 41 refused, and the last row holds an
// accented letter as two UTF-8 bytes, which do not count as letters.
TEST(AnalyticsNames, FollowTheUsualRules) {
  struct Case {
    std::string name;
    bool valid;
  };
  const Case cases[] = {{"Level1Started", true},
                        {"a", true},
                        {std::string(40, 'x'), true},
                        {std::string(41, 'x'), false},
                        {"", false},
                        {"1Level", false},
                        {"_Level", false},
                        {"Level 1", false},
                        {"Level-1", false},
                        {"L\xc3\xa9vel", false}};
  for (const auto& c : cases)
    EXPECT_EQ(backend::Analytics::IsValidEventName(c.name), c.valid) << c.name;
}

}  // namespace
}  // namespace remote_testing
