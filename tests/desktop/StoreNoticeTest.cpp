// A store that cannot save says so on screen, once, for a few seconds; a store that saves
// shows nothing.
#include <stdlib.h>

#include <filesystem>

#include "desktop/RenderedFixture.h"
#include "desktop/StoreNotice.h"
#include "platform/engine/Prefs.h"

namespace engine::testing {
namespace {

bool Red(Vec3 c) {
  return c.r > 0.45f && c.g < 0.25f && c.b < 0.25f;
}

class StoreNoticeTest : public RenderedFixture {
 protected:
  void SetUp() override {
    RenderedFixture::SetUp();
    std::string pattern = (std::filesystem::temp_directory_path() / "hp-notice-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
  }
  void TearDown() override {
    Prefs::Bind(nullptr);
    store.Close();
    std::filesystem::remove_all(folder);
    RenderedFixture::TearDown();
  }
  // Share of red in the band at the top of the picture.
  float NoticeShare() {
    const Shot shot = Take("notice");
    return shot.Share(Rect{shot.width * 0.3f, 0, shot.width * 0.4f, shot.height * 0.08f}, Red);
  }

  std::filesystem::path folder;
  SqliteStore store;
};

TEST_F(StoreNoticeTest, AStoreThatCannotSaveIsShownOnceForAFewSeconds) {
  // A folder stands where the store's file belongs: the session runs in memory.
  std::filesystem::create_directories(folder / "prefs.sqlite" / "inside");
  EXPECT_FALSE(store.Open((folder / "prefs.sqlite").string()));
  Prefs::Bind(&store);
  Frames(2);
  EXPECT_GT(NoticeShare(), 0.2f) << "the notice shows";
  Frames(static_cast<int>((desktop::StoreNotice::kShowSeconds + 1) * 60));
  EXPECT_LT(NoticeShare(), 0.01f) << "and goes after a few seconds";
  Prefs::SetInt("Coins", 3);  // the same problem: not shown again
  Frames(2);
  EXPECT_LT(NoticeShare(), 0.01f);
}

TEST_F(StoreNoticeTest, AStoreThatSavesShowsNothing) {
  ASSERT_TRUE(store.Open((folder / "prefs.sqlite").string()));
  Prefs::Bind(&store);
  Frames(2);
  EXPECT_LT(NoticeShare(), 0.01f);
}

}  // namespace
}  // namespace engine::testing
