/*
 * These tests cover which addresses may be opened, how an accepted one reaches an external
 * launcher, how focus notices are delivered and whether device facts are filled. In Record mode an
 * accepted address is only added to a list; in Launch mode a program is started as well. For the
 * launch test this test binary acts as its own launcher: an environment variable sends the child
 * into a static initializer that reports its arguments to a file and ends. Mode, launcher and
 * recorded list are shared by the whole process, so the fixture resets them around the tests.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "TestSupport.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"

namespace engine {
namespace {

using testing::CapturedErrorsWith;

// Its value is the path of the report. Being constexpr, the name is ready before the initializer
// below runs.
constexpr const char* kArgvDumpEnv = "HAULPARK_TEST_ARGV_DUMP";

// Child mode of this test program, used as the address launcher: writes its argument count
// and arguments (one per line) to the file named by kArgvDumpEnv, then ends. Runs before
// main(), so the test framework never starts in the child.
[[maybe_unused]] const bool kArgvDumpChild = [] {
  const char* target = std::getenv(kArgvDumpEnv);
  // The usual case: in a normal test run the variable is unset and the program goes on to main().
  if (!target) return false;
  // A static initializer is not given argc and argv, so they are read from the kernel's copy,
  // where a NUL ends each argument. Splitting at NUL keeps spaces and quotes inside an argument
  // intact.
  std::ifstream cmdline("/proc/self/cmdline", std::ios::binary);
  std::vector<std::string> args;
  for (std::string arg; std::getline(cmdline, arg, '\0');) args.push_back(arg);
  // The report is written under another name and renamed once its stream is closed, so a parent
  // that sees the target file finds it complete.
  const std::string partial = std::string(target) + ".partial";
  {
    std::ofstream out(partial, std::ios::binary);
    // The count includes the program name, but the list starts after it: a single address gives 2
    // and then one line.
    out << args.size() << "\n";
    for (size_t i = 1; i < args.size(); ++i) out << args[i] << "\n";
  }
  std::filesystem::rename(partial, target);
  // Ends at once without running static destructors or returning into start-up, so no test runs in
  // the child.
  std::_Exit(0);
}();

class ApplicationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetConsoleEnabled(false);
    Application::SetUrlMode(Application::UrlMode::Record);
    Application::ClearOpenedUrls();
  }
  void TearDown() override {
    Application::SetUrlMode(Application::UrlMode::Record);
    // SetUp does not set the launcher, so a test that replaced it relies on this line to keep the
    // next one unaffected.
    Application::SetUrlLauncher("xdg-open");
    Application::ClearOpenedUrls();
  }
};

struct UrlCase {
  std::string url;
  bool accepted;
};

TEST_F(ApplicationTest, OpenUrlAcceptsOnlyWebAndStorePageAddresses) {
  // The address with an embedded NUL passes its length, 22, explicitly; built from the bare
  // literal it would end after the slash and be a valid address. The last case uses permitted
  // characters only, so its 3020 characters are what gets it refused. The web scheme is matched in
  // either case, the market scheme in lower case only.
  const std::vector<UrlCase> cases = {
      {"http://example.com", true},
      {"https://example.com/privacy-policy.html?lang=en#top", true},
      {"HTTPS://Example.COM/", true},
      {"https://example.com:8443/path", true},
      {"https://user@example.com/", true},
      {"https://[2001:db8::1]/", true},
      {"https://example.com/a%20b", true},
      {"https://x/$(id);echo'a'",
       true},  // allowed characters: reaches the launcher as one argument
      {"market://details?id=com.haulpark.game", true},
      {"market://details?id=com.example_2.game3", true},
      {"", false},
      {"http://", false},
      {"https:///path", false},
      {"https://:80/", false},
      {"https://example.com:/", false},
      {"https://example.com:99999999/", false},
      {"https://exa_mple.com/", false},
      {"https://x; rm -rf /", false},
      {"https://x\" && touch /tmp/pwned \"", false},
      {"https://example.com/\n", false},
      {"https://example.com/\t", false},
      {std::string("https://example.com/\0x", 22), false},
      {"https://example.com/<script>", false},
      {"https://example.com/`id`", false},
      {"https://example.com/\xC3\xA4", false},
      {" https://example.com", false},
      {"-https://example.com", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://example.com/file", false},
      {"mailto:someone@example.com", false},
      {"example.com", false},
      {"market://details?id=", false},
      {"market://details?id=com", false},
      {"market://details?id=com..game", false},
      {"market://details?id=.com.game", false},
      {"market://details?id=com.game.", false},
      {"market://details?id=1com.game", false},
      {"market://details?id=com.9game", false},
      {"market://details?id=com.game&referrer=x", false},
      {"market://details?id=com.ga-me", false},
      {"market://search?q=haulpark", false},
      {"MARKET://details?id=com.game", false},
      {"https://example.com/" + std::string(3000, 'a'), false},
  };
  for (const UrlCase& c : cases) {
    SCOPED_TRACE(c.url);
    // Taken before the call, so that errors logged for earlier addresses are not counted for this
    // one.
    const std::uint64_t seq = Log::Capture().NextSeq();
    const size_t before = Application::OpenedUrls().size();
    EXPECT_EQ(Application::OpenURL(c.url), c.accepted);
    EXPECT_EQ(Application::IsOpenableUrl(c.url), c.accepted);
    const std::vector<std::string> opened = Application::OpenedUrls();
    if (c.accepted) {
      // Must be an ASSERT: back() on an empty list would be undefined, and a failure here leaves
      // the whole test.
      ASSERT_EQ(opened.size(), before + 1);
      EXPECT_EQ(opened.back(), c.url);
      EXPECT_EQ(CapturedErrorsWith(seq, ""), 0);
    } else {
      // A refusal leaves no trace in the list of opened addresses, but logs exactly one error.
      EXPECT_EQ(opened.size(), before);
      EXPECT_EQ(CapturedErrorsWith(seq, "refused"), 1);
    }
  }
}

// The launcher gets the address as one argument and no shell sees it.
TEST_F(ApplicationTest, LaunchPassesTheAddressAsOneArgumentWithoutAShell) {
  testing::ScratchFolder folder;
  const std::filesystem::path dump = folder.Path() / "argv.txt";
  const std::filesystem::path marker = folder.Path() / "pwned";
  const std::string url =
      "https://x/$(touch%20" + marker.string() + ");touch'" + marker.string() + "'&id";
  // The scratch folder's path is part of the address, so a path with a refused character would
  // show up here and not as a failed launch.
  ASSERT_TRUE(Application::IsOpenableUrl(url));

  // The child inherits the environment as it is at launch, so the variable is set before OpenURL.
  // It is removed before the assertion, which could otherwise leave it set for later tests.
  setenv(kArgvDumpEnv, dump.c_str(), 1);
  Application::SetUrlLauncher(testing::SelfExecutable());
  Application::SetUrlMode(Application::UrlMode::Launch);
  const bool opened = Application::OpenURL(url);
  unsetenv(kArgvDumpEnv);
  ASSERT_TRUE(opened);

  // The launcher runs on its own; wait for its report (bounded, not a timing check).
  for (int i = 0; i < 1000 && !std::filesystem::exists(dump); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_TRUE(std::filesystem::exists(dump));
  EXPECT_EQ(testing::ReadFile(dump), "2\n" + url + "\n");
  EXPECT_FALSE(std::filesystem::exists(marker));
  // Launch mode records the address too.
  EXPECT_EQ(Application::OpenedUrls(), std::vector<std::string>{url});
}

TEST_F(ApplicationTest, LaunchFailureIsReportedNotSwallowed) {
  Application::SetUrlLauncher("haulpark-no-such-launcher");
  Application::SetUrlMode(Application::UrlMode::Launch);
  const std::uint64_t seq = Log::Capture().NextSeq();
  // The failed start is known by the time OpenURL returns, and the error names the launcher.
  EXPECT_FALSE(Application::OpenURL("https://example.com/"));
  EXPECT_EQ(CapturedErrorsWith(seq, "haulpark-no-such-launcher"), 1);
}

TEST_F(ApplicationTest, FocusListenersHearNoticesUntilRemoved) {
  std::vector<std::string> heard;
  Application::FocusToken second = 0;
  const Application::FocusToken first = Application::AddFocusListener([&](bool paused) {
    heard.push_back(std::string("first ") + (paused ? "paused" : "resumed"));
  });
  second = Application::AddFocusListener([&](bool paused) {
    heard.push_back(std::string("second ") + (paused ? "paused" : "resumed"));
  });
  EXPECT_NE(first, 0u);
  EXPECT_NE(first, second);

  Application::NotifyFocus(true);
  EXPECT_EQ(heard, (std::vector<std::string>{"first paused", "second paused"}));

  Application::RemoveFocusListener(first);
  heard.clear();
  Application::NotifyFocus(false);
  EXPECT_EQ(heard, std::vector<std::string>{"second resumed"});

  // A listener that removes a later one during a notice: the later one is not called.
  Application::RemoveFocusListener(second);
  heard.clear();
  // Captured by reference, because the later listener's token exists only after the remover has
  // been added. By the time of the notice it holds the real token.
  Application::FocusToken victim = 0;
  const Application::FocusToken remover = Application::AddFocusListener([&](bool) {
    heard.push_back("remover");
    Application::RemoveFocusListener(victim);
  });
  victim = Application::AddFocusListener([&](bool) { heard.push_back("victim"); });
  Application::NotifyFocus(true);
  // Delivery must take account of removals made during the same notice; walking a copy of the list
  // without checking would still call the victim.
  EXPECT_EQ(heard, std::vector<std::string>{"remover"});
  Application::RemoveFocusListener(remover);
  heard.clear();
  Application::NotifyFocus(true);
  EXPECT_TRUE(heard.empty());
}

TEST_F(ApplicationTest, DeviceFactsAreFilled) {
  EXPECT_EQ(Application::Version(), HAULPARK_VERSION);
  EXPECT_FALSE(Application::DeviceModel().empty());
  EXPECT_GT(Application::SystemMemoryMB(), 0);
}

}  // namespace
}  // namespace engine
