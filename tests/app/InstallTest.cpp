// The program as a packager ships it: installed under a prefix (cmake --install) or unpacked
// from its Debian package into a scratch root, it runs from any folder on the data installed
// beside it, and a fresh install logs no error line. The package names what it needs.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "DriverProcess.h"

namespace app::testing {
namespace {

namespace fs = std::filesystem;

struct Shell {
  int status = -1;
  std::string output;  // stdout and stderr
};

Shell RunShell(const std::string& command) {
  Shell result;
  FILE* out = popen((command + " 2>&1").c_str(), "r");
  if (!out) return result;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, out)) > 0;)
    result.output.append(buffer, n);
  const int status = pclose(out);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

std::string Quoted(const fs::path& path) {
  std::string quoted = "'";  // appended, not a literal plus a string: GCC 12 warns wrongly
  quoted += path.string();
  quoted += '\'';
  return quoted;
}

// Runs the installed program headless from a fresh folder of its own, with a fresh data folder
// and no hint of the build tree, and checks the level scene was built from the installed data.
void ExpectRunsFromAnywhere(const fs::path& program, const fs::path& scratch) {
  ASSERT_TRUE(fs::exists(program)) << program;
  fs::create_directories(scratch / "elsewhere");
  const Shell run =
      RunShell("cd " + Quoted(scratch / "elsewhere") + " && env -u HAULPARK_GAME_DATA " +
               Quoted(program) + " --headless --frames 60 --data-dir " + Quoted(scratch / "user"));
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("done: frame 60/60"), std::string::npos) << run.output;
  EXPECT_TRUE(fs::exists(scratch / "user" / "prefs.sqlite"));
}

TEST(InstallTest, TheInstalledProgramRunsFromAnyFolderOnItsInstalledData) {
  TempFolder scratch;
  const fs::path prefix = scratch.path() / "prefix";
  const Shell install =
      RunShell("cmake --install " + Quoted(HAULPARK_BUILD_DIR) + " --prefix " + Quoted(prefix));
  ASSERT_EQ(install.status, 0) << install.output;
  for (const char* file :
       {"bin/haulpark", "share/haulpark/data/levels.json", "share/haulpark/data/world.json",
        "share/applications/haulpark.desktop", "share/icons/hicolor/scalable/apps/haulpark.svg"})
    EXPECT_TRUE(fs::exists(prefix / file)) << file;
  std::ifstream entry(prefix / "share/applications/haulpark.desktop");
  std::stringstream text;
  text << entry.rdbuf();
  EXPECT_NE(text.str().find("Exec=haulpark"), std::string::npos) << text.str();
  ExpectRunsFromAnywhere(prefix / "bin" / "haulpark", scratch.path());
}

TEST(InstallTest, TheDebianPackageNamesItsDependenciesAndRunsUnpacked) {
  // Packages are made from release builds; stripping a sanitizer build only costs CI time.
  if (HAULPARK_SANITIZED) GTEST_SKIP() << "a sanitizer build is not packaged";
  TempFolder scratch;
  const Shell pack = RunShell("cd " + Quoted(scratch.path()) + " && cpack --config " +
                              Quoted(fs::path(HAULPARK_BUILD_DIR) / "CPackConfig.cmake") +
                              " -G DEB -B " + Quoted(scratch.path() / "out"));
  ASSERT_EQ(pack.status, 0) << pack.output;
  fs::path deb;
  for (const auto& file : fs::directory_iterator(scratch.path() / "out"))
    if (file.path().extension() == ".deb") deb = file.path();
  ASSERT_FALSE(deb.empty()) << pack.output;

  const Shell depends = RunShell("dpkg-deb -f " + Quoted(deb) + " Depends");
  ASSERT_EQ(depends.status, 0) << depends.output;
  std::vector<std::string> needed = {"libbullet",      "librecast",         "libsqlite3-0",
                                     "libfontconfig1", "fonts-dejavu-core", "libgl1-mesa-dri",
                                     "libcurl4"};  // loaded when an address is fetched
  if (HAULPARK_WITH_DESKTOP) needed.push_back("libsdl2-2.0-0");  // the window and sound
  for (const std::string& package : needed)
    EXPECT_NE(depends.output.find(package), std::string::npos) << package << ": " << depends.output;
  const Shell files = RunShell("dpkg-deb -c " + Quoted(deb));
  for (const char* file : {"./usr/bin/haulpark", "./usr/share/haulpark/data/levels.json",
                           "./usr/share/applications/haulpark.desktop"})
    EXPECT_NE(files.output.find(file), std::string::npos) << file;

  // Unpacked into a scratch root, as dpkg would place it, without installing anything.
  const fs::path root = scratch.path() / "root";
  const Shell unpack = RunShell("dpkg -x " + Quoted(deb) + " " + Quoted(root));
  ASSERT_EQ(unpack.status, 0) << unpack.output;
  ExpectRunsFromAnywhere(root / "usr" / "bin" / "haulpark", scratch.path());
}

}  // namespace
}  // namespace app::testing
