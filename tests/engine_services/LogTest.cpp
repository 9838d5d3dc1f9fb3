/*
 * The process-wide log is tested through its three outputs: standard error, a file and an
 * in-memory ring whose lines carry sequence numbers. A test usually notes the next number, logs,
 * and then reads from that number on, because the ring may still hold lines of earlier tests. The
 * fixture puts the shared settings back afterwards. The last test starts this same binary with an
 * environment variable set, which makes a static initializer log from a detached thread while the
 * process exits.
 */
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "TestSupport.h"
#include "platform/engine/Jobs.h"
#include "platform/engine/Log.h"

namespace engine {
namespace {

using testing::ReadFile;
using testing::ScratchFolder;

// Only its presence counts. It is put into the child's environment alone, so the parent never
// enters child mode.
constexpr const char* kLogAtExitChild = "HAULPARK_TEST_LOG_AT_EXIT";

// Child mode of this test program: with kLogAtExitChild set, a thread logs without pause while
// the process exits normally (static objects destroyed), as a service thread may. Runs before
// main(), so the test framework never starts in the child.
[[maybe_unused]] const bool kLogAtExit = [] {
  if (!std::getenv(kLogAtExitChild)) return false;
  prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlive the test
  Log::SetConsoleEnabled(false);
  // Detached and endless, so nothing waits for it and it can be in the middle of a log call while
  // static objects are being destroyed.
  std::thread([] {
    for (;;) Log::Info("a line from a thread that outlives main");
  }).detach();
  // Gives the thread time to be logging before the exit begins.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  // Unlike _Exit, this runs the static destructors, which is the situation under test. The parent
  // checks for the 0.
  std::exit(0);
}();

// Puts the global log back as tests expect it: on, console off, no file, default capacity.
class LogTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::SetConsoleEnabled(false); }
  void TearDown() override {
    Log::SetEnabled(true);
    Log::SetConsoleEnabled(false);
    Log::SetDebugEnabled(false);
    // Closes the file while folder_ still exists, since members are destroyed after TearDown.
    Log::CloseFile();
    // Needed after the ring test, which shrinks the capacity to 4 lines.
    Log::Capture().SetCapacity(LogCapture::kDefaultCapacity);
  }
  ScratchFolder folder_;
};

TEST_F(LogTest, SwitchedOffNothingReachesAnySink) {
  const std::string file = folder_.File("haulpark.log");
  ASSERT_TRUE(Log::OpenFile(file));
  // All three outputs are on at this point, so the silence below can come only from the main
  // switch.
  Log::SetConsoleEnabled(true);

  Log::SetEnabled(false);
  EXPECT_FALSE(Log::IsEnabled());
  const std::uint64_t seq = Log::Capture().NextSeq();
  ::testing::internal::CaptureStderr();
  Log::Info("GameEvent: doesn't have any listener.... ");
  Log::Error("silenced error");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  // The file was opened but is empty, so opening it writes no header either.
  EXPECT_EQ(ReadFile(file), "");
  EXPECT_TRUE(Log::Capture().Since(seq).lines.empty());
  // Dropped lines use up no sequence numbers, so a reader does not mistake them for lines lost
  // from the ring.
  EXPECT_EQ(Log::Capture().NextSeq(), seq);

  // Switched on again, the same calls reach all three.
  Log::SetEnabled(true);
  ::testing::internal::CaptureStderr();
  Log::Info("GameEvent: doesn't have any listener.... ");
  Log::Error("loud error");
  const std::string console = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(console.find("GameEvent: doesn't have any listener.... \n"), std::string::npos);
  EXPECT_NE(console.find("loud error"), std::string::npos);
  const std::string written = ReadFile(file);
  EXPECT_NE(written.find("[info] GameEvent: doesn't have any listener.... \n"), std::string::npos);
  EXPECT_NE(written.find("[error] loud error\n"), std::string::npos);
  EXPECT_EQ(Log::Capture().Since(seq).lines.size(), 2u);
}

TEST_F(LogTest, ConsoleSinkCanBeSwitchedOffAlone) {
  Log::SetConsoleEnabled(false);
  const std::uint64_t seq = Log::Capture().NextSeq();
  ::testing::internal::CaptureStderr();
  Log::Info("quiet");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(Log::Capture().Since(seq).lines.size(), 1u);
}

TEST_F(LogTest, FileSinkAppends) {
  const std::string file = folder_.File("haulpark.log");
  testing::WriteFile(file, "earlier run\n");
  ASSERT_TRUE(Log::OpenFile(file));
  Log::Info("First Run");
  Log::CloseFile();
  Log::Info("after close");
  const std::string written = ReadFile(file);
  // A match at position 0 means the text of the earlier run is still at the very start, neither
  // truncated nor overwritten.
  EXPECT_EQ(written.rfind("earlier run\n", 0), 0u);
  EXPECT_NE(written.find("[info] First Run\n"), std::string::npos);
  EXPECT_EQ(written.find("after close"), std::string::npos);
  // Missing parent folders are not created; the call reports failure.
  EXPECT_FALSE(Log::OpenFile(folder_.File("no/such/folder/x.log")));
}

TEST_F(LogTest, AFullFileIsRotatedOnceAndTheNewestLinesKept) {
  const std::string file = folder_.File("haulpark.log");
  testing::WriteFile(file + ".1", "oldest run\n");
  ASSERT_TRUE(Log::OpenFile(file, 400));
  // A line takes 38 or 39 bytes: 24 for the time stamp and its space, 7 for the level tag, 6 or 7
  // for the text and one line break. Forty of them come to 1550 bytes, so the 400-byte limit
  // forces several rotations, each replacing the previous ".1" file.
  for (int i = 0; i < 40; ++i) Log::Info("line " + std::to_string(i));
  Log::CloseFile();
  const std::string current = ReadFile(file);
  const std::string rotated = ReadFile(file + ".1");
  EXPECT_LT(current.size(), 400u);
  EXPECT_LT(rotated.size(), 500u);
  EXPECT_NE(current.find("line 39\n"), std::string::npos) << "the newest line is in the file";
  EXPECT_EQ(rotated.find("oldest run"), std::string::npos) << "one rotated file, not a chain";
  EXPECT_NE(rotated.find("[info] line"), std::string::npos);
  // A file already full from an earlier run is moved aside when opened.
  testing::WriteFile(file, std::string(500, 'x') + "\n");
  ASSERT_TRUE(Log::OpenFile(file, 400));
  Log::Info("fresh");
  Log::CloseFile();
  // Nothing in the new line contains an x, so a single one would have to come from the 501 bytes
  // that were there before.
  EXPECT_EQ(ReadFile(file).find('x'), std::string::npos);
}

TEST_F(LogTest, DebugLinesAreWrittenOnlyWhenSwitchedOn) {
  const std::uint64_t seq = Log::Capture().NextSeq();
  EXPECT_FALSE(Log::IsDebugEnabled()) << "off by default";
  Log::Debug("hidden detail");
  EXPECT_TRUE(Log::Capture().Since(seq).lines.empty());
  Log::SetDebugEnabled(true);
  Log::Debug("shown detail");
  const auto lines = Log::Capture().Since(seq).lines;
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].level, LogLevel::Debug);
  EXPECT_EQ(lines[0].text, "shown detail");
}

// The log file is opened only as itself: a symbolic link at its name or a name with control
// characters is refused, and what the link points at is left as it was.
TEST_F(LogTest, FileSinkRefusesALinkAtItsNameAndControlCharacters) {
  const std::string target = folder_.File("someone-elses.txt");
  testing::WriteFile(target, "theirs\n");
  const std::string link = folder_.File("haulpark.log");
  std::filesystem::create_symlink(target, link);
  EXPECT_FALSE(Log::OpenFile(link));
  // Logged after the refused open, to show that the failed call left no file output behind that
  // still writes through the link.
  Log::Info("not for them");
  EXPECT_EQ(ReadFile(target), "theirs\n");
  EXPECT_FALSE(Log::OpenFile(folder_.File("bad\nname.log")));
  EXPECT_FALSE(std::filesystem::exists(folder_.File("bad\nname.log")));
}

TEST_F(LogTest, CaptureSinceReturnsLinesFromKAndTheNextK) {
  const std::uint64_t start = Log::Capture().NextSeq();
  Log::Info("one");
  Log::Error("two");
  Log::Info("three");

  LogCapture::Batch all = Log::Capture().Since(start);
  ASSERT_EQ(all.lines.size(), 3u);
  // The number after the last line returned, which makes it the right argument for the next read.
  EXPECT_EQ(all.next, start + 3);
  const char* texts[] = {"one", "two", "three"};
  for (std::uint64_t i = 0; i < 3; ++i) {
    EXPECT_EQ(all.lines[i].seq, start + i);
    EXPECT_EQ(all.lines[i].text, texts[i]);
  }
  EXPECT_EQ(all.lines[1].level, LogLevel::Error);
  EXPECT_EQ(all.lines[2].level, LogLevel::Info);

  // Starts at the third line, so "one" and "two" are left out while the position returned is the
  // same as before.
  LogCapture::Batch tail = Log::Capture().Since(start + 2);
  ASSERT_EQ(tail.lines.size(), 1u);
  EXPECT_EQ(tail.lines[0].text, "three");
  EXPECT_EQ(tail.next, start + 3);

  LogCapture::Batch none = Log::Capture().Since(all.next);
  EXPECT_TRUE(none.lines.empty());
  // A read that finds nothing new leaves the position unchanged, so a polling reader can pass it
  // back again and again.
  EXPECT_EQ(none.next, all.next);
  EXPECT_TRUE(Log::Capture().Since(all.next + 100).lines.empty());
  // A start older than anything in the ring is accepted and yields what is still held. Only the
  // last line is checked, as earlier tests may have left others before it.
  EXPECT_EQ(Log::Capture().Since(0).lines.back().text, "three");
}

TEST_F(LogTest, CaptureRingKeepsTheLatestLines) {
  Log::Capture().SetCapacity(4);
  const std::uint64_t start = Log::Capture().NextSeq();
  for (int i = 0; i < 10; ++i) Log::Info("line " + std::to_string(i));
  LogCapture::Batch batch = Log::Capture().Since(start);
  // Ten lines numbered start to start + 9 go into four places, so start + 6 to start + 9 remain.
  // The next number still counts all ten.
  ASSERT_EQ(batch.lines.size(), 4u);
  EXPECT_EQ(batch.lines.front().seq, start + 6) << "the gap tells the reader lines were dropped";
  EXPECT_EQ(batch.lines.front().text, "line 6");
  EXPECT_EQ(batch.lines.back().text, "line 9");
  EXPECT_EQ(batch.next, start + 10);
}

// Lines written from job workers reach the sinks whole, each exactly once.
TEST_F(LogTest, LinesFromWorkerThreadsStayWhole) {
  const std::string file = folder_.File("haulpark.log");
  ASSERT_TRUE(Log::OpenFile(file));
  Jobs::SetWorkerCount(4);
  // Must not exceed the ring's default capacity, or the first lines would be pushed out before the
  // check.
  constexpr int kLines = 800;
  const std::uint64_t start = Log::Capture().NextSeq();
  // Returns only once every index has run, so no line is still on its way when the ring is read.
  Jobs::ParallelFor(kLines, [](int i) { Log::Info("worker line " + std::to_string(i) + " end"); });

  LogCapture::Batch batch = Log::Capture().Since(start);
  ASSERT_EQ(batch.lines.size(), static_cast<size_t>(kLines));
  std::set<std::string> texts;
  for (size_t i = 0; i < batch.lines.size(); ++i) {
    EXPECT_EQ(batch.lines[i].seq, start + i);
    texts.insert(batch.lines[i].text);
  }
  // 800 lines with 800 different texts means none is missing or doubled. Their order is left open,
  // since the workers decide it.
  EXPECT_EQ(texts.size(), static_cast<size_t>(kLines));

  // The file is still open in the log here, so lines have to be readable without waiting for
  // CloseFile.
  std::istringstream lines(ReadFile(file));
  // "yyyy-mm-dd hh:mm:ss.mmm [info] worker line <n> end", nothing torn or mixed in.
  int count = 0;
  for (std::string line; std::getline(lines, line); ++count) {
    // The offset is clamped because substr throws when it lies past the end, and a torn line may
    // be shorter than the 24 characters of the stamp.
    const std::string_view text = std::string_view(line).substr(std::min<size_t>(line.size(), 24));
    // The length is tested first, so the fixed positions are not read on a short line.
    EXPECT_TRUE(line.size() > 24 && line[4] == '-' && line[10] == ' ' && line[19] == '.' &&
                line[23] == ' ')
        << line;
    // A bracket after the first character would be the level tag of a second line mixed into this
    // one.
    EXPECT_TRUE(text.starts_with("[info] worker line ") && text.ends_with(" end") &&
                text.find('[', 1) == std::string_view::npos)
        << line;
  }
  EXPECT_EQ(count, kLines);
}

TEST_F(LogTest, AThreadStillLoggingWhileTheProcessExitsLeavesItWhole) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  env.push_back(std::string(kLogAtExitChild) + "=1");
  std::vector<char*> envp;
  // These pointers refer to the strings in env, so env must not change from here on: growing it
  // could move them.
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string self = testing::SelfExecutable();
  char* argv[] = {self.data(), nullptr};
  // Whether the thread is inside the log during the exit is a matter of timing, so several runs
  // give it more chances.
  for (int run = 0; run < 5; ++run) {
    SCOPED_TRACE(run);
    pid_t child = 0;
    // posix_spawn returns the error number itself, 0 meaning success.
    ASSERT_EQ(posix_spawn(&child, self.c_str(), nullptr, nullptr, argv, envp.data()), 0);
    int status = 0;
    pid_t done = 0;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // With WNOHANG, waitpid gives 0 while the child still runs. Polling up to a deadline lets a
    // deadlock at exit fail this test instead of blocking it forever.
    while ((done = waitpid(child, &status, WNOHANG)) == 0 &&
           std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (done == 0) {
      kill(child, SIGKILL);
      // Collects the killed child before FAIL leaves the test, so no zombie remains.
      waitpid(child, &status, 0);
      FAIL() << "the exiting process hung";
    }
    // A crash during the exit shows up as death by a signal, for which WIFEXITED is false.
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
  }
}

}  // namespace
}  // namespace engine
