// haulpark: the game in a window, a bounded headless run, or the test driver (see --help).
#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/FunnelReport.h"
#include "app/GameContent.h"
#include "app/Program.h"
#include "platform/engine/Application.h"
#include "platform/engine/DataFolder.h"

// The first option that applies wins, in the order version, help, report; without one of them the
// program itself runs. Bad arguments end with exit code 2 and a message on stderr.
int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  app::CommandLine options;
  std::string error;
  if (!app::CommandLine::Parse(args, options, error)) {
    std::fprintf(stderr, "haulpark: %s\n", error.c_str());
    return 2;
  }
  if (options.version) {
    std::printf("haulpark %s\n", engine::Application::Version().c_str());
    return 0;
  }
  if (options.help) {
    std::fputs(app::CommandLine::Usage(app::RegisteredSceneNames()).c_str(), stdout);
    return 0;
  }
  if (options.report) {
    // A report folder given by name is used as it is; otherwise the report reads the data folder
    // resolved from dataDir.
    const auto folder = options.reportDir.empty() ? engine::DataFolder::Resolve(options.dataDir)
                                                  : std::filesystem::path(options.reportDir);
    return app::RunFunnelReport(folder, stdout, stderr);
  }
  // The options are moved, so nothing may read them after this.
  return app::Program(std::move(options)).Run();
}
