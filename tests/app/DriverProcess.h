#pragma once
// The haulpark binary started as a child in driver mode, with a fresh data folder: commands
// go to its stdin, answers are read line by line from its stdout.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace app::testing {

using Json = nlohmann::json;

// A fresh folder under the temporary directory, removed with everything in it.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "hp-app-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Runs the binary with `args`; stderr goes to a file in the data folder (kept for messages).
class ChildProcess {
 public:
  static constexpr int kAnswerTimeoutMs = 120000;  // sanitizer builds are slow, never hang

  explicit ChildProcess(std::vector<std::string> args, const std::filesystem::path& stderrFile) {
    int in[2], out[2];
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) std::abort();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, stderrFile.c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                     0644);
    std::vector<char*> argv;
    std::string binary = HAULPARK_BINARY;
    argv.push_back(binary.data());
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, binary.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    close(out[1]);
    stdin_ = in[1];
    stdout_ = out[0];
  }
  ~ChildProcess() {
    CloseInput();
    if (pid_ > 0 && !exited_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (stdout_ >= 0) close(stdout_);
  }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool started() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }

  bool Write(const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
      const ssize_t n = write(stdin_, text.data() + done, text.size() - done);
      if (n <= 0) return false;
      done += static_cast<size_t>(n);
    }
    return true;
  }
  void CloseInput() {
    if (stdin_ >= 0) close(stdin_);
    stdin_ = -1;
  }

  // The next line of stdout, or nothing at end of output or after the time-out.
  std::optional<std::string> ReadLine(int timeoutMs = kAnswerTimeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
      if (const size_t end = pending_.find('\n'); end != std::string::npos) {
        std::string line = pending_.substr(0, end);
        pending_.erase(0, end + 1);
        return line;
      }
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                            deadline - std::chrono::steady_clock::now())
                            .count();
      if (left <= 0) return std::nullopt;
      pollfd p{stdout_, POLLIN, 0};
      if (poll(&p, 1, static_cast<int>(left)) <= 0) continue;
      char buffer[65536];
      const ssize_t n = read(stdout_, buffer, sizeof buffer);
      if (n <= 0) return std::nullopt;
      pending_.append(buffer, static_cast<size_t>(n));
    }
  }

  // Waits for the exit; the exit code, or 128 + signal.
  int Wait() {
    int status = 0;
    if (pid_ <= 0 || waitpid(pid_, &status, 0) != pid_) return -1;
    exited_ = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  void Kill() {
    if (pid_ > 0 && !exited_) kill(pid_, SIGKILL);
  }

 private:
  pid_t pid_ = -1;
  int stdin_ = -1;
  int stdout_ = -1;
  bool exited_ = false;
  std::string pending_;
};

// The driver: `haulpark --headless --drive --data-dir <fresh folder> --scene Demo`.
class DriverProcess {
 public:
  explicit DriverProcess(const std::filesystem::path& dataDir,
                         std::vector<std::string> extraArgs = {"--scene", "Demo"})
      : child_(Args(dataDir, std::move(extraArgs)), dataDir / "stderr.txt"),
        stderrFile_(dataDir / "stderr.txt") {}

  ChildProcess& child() { return child_; }

  // Sends one line and returns its answer parsed (null when none came or it is not JSON).
  Json SendLine(const std::string& line) {
    if (!child_.Write(line + "\n")) return Json();
    const std::optional<std::string> answer = child_.ReadLine();
    if (!answer) return Json();
    lastRaw_ = *answer;
    return Json::parse(*answer, nullptr, false);
  }
  Json Send(const Json& command) { return SendLine(command.dump()); }
  const std::string& lastRaw() const { return lastRaw_; }
  std::string Stderr() const {
    std::string text;
    if (FILE* f = std::fopen(stderrFile_.c_str(), "r")) {
      char buffer[4096];
      size_t n;
      while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
      std::fclose(f);
    }
    return text;
  }

 private:
  static std::vector<std::string> Args(const std::filesystem::path& dataDir,
                                       std::vector<std::string> extra) {
    std::vector<std::string> args{"--headless", "--drive", "--data-dir", dataDir.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
  }

  ChildProcess child_;
  std::filesystem::path stderrFile_;
  std::string lastRaw_;
};

// A test with one driver session on the Demo scene in a fresh data folder, and answers
// checked as they come: Ok expects success, Error a refusal (and answers its message).
class DriverSessionTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(driver.child().started()); }

  Json Ok(const std::string& line) {
    Json answer = driver.SendLine(line);
    EXPECT_EQ(answer.value("ok", false), true) << line << " -> " << driver.lastRaw() << "\n"
                                               << driver.Stderr();
    return answer;
  }
  std::string Error(const std::string& line) {
    Json answer = driver.SendLine(line);
    EXPECT_EQ(answer.value("ok", true), false) << line << " -> " << driver.lastRaw();
    return answer.value("error", std::string());
  }

  TempFolder folder;
  DriverProcess driver{folder.path()};
};

}  // namespace app::testing
