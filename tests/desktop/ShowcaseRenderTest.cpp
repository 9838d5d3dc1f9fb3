// The showcase scene rendered offscreen and judged by its pictures, with tolerances (llvmpipe
// output varies a little between machines).
#include "content/RenderShowcase.h"
#include "desktop/RenderedFixture.h"
#include "platform/engine/Render.h"
#include "platform/engine/Time.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Dropdown.h"

namespace engine::testing {
namespace {

bool Greenish(Vec3 c) {
  return c.g > c.r + 0.12f && c.g > c.b + 0.12f;
}
bool Reddish(Vec3 c) {
  return c.r > c.g + 0.25f && c.r > c.b + 0.25f;
}
bool Dark(Vec3 c) {
  return c.r + c.g + c.b < 0.9f;
}
bool Yellowish(Vec3 c) {
  return c.r > 0.7f && c.g > 0.55f && c.b < 0.45f;
}

class ShowcaseRender : public RenderedFixture {
 protected:
  void SetUp() override {
    RenderedFixture::SetUp();
    if (HasFatalFailure()) return;
    RegisterRenderShowcase();
    ASSERT_TRUE(world->LoadNow(std::string(kRenderShowcaseScene), LoadMode::Single));
  }
};

TEST_F(ShowcaseRender, ADrivingSecondShowsSkyGroundAndTheOnScreenControls) {
  Frames(60);
  Shot shot = Take("showcase");
  ASSERT_EQ(shot.width, 1280);
  ASSERT_EQ(shot.height, 720);
  EXPECT_GT(shot.BrightnessSpread(), 0.08f) << "one flat colour";

  // Sky above: bright and blue over the middle of the top band (below the banner).
  Vec3 sky = shot.Mean(420, 90, 860, 130);
  EXPECT_GT(sky.b, sky.r + 0.1f);
  EXPECT_GT(sky.b, 0.6f);
  // Ground below: the road and grass in front of the truck are darker and not sky-blue.
  Vec3 ground = shot.Mean(500, 520, 780, 560);
  EXPECT_LT(ground.b, sky.b - 0.15f);

  // The on-screen controls: green gas pedal, red brake pedal, the dark steering wheel.
  EXPECT_GT(shot.Share(PictureRect("raceBtn"), Greenish), 0.5f);
  EXPECT_GT(shot.Share(PictureRect("brakeBtn"), Reddish), 0.4f);
  EXPECT_GT(shot.Share(PictureRect("steering"), Dark), 0.3f);
  // The immediate-mode banner (a blue button picture) at the top middle.
  Vec3 banner = shot.Mean(600, 20, 680, 40);
  EXPECT_GT(banner.b, banner.r + 0.25f);
}

TEST_F(ShowcaseRender, FinishRaisesTheLevelCompletePanelThroughARealClick) {
  Frames(10);
  SceneObject* panel = FindObject("levelCompleteDialog", true);
  ASSERT_NE(panel, nullptr);
  ASSERT_FALSE(panel->activeSelf());
  Click("FinishBtn");
  ASSERT_TRUE(panel->activeSelf());
  Frames(2);
  Shot shot = Take("level_complete");
  // The dark blue panel, its gold stars and its title.
  Rect r = PictureRect("levelCompleteDialog");
  Vec3 body = shot.Mean(static_cast<int>(r.x + 30), static_cast<int>(r.y + r.height * 0.6f),
                        static_cast<int>(r.x + 90), static_cast<int>(r.y + r.height * 0.7f));
  EXPECT_LT(body.r, 0.25f);
  EXPECT_GT(body.b, body.r);
  for (const char* star : {"levelStar0", "levelStar1", "levelStar2"})
    EXPECT_GT(shot.Share(PictureRect(star), Yellowish), 0.15f) << star;  // a star fills a fifth
  EXPECT_GT(shot.Share(PictureRect("title"), Yellowish), 0.03f) << "no title text";
  EXPECT_GT(shot.Share(PictureRect("NextBtn"), Greenish), 0.4f);
}

TEST_F(ShowcaseRender, PedalsAreHeldWhileThePointerIsDownAndClickOnRelease) {
  Frames(2);
  auto* gas = FindObject("raceBtn")->GetComponent<Button>();
  int clicks = 0;
  gas->onClick.Add([&] { ++clicks; });
  Rect r = PictureRect("raceBtn");
  Vec2 centre(r.x + r.width / 2, r.y + r.height / 2);
  PushMouse(SDL_MOUSEBUTTONDOWN, centre);
  Frames(3);
  EXPECT_TRUE(gas->isHeld());
  EXPECT_EQ(clicks, 0);
  PushMouse(SDL_MOUSEBUTTONUP, centre);
  Frames(1);
  EXPECT_FALSE(gas->isHeld());
  EXPECT_EQ(clicks, 1);
  // Let go away from the pedal: released, but no click.
  PushMouse(SDL_MOUSEBUTTONDOWN, centre);
  Frames(1);
  PushMouse(SDL_MOUSEBUTTONUP, {640, 300});
  Frames(1);
  EXPECT_FALSE(gas->isHeld());
  EXPECT_EQ(clicks, 1);
}

TEST_F(ShowcaseRender, EscapeWorksThePauseButtonBothWays) {
  Frames(2);
  SceneObject* pause = FindObject("pauseDialog", true);
  PushKey(SDL_SCANCODE_ESCAPE, true);
  Frames(1);
  PushKey(SDL_SCANCODE_ESCAPE, false);
  Frames(1);
  EXPECT_TRUE(pause->activeSelf());
  EXPECT_EQ(Time::timeScale(), 0);
  PushKey(SDL_SCANCODE_ESCAPE, true);
  Frames(1);
  EXPECT_FALSE(pause->activeSelf());
  EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(ShowcaseRender, TheSkyDropdownOpensAListAndSwapsTheSkyAtRunTime) {
  Frames(2);
  Vec3 before = Take("sky_before").Mean(420, 90, 860, 130);
  auto* dropdown = FindObject("skyDropdown")->GetComponent<Dropdown>();
  Click("skyDropdown");
  // The list lies under the caption; click its third entry ("Overcast").
  Rect caption = PictureRect("skyDropdown");
  Vec2 third(caption.x + caption.width / 2, caption.y + caption.height * 2.5f + caption.height);
  PushMouse(SDL_MOUSEBUTTONDOWN, third);
  Frames(1);
  PushMouse(SDL_MOUSEBUTTONUP, third);
  Frames(1);
  EXPECT_EQ(dropdown->value(), 2);
  ASSERT_TRUE(RenderSettings::skybox());
  EXPECT_EQ(RenderSettings::skybox()->name, "Overcast");
  Vec3 after = Take("sky_after").Mean(420, 90, 860, 130);
  EXPECT_LT(after.b - after.r, before.b - before.r - 0.1f) << "the sky did not turn grey";
}

}  // namespace
}  // namespace engine::testing
