// Where a screenshot goes: a symbolic link at its name is replaced by the picture, never
// followed, and a name with control characters is refused.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "desktop/RenderedFixture.h"

namespace engine::testing {
namespace {

std::string Contents(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

class ScreenshotFileTest : public RenderedFixture {
 protected:
  void SetUp() override {
    RenderedFixture::SetUp();
    std::string pattern = (std::filesystem::temp_directory_path() / "hp-shots-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
  }
  void TearDown() override {
    std::filesystem::remove_all(folder);
    RenderedFixture::TearDown();
  }
  std::filesystem::path folder;
};

TEST_F(ScreenshotFileTest, ALinkAtTheNameIsReplacedNotFollowed) {
  const auto target = folder / "someone-elses.txt";
  std::ofstream(target) << "theirs";
  const auto shot = folder / "shot.png";
  std::filesystem::create_symlink(target, shot);
  Frames(1);
  ASSERT_TRUE(host->Screenshot(shot.string()));
  EXPECT_EQ(Contents(target), "theirs");
  EXPECT_FALSE(std::filesystem::is_symlink(shot));
  EXPECT_EQ(Contents(shot).substr(1, 3), "PNG");
  // Only the picture and the untouched file are left: no temporary beside them.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                          std::filesystem::directory_iterator{}),
            2);
}

TEST_F(ScreenshotFileTest, ANameWithControlCharactersIsRefused) {
  Frames(1);
  EXPECT_FALSE(host->Screenshot((folder / "a\nb.png").string()));
  EXPECT_TRUE(std::filesystem::is_empty(folder));
}

}  // namespace
}  // namespace engine::testing
