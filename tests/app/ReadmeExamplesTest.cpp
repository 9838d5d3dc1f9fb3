// Every example in the README that uses the build, run as written (this build stands in for
// build/release and a fresh folder for /tmp/hp): it must exit 0, and in driver mode every
// answer must be an ok line.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "DriverProcess.h"

namespace app::testing {
namespace {

std::vector<std::string> ProgramExamples() {
  std::ifstream in(std::string(HAULPARK_SOURCE_DIR) + "/README.md");
  std::vector<std::string> examples;
  std::string line, block;
  bool inside = false;
  while (std::getline(in, line)) {
    if (!inside && line == "```sh") {
      inside = true;
      block.clear();
    } else if (inside && line == "```") {
      inside = false;
      // Examples of the program, its tests and its install (the setup scripts are left to CI).
      if (block.find("build/release") != std::string::npos &&
          block.find("scripts/") == std::string::npos)
        examples.push_back(block);
    } else if (inside) {
      block += line + "\n";
    }
  }
  return examples;
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

TEST(ReadmeExamplesTest, EveryProgramExampleRunsAsWritten) {
  const std::vector<std::string> examples = ProgramExamples();
  ASSERT_FALSE(examples.empty()) << "no sh example of the program in the README";
  for (std::string example : examples) {
    SCOPED_TRACE(example);
    TempFolder folder;
    ReplaceAll(example, "build/release", HAULPARK_BUILD_DIR);
    ReplaceAll(example, "/tmp/hp", folder.path().string());
    const std::string script = (folder.path() / "example.sh").string();
    std::ofstream(script) << "set -eo pipefail\n" << example;
    const std::string command = "cd " + folder.path().string() + " && bash " + script + " 2>" +
                                (folder.path() / "stderr.txt").string();
    FILE* out = popen(command.c_str(), "r");
    ASSERT_NE(out, nullptr);
    std::string output;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, out)) > 0;) output.append(buffer, n);
    const int status = pclose(out);
    std::ifstream errors(folder.path() / "stderr.txt");
    std::stringstream stderrText;
    stderrText << errors.rdbuf();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output << stderrText.str();
    if (example.find("--drive") == std::string::npos) continue;
    std::istringstream lines(output);
    int answers = 0;
    for (std::string answer; std::getline(lines, answer); ++answers) {
      const Json parsed = Json::parse(answer, nullptr, false);
      EXPECT_TRUE(parsed.is_object() && parsed.value("ok", false)) << answer;
    }
    EXPECT_GT(answers, 0) << stderrText.str();
  }
}

}  // namespace
}  // namespace app::testing
