// The store when its file cannot be written: a full disk, a file or folder without the
// permissions, another copy of the game opening the same new file at the same moment. The
// player's stored progress must never be set aside or reset for any of them.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "FullDisk.h"
#include "TestSupport.h"
#include "platform/engine/Log.h"
#include "platform/engine/SqliteStore.h"

extern char** environ;

namespace engine {
namespace {

constexpr const char* kOpenerEnv = "HAULPARK_TEST_STORE_OPENER";

// Child mode of this test program: with kOpenerEnv set to "<path> <key>", it waits until its
// standard input ends (all copies are released at once), opens the store and writes its key.
// Exits 0 when it ran on the file, 1 when it had to run in memory.
[[maybe_unused]] const bool kStoreOpenerChild = [] {
  const char* opener = std::getenv(kOpenerEnv);
  if (!opener) return false;
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  Log::SetConsoleEnabled(false);
  const std::string text = opener;
  const std::string path = text.substr(0, text.rfind(' '));
  const std::string key = text.substr(text.rfind(' ') + 1);
  char byte;
  while (read(0, &byte, 1) > 0) {
  }
  SqliteStore store;
  const bool onFile = store.Open(path) && store.SetInt(key, 1) && store.Durable();
  _exit(onFile ? 0 : 1);
}();

using testing::CapturedErrorsWith;
using testing::ReadFile;
using testing::ScratchFolder;

// Files the store left beside its own: set-aside copies must not appear for access problems.
std::vector<std::string> SetAsideFiles(const std::filesystem::path& folder) {
  std::vector<std::string> found;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().filename().string().find(".corrupt-") != std::string::npos)
      found.push_back(entry.path().filename().string());
  return found;
}

class StoreFaultTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetConsoleEnabled(false);
    SqliteStore store;
    ASSERT_TRUE(store.Open(Path()));
    ASSERT_TRUE(store.SetInt("Coins", 1000));
    ASSERT_TRUE(store.SetString("Vehicle1", "true"));
  }
  void TearDown() override { Log::SetConsoleEnabled(true); }

  std::string Path() const { return folder_.File("prefs.sqlite"); }

  std::int32_t StoredCoins() {
    SqliteStore store;
    EXPECT_TRUE(store.Open(Path()));
    EXPECT_EQ(store.GetString("Vehicle1"), "true");
    return store.GetInt("Coins", -1);
  }

  ScratchFolder folder_;
  testing::FullDisk disk_;
};

struct FullDiskCase {
  const char* name;
  bool fullAtStart;     // else the disk fills after the first write of the session
  bool spaceComesBack;  // before the session ends
  std::int32_t coinsAtNextStart;
};

class FullDiskTest : public StoreFaultTest, public ::testing::WithParamInterface<FullDiskCase> {};

TEST_P(FullDiskTest, KeepsTheStoredProgressAndWritesTheSessionWhenSpaceComesBack) {
  const FullDiskCase& c = GetParam();
  const std::uint64_t seq = Log::Capture().NextSeq();
  {
    SqliteStore store;
    if (c.fullAtStart) {
      disk_.Fill();
      EXPECT_FALSE(store.Open(Path()));
    } else {
      ASSERT_TRUE(store.Open(Path()));
      ASSERT_TRUE(store.SetInt("Coins", 1050));
      disk_.Fill();
    }
    EXPECT_TRUE(store.MovedAsidePath().empty());
    EXPECT_EQ(store.GetInt("Coins"), c.fullAtStart ? 1000 : 1050) << "stored values stay visible";

    EXPECT_TRUE(store.SetInt("Coins", 1100)) << "the session goes on";
    EXPECT_TRUE(store.SetInt("WatchedVideos", 2));
    EXPECT_FALSE(store.Durable());
    EXPECT_EQ(store.Problem(), "disk full");
    EXPECT_EQ(store.GetInt("Coins"), 1100);
    EXPECT_FALSE(store.Save()) << "a save point while the disk is still full";
    EXPECT_EQ(CapturedErrorsWith(seq, "progress cannot be saved"), 1) << "said once";
    EXPECT_EQ(CapturedErrorsWith(seq, "is not kept"), 1) << "said once";

    if (c.spaceComesBack) {
      disk_.Free();
      EXPECT_TRUE(store.Save());
      EXPECT_TRUE(store.Durable());
      EXPECT_EQ(store.Problem(), "");
      EXPECT_TRUE(store.SetInt("SfxVol", 1));
    }
  }
  disk_.Free();
  EXPECT_TRUE(SetAsideFiles(folder_.Path()).empty());
  EXPECT_EQ(StoredCoins(), c.coinsAtNextStart);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FullDiskTest,
    ::testing::Values(FullDiskCase{"FullAtStartSpaceBack", true, true, 1100},
                      FullDiskCase{"FullAtStartStillFull", true, false, 1000},
                      FullDiskCase{"FillsDuringPlaySpaceBack", false, true, 1100},
                      FullDiskCase{"FillsDuringPlayStillFull", false, false, 1050}),
    [](const auto& info) { return std::string(info.param.name); });

// The kept changes go to the file at the first write after space came back, too.
TEST_F(StoreFaultTest, AWriteAfterSpaceCameBackWritesTheKeptChanges) {
  SqliteStore store;
  ASSERT_TRUE(store.Open(Path()));
  disk_.Fill();
  ASSERT_TRUE(store.SetInt("Coins", 1200));
  disk_.Free();
  store.Close();  // closing is a save point
  EXPECT_EQ(StoredCoins(), 1200);
}

// Runs `scenario` in a child process as a user without the owner's rights (nobody, when the
// tests run as root), and returns what it wrote to its output.
std::string AsAnotherUser(void (*scenario)(int out)) {
  int fds[2];
  if (pipe(fds) != 0) return "pipe failed";
  const pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(7);
    scenario(fds[1]);
    _exit(0);
  }
  close(fds[1]);
  std::string output;
  char buffer[256];
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
    output.append(buffer, static_cast<size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) output += " [child failed]";
  return output;
}

void Say(int out, const std::string& text) {
  if (write(out, text.data(), text.size()) < 0) _exit(8);
}

std::string& ScenarioPath() {
  static std::string path;
  return path;
}

// What a session finds: the coins it reads, whether it is durable, whether it moved the file.
void ReportSession(int out) {
  Log::SetConsoleEnabled(false);
  SqliteStore store;
  const bool opened = store.Open(ScenarioPath());
  const std::int32_t coins = store.GetInt("Coins");
  const bool wrote = store.SetInt("Coins", 5);
  Say(out, "open=" + std::to_string(opened) + " coins=" + std::to_string(coins) +
               " then=" + std::to_string(store.GetInt("Coins")) +
               " durable=" + std::to_string(store.Durable()) + " wrote=" + std::to_string(wrote) +
               " moved=" + std::to_string(!store.MovedAsidePath().empty()) +
               " problem=" + std::to_string(!store.Problem().empty()));
}

struct PermissionCase {
  const char* name;
  mode_t folderMode;
  mode_t fileMode;
  const char* session;  // what the other user's session reports
};

class PermissionTest : public StoreFaultTest,
                       public ::testing::WithParamInterface<PermissionCase> {};

TEST_P(PermissionTest, TheFileStaysAsItIsAndIsReadWhenItCanBe) {
  const PermissionCase& c = GetParam();
  // The scratch folder is private to its owner; the other user must reach it.
  std::filesystem::permissions(folder_.Path(), std::filesystem::perms(0755));
  const std::string before = ReadFile(Path());
  ASSERT_EQ(chmod(Path().c_str(), c.fileMode), 0);
  ASSERT_EQ(chmod(folder_.Path().c_str(), c.folderMode), 0);
  ScenarioPath() = Path();

  EXPECT_EQ(AsAnotherUser(ReportSession), c.session);

  ASSERT_EQ(chmod(folder_.Path().c_str(), 0755), 0);
  EXPECT_TRUE(SetAsideFiles(folder_.Path()).empty());
  EXPECT_EQ(ReadFile(Path()), before) << "the file must be left as it was";
  ASSERT_EQ(chmod(Path().c_str(), 0644), 0);
  EXPECT_EQ(StoredCoins(), 1000);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PermissionTest,
    ::testing::Values(
        PermissionCase{"ReadOnlyFolder", 0555, 0444,
                       "open=0 coins=1000 then=5 durable=0 wrote=1 moved=0 problem=1"},
        PermissionCase{"UnreadableFile", 0555, 0000,
                       "open=0 coins=0 then=5 durable=0 wrote=1 moved=0 problem=1"}),
    [](const auto& info) { return std::string(info.param.name); });

// Copies of the game started at the same moment on a new data folder all start on the file.
TEST(StoreRaceTest, CopiesOpeningANewFileAtOnceAllRunOnTheFile) {
  Log::SetConsoleEnabled(false);
  constexpr int kRounds = 6;
  constexpr int kCopies = 6;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE(round);
    ScratchFolder folder;
    const std::string path = folder.File("prefs.sqlite");
    int gate[2];
    ASSERT_EQ(pipe(gate), 0);
    std::vector<pid_t> copies;
    for (int i = 0; i < kCopies; ++i) {
      posix_spawn_file_actions_t actions;
      posix_spawn_file_actions_init(&actions);
      posix_spawn_file_actions_adddup2(&actions, gate[0], 0);
      posix_spawn_file_actions_addclose(&actions, gate[1]);
      std::vector<std::string> env;
      for (char** e = environ; *e; ++e) env.emplace_back(*e);
      env.push_back(std::string(kOpenerEnv) + "=" + path + " copy" + std::to_string(i));
      std::vector<char*> envp;
      for (std::string& e : env) envp.push_back(e.data());
      envp.push_back(nullptr);
      std::string self = testing::SelfExecutable();
      char* argv[] = {self.data(), nullptr};
      pid_t child = 0;
      ASSERT_EQ(posix_spawn(&child, self.c_str(), &actions, nullptr, argv, envp.data()), 0);
      posix_spawn_file_actions_destroy(&actions);
      copies.push_back(child);
    }
    close(gate[0]);
    close(gate[1]);  // releases them all
    for (pid_t child : copies) {
      int status = 0;
      ASSERT_EQ(waitpid(child, &status, 0), child);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    }
    SqliteStore store;
    ASSERT_TRUE(store.Open(path));
    for (int i = 0; i < kCopies; ++i) EXPECT_EQ(store.GetInt("copy" + std::to_string(i)), 1);
  }
}

}  // namespace
}  // namespace engine
