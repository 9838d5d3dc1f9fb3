// The backend stand-in on its own: remote values over HTTP from a local server, the source
// file's change notices, and crash reports written by a crashing process.
#include <httplib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "RemoteFixture.h"
#include "services/backend/Workers.h"

namespace remote_testing {
namespace {

using services::BackendStandIn;

// A local HTTP (or HTTPS) server on a free port of 127.0.0.1, for the length of a test.
template <class Server = httplib::Server>
class LocalServer {
 public:
  template <class... Args>
  explicit LocalServer(Args&&... args) : server_(std::forward<Args>(args)...) {
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::yield();
  }
  ~LocalServer() {
    server_.stop();
    thread_.join();
  }
  Server& server() { return server_; }
  std::string Url(const std::string& path, const char* scheme = "http") const {
    return std::string(scheme) + "://127.0.0.1:" + std::to_string(port_) + path;
  }

 private:
  Server server_;
  int port_ = 0;
  std::thread thread_;
};

class BackendStandInTest : public RemoteFixture {
 protected:
  // One fetch and activation from `source`; the status it ended with.
  backend::FetchStatus FetchFrom(const std::string& source,
                                 std::chrono::milliseconds timeout = std::chrono::seconds(5),
                                 std::size_t maxBytes = 1 << 20) {
    auto settings = BackendStandIn::Settings();
    settings.remoteSource = source;
    settings.fetchTimeout = timeout;
    settings.maxFetchBytes = maxBytes;
    BackendStandIn::Configure(settings);
    auto& config = backend::RemoteConfig::DefaultInstance();
    backend::Task fetch = config.FetchAsync(std::chrono::milliseconds(0));
    BackendStandIn::WaitIdle();
    EXPECT_TRUE(fetch.IsCompleted());
    config.ActivateAsync();
    BackendStandIn::WaitIdle();
    return config.Info().LastFetchStatus;
  }
  static std::string Value(const char* key) {
    return backend::RemoteConfig::DefaultInstance().GetValue(key).StringValue;
  }
};

TEST_F(BackendStandInTest, FetchesValuesOverHttpAndRefusesBadAnswers) {
  LocalServer<> local;
  local.server().Get("/remote.json", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(R"({"Banner": "Yes", "VersionUpdate": 1.5, "Note": null})", "application/json");
  });
  local.server().Get("/big.json", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("{\"Banner\": \"" + std::string(4096, 'x') + "\"}", "application/json");
  });
  local.server().Get("/slow.json", [](const httplib::Request&, httplib::Response& res) {
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    res.set_content("{}", "application/json");
  });
  local.server().Get("/list.json", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("[1, 2]", "application/json");
  });

  ASSERT_EQ(FetchFrom(local.Url("/remote.json")), backend::FetchStatus::Success);
  EXPECT_EQ(Value("Banner"), "Yes");
  EXPECT_EQ(Value("VersionUpdate"), "1.5");
  EXPECT_EQ(Value("Note"), "");
  EXPECT_EQ(Value("Missing"), "");

  struct Case {
    const char* what;
    std::string url;
    std::chrono::milliseconds timeout;
    std::size_t maxBytes;
  };
  const Case failures[] = {
      {"not found", local.Url("/none.json"), std::chrono::seconds(5), 1 << 20},
      {"over the size cap", local.Url("/big.json"), std::chrono::seconds(5), 1024},
      {"past the time-out", local.Url("/slow.json"), std::chrono::milliseconds(150), 1 << 20},
      {"not an object", local.Url("/list.json"), std::chrono::seconds(5), 1 << 20},
      {"TLS to a plain server", "https://127.0.0.1:1/remote.json", std::chrono::seconds(5), 1024},
  };
  for (const auto& c : failures) {
    EXPECT_EQ(FetchFrom(c.url, c.timeout, c.maxBytes), backend::FetchStatus::Failure) << c.what;
    EXPECT_EQ(Value("Banner"), "Yes") << c.what << ": the values in force stay";
  }
}

TEST_F(BackendStandInTest, AServerWhoseCertificateDoesNotVerifyIsRefused) {
  // A self-signed certificate made on the spot: TLS works, but no trusted authority signed it.
  const auto key = folder.Path() / "key.pem", cert = folder.Path() / "cert.pem";
  const std::string make =
      "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1"
      " -keyout " +
      key.string() + " -out " + cert.string() + " 2>/dev/null";
  if (std::system(make.c_str()) != 0) GTEST_SKIP() << "openssl cannot make a certificate here";
  LocalServer<httplib::SSLServer> local(cert.c_str(), key.c_str());
  ASSERT_TRUE(local.server().is_valid());
  local.server().Get("/remote.json", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(R"({"Banner": "1"})", "application/json");
  });
  const auto seq = Mark();
  EXPECT_EQ(FetchFrom(local.Url("/remote.json", "https")), backend::FetchStatus::Failure);
  EXPECT_EQ(Value("Banner"), "");
  const auto lines = Infos(seq);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("certificate"), std::string::npos) << lines[0];
}

TEST_F(BackendStandInTest, TheSourceFilesChangesReachTheListenersAsNotices) {
  WriteTemplate({{"Banner", "1"}, {"Rewarded", "1"}});
  std::mutex mutex;
  std::condition_variable noticed;
  std::vector<std::pair<std::vector<std::string>, backend::RemoteConfigError>> notices;
  const auto id = backend::RemoteConfig::DefaultInstance().AddOnConfigUpdateListener(
      [&](const backend::ConfigUpdate& update, backend::RemoteConfigError error) {
        std::lock_guard lock(mutex);
        notices.emplace_back(update.UpdatedKeys, error);
        noticed.notify_all();
      });
  // The watcher's thread answers in wall time; the bound is generous, for a loaded machine.
  const auto wait = [&](std::size_t count) {
    std::unique_lock lock(mutex);
    return noticed.wait_for(lock, std::chrono::seconds(30),
                            [&] { return notices.size() >= count; });
  };
  WriteTemplate({{"Banner", "0"}, {"OpenApp", "1"}});
  ASSERT_TRUE(wait(1));
  WriteSource("{ not json");
  ASSERT_TRUE(wait(2));
  backend::RemoteConfig::DefaultInstance().RemoveOnConfigUpdateListener(id);
  std::lock_guard lock(mutex);
  EXPECT_EQ(notices[0].first, (std::vector<std::string>{"Banner", "OpenApp", "Rewarded"}));
  EXPECT_EQ(notices[0].second, backend::RemoteConfigError::None);
  EXPECT_EQ(notices[1].second, backend::RemoteConfigError::ConfigUpdateMessageInvalid);
}

TEST(BackendSource, AnAddressIsShownWithoutItsUserNameAndPassword) {
  struct Case {
    const char* source;
    const char* shown;
  };
  const Case cases[] = {
      {"https://ops:s3cret@config.example/remote.json", "https://***@config.example/remote.json"},
      {"http://token@10.0.0.2:8080/r?key=1", "http://***@10.0.0.2:8080/r?key=1"},
      {"https://config.example/a@b.json", "https://config.example/a@b.json"},
      {"/home/me/remote@2.json", "/home/me/remote@2.json"},
  };
  for (const auto& c : cases) EXPECT_EQ(BackendStandIn::DisplayedSource(c.source), c.shown);
}

TEST_F(BackendStandInTest, ALongSessionOfFetchesKeepsNoFinishedThreads) {
  WriteTemplate({{"Banner", "1"}});
  auto& config = backend::RemoteConfig::DefaultInstance();
  for (int i = 0; i < 200; ++i) config.FetchAsync(std::chrono::milliseconds(0));
  // Each new answer joins the threads that are done by then. The threads finish in wall time:
  // the bound is generous, for a loaded machine.
  std::size_t held = 0;
  for (int i = 0; i < 3000; ++i) {
    config.ActivateAsync();
    held = services::detail::BackendWorkers().Held();
    if (held <= 2) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_LE(held, 2u);
}

TEST_F(BackendStandInTest, ReplacedValuesMustBeAnObject) {
  EXPECT_THROW(BackendStandIn::ReplaceRemoteValues(Json::array({1})), std::invalid_argument);
}

// Runs `crash` in a child process with crash reporting on; answers its wait status.
int CrashInChild(const std::filesystem::path& dataFolder, void (*crash)()) {
  const pid_t child = fork();
  if (child == 0) {
    services::BackendStart start;
    start.dataFolder = dataFolder;
    BackendStandIn::Start(start);
    backend::Crashlytics::SetReportUncaughtExceptionsAsFatal(true);
    // On a thread of its own, so that no test harness catches what it throws.
    std::thread(crash).join();
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return status;
}

std::string OnlyReport(const std::filesystem::path& folder) {
  std::string text;
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.is_regular_file()) {
      std::ifstream in(entry.path());
      text.assign(std::istreambuf_iterator<char>(in), {});
      ++count;
    }
  return count == 1 ? text : "<" + std::to_string(count) + " reports>";
}

TEST_F(BackendStandInTest, AFatalSignalOrAnUncaughtExceptionLeavesAReportTheNextLaunchLogs) {
  struct Case {
    const char* what;
    void (*crash)();
    int signal;
    const char* cause;
  };
  const Case cases[] = {
      {"fatal signal", [] { std::raise(SIGSEGV); }, SIGSEGV, "fatal signal: SIGSEGV"},
      {"uncaught exception", [] { throw std::runtime_error("brake line cut"); }, SIGABRT,
       "uncaught exception: std::exception: brake line cut"},
  };
  for (const auto& c : cases) {
    engine::testing::ScratchFolder data;
    const int status = CrashInChild(data.Path(), c.crash);
    ASSERT_TRUE(WIFSIGNALED(status)) << c.what;
    EXPECT_EQ(WTERMSIG(status), c.signal) << c.what << ": the process still ends as it would";
    const auto crashes = data.Path() / BackendStandIn::kCrashFolderName;
    const std::string report = OnlyReport(crashes);
    EXPECT_NE(report.find(c.cause), std::string::npos) << c.what << ":\n" << report;
    EXPECT_NE(report.find("backtrace:"), std::string::npos) << c.what;

    const auto seq = Mark();
    services::BackendStart next;
    next.dataFolder = data.Path();
    BackendStandIn::Start(next);
    const auto errors = Errors(seq);
    ASSERT_EQ(errors.size(), 1u) << c.what;
    EXPECT_NE(errors[0].find(c.cause), std::string::npos) << errors[0];
    BackendStandIn::Start(next);
    EXPECT_EQ(Errors(seq).size(), 1u) << c.what << ": each report is logged once";
  }
}

}  // namespace
}  // namespace remote_testing
