// The playing screen's layout: on the usual screen shapes and for both driving sides, every
// control lies on screen and none covers another.
#include "GameUiFixture.h"

namespace gameplay_ui_testing {
namespace {

class LayoutTest : public GameUiFixture {};

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST_F(LayoutTest, ControlsStayOnScreenAndApart) {
  const engine::Vec2 screens[] = {{1920, 1080}, {2400, 1080}, {1280, 720}, {1600, 1200}};
  const char* elements[] = {"raceBtn",  "brakeBtn", "leftBtn",   "rightBtn",
                            "PauseBtn", "writer",   "coinsText", "coinIcon"};
  for (const char* side : {"right", "left"}) {
    StoredKeys::DriveSide.Set(side);
    LoadUi();
    for (const engine::Vec2& screen : screens) {
      SCOPED_TRACE(std::string(side) + " " + std::to_string(int(screen.x)) + "x" +
                   std::to_string(int(screen.y)));
      std::vector<engine::Rect> rects;
      for (const char* name : elements) {
        const engine::Rect r = engine::ScreenRectOf(*Find(name), screen);
        EXPECT_GE(r.x, 0) << name;
        EXPECT_GE(r.y, 0) << name;
        EXPECT_LE(r.x + r.width, screen.x) << name;
        EXPECT_LE(r.y + r.height, screen.y) << name;
        rects.push_back(r);
      }
      for (size_t i = 0; i < rects.size(); ++i)
        for (size_t j = i + 1; j < rects.size(); ++j)
          EXPECT_FALSE(Overlap(rects[i], rects[j])) << elements[i] << " / " << elements[j];
    }
  }
}

}  // namespace
}  // namespace gameplay_ui_testing
