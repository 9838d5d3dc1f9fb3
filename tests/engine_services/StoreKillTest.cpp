#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "platform/engine/Log.h"
#include "platform/engine/SqliteStore.h"

extern char** environ;

namespace engine {
namespace {

constexpr const char* kChildEnv = "HAULPARK_TEST_STORE_WRITER";
constexpr int kChildWrites = 1000000;

std::string KeyFor(int i) {
  return "key" + std::to_string(i);
}

// Child mode of this test program: started with kChildEnv set to a store path, it writes
// keys of all three types, reporting each index on stdout right after the write returned,
// until it is killed. Runs before main(), so the test framework never starts in the child.
[[maybe_unused]] const bool kStoreWriterChild = [] {
  const char* path = std::getenv(kChildEnv);
  if (!path) return false;
  prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlive the test
  Log::SetConsoleEnabled(false);
  SqliteStore store;
  if (!store.Open(path)) _exit(3);
  for (int i = 0; i < kChildWrites; ++i) {
    bool ok = false;
    switch (i % 3) {
      case 0:
        ok = store.SetInt(KeyFor(i), i);
        break;
      case 1:
        ok = store.SetFloat(KeyFor(i), static_cast<float>(i) + 0.5f);
        break;
      default:
        ok = store.SetString(KeyFor(i), "value " + std::to_string(i));
        break;
    }
    if (!ok) _exit(4);
    const std::string line = std::to_string(i) + "\n";
    if (write(1, line.data(), line.size()) != static_cast<ssize_t>(line.size())) _exit(5);
  }
  pause();
  _exit(0);
}();

// The child's reports: one index per line.
class ReportReader {
 public:
  explicit ReportReader(int fd) : fd_(fd) {}
  // Blocks until a line arrives; false at end of input.
  bool Next(int* index) {
    for (;;) {
      const size_t end = pending_.find('\n');
      if (end != std::string::npos) {
        *index = std::stoi(pending_.substr(0, end));
        pending_.erase(0, end + 1);
        return true;
      }
      char buffer[4096];
      const ssize_t n = read(fd_, buffer, sizeof buffer);
      if (n <= 0) return false;
      pending_.append(buffer, static_cast<size_t>(n));
    }
  }

 private:
  int fd_;
  std::string pending_;
};

TEST(StoreKillTest, EveryWriteThatReturnedSurvivesSigkill) {
  Log::SetConsoleEnabled(false);
  testing::ScratchFolder folder;
  const std::string path = folder.File("prefs.sqlite");

  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  env.push_back(std::string(kChildEnv) + "=" + path);
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string self = testing::SelfExecutable();
  char* argv[] = {self.data(), nullptr};
  pid_t child = 0;
  ASSERT_EQ(posix_spawn(&child, self.c_str(), &actions, nullptr, argv, envp.data()), 0);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeFds[1]);

  // Kill it in the middle of its writes, right after one has returned.
  ReportReader reports(pipeFds[0]);
  int last = -1;
  int index = -1;
  while (last < 300 && reports.Next(&index)) last = index;
  ASSERT_EQ(kill(child, SIGKILL), 0);
  while (reports.Next(&index)) last = index;  // reports already in the pipe count too
  close(pipeFds[0]);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "child ended early, status " << status;
  ASSERT_GE(last, 300);

  SqliteStore store;
  ASSERT_TRUE(store.Open(path));
  EXPECT_TRUE(store.MovedAsidePath().empty()) << "a killed writer must leave a good file";
  for (int i = 0; i <= last; ++i) {
    SCOPED_TRACE(i);
    switch (i % 3) {
      case 0:
        ASSERT_EQ(store.GetInt(KeyFor(i), -1), i);
        break;
      case 1:
        ASSERT_EQ(store.GetFloat(KeyFor(i), -1.0f), static_cast<float>(i) + 0.5f);
        break;
      default:
        ASSERT_EQ(store.GetString(KeyFor(i)), "value " + std::to_string(i));
        break;
    }
  }
}

}  // namespace
}  // namespace engine
