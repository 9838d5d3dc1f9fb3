// The game itself rendered offscreen: level 1 after a second of driving, and the level-complete
// panel once the autopilot has parked the truck. Judged by the pictures with tolerances.
#include "content/GameplayHost.h"
#include "desktop/RenderedFixture.h"
#include "platform/engine/ui/Image.h"
#include "platform/vehicle/Autopilot.h"

namespace content::testing {
namespace {

using engine::Rect;
using engine::Vec2;
using engine::Vec3;
using engine::testing::Shot;

class GameplayRender : public GameplayHost {
 protected:
  void SetUp() override {
    desk_ = engine::testing::OpenOffscreen();
    ASSERT_TRUE(desk_) << "the offscreen video driver with GL 3.3 is needed";
    LoadLevel(1);
    engine::SceneObject* o = engine::CreateObject("TestAutopilot");
    engine::KeepAcrossScenes(o);
    o->AddComponent<vehicle::Autopilot>()->SetGoalProvider(
        [] { return vehicle::Autopilot::DefaultGoal(); });
  }
  void TearDown() override { desk_.reset(); }

  // Frames with drawing, as the window runs them.
  void DrawnSeconds(double s) {
    const int n = static_cast<int>(s / host_->frameStep() + 0.5);
    for (int i = 0; i < n; ++i) {
      ASSERT_TRUE(desk_->PumpEvents());
      host_->Step();
      desk_->RenderFrame(host_->world());
    }
  }
  Vec2 screen() const { return Vec2(desk_->width(), desk_->height()); }
  Rect PictureRect(const std::string& name) const {
    return engine::testing::PictureRectOf(name, screen());
  }
  bool LevelComplete() const {
    engine::SceneObject* panel = engine::FindObject("levelCompleteDialog", true);
    return panel && panel->activeInHierarchy();
  }
  // Share of the element's pixels within 0.12 of its own image colour (drawn over the scene).
  float ShowsItsColour(const Shot& shot, const std::string& name) const {
    engine::SceneObject* o = engine::FindObject(name, true);
    auto* image = o ? o->GetComponent<engine::Image>() : nullptr;
    if (!image) return 0;
    return ShowsColour(shot, name, Vec3(image->color));
  }
  // Share of the element's pixels within `tolerance` of a colour (a picture's main colour).
  float ShowsColour(const Shot& shot, const std::string& name, Vec3 want,
                    float tolerance = 0.12f) const {
    return shot.Share(PictureRect(name),
                      [&](Vec3 c) { return glm::length(c - want) < tolerance * std::sqrt(3.0f); });
  }

  std::unique_ptr<engine::desktop::DesktopHost> desk_;
};

TEST_F(GameplayRender, LevelOneAfterASecondOfDrivingShowsSkyGroundAndTheControls) {
  DrawnSeconds(1.0);
  Shot shot = engine::testing::TakeShot(*desk_, "level1");
  ASSERT_EQ(shot.width, 1280);
  ASSERT_EQ(shot.height, 720);
  EXPECT_GT(shot.BrightnessSpread(), 0.06f) << "one flat colour";
  // Sky above, ground below: blue sky fills much of the top quarter and none of the bottom one
  // (interface panels cover parts of both).
  auto skyLike = [](Vec3 c) { return c.b > c.r + 0.1f && c.b > 0.6f; };
  EXPECT_GT(shot.Share(Rect{0, 0, 1280, 180}, skyLike), 0.2f) << "no sky above";
  EXPECT_LT(shot.Share(Rect{0, 540, 1280, 180}, skyLike), 0.02f) << "sky below";
  // The green accelerator and red brake pedals, the arrow buttons' plates.
  EXPECT_GT(ShowsColour(shot, "raceBtn", {0.3f, 0.75f, 0.35f}, 0.2f), 0.3f);
  EXPECT_GT(ShowsColour(shot, "brakeBtn", {0.9f, 0.3f, 0.25f}, 0.2f), 0.3f);
  for (const char* control : {"leftBtn", "rightBtn"})
    EXPECT_GT(ShowsItsColour(shot, control), 0.2f) << control;
}

TEST_F(GameplayRender, TheLevelCompletePanelShowsOnceTheTruckIsParked) {
  // The autopilot parks the truck; frames are drawn only at the end.
  for (int i = 0; i < 60 * 50 && !LevelComplete(); ++i) host_->Step();
  ASSERT_TRUE(LevelComplete()) << "level 1 was not completed within 60 s";
  // The panel counts the coins up, then shows its stars and buttons.
  for (int i = 0; i < 50 * 20 && !engine::FindObject("NextBtn", true)->activeInHierarchy(); ++i)
    host_->Step();
  DrawnSeconds(1.0);
  Shot shot = engine::testing::TakeShot(*desk_, "level1_complete");
  ASSERT_EQ(shot.width, 1280);
  const Rect panel = PictureRect("levelCompleteDialog");
  ASSERT_GT(panel.width, 300);
  EXPECT_GT(ShowsItsColour(shot, "levelCompleteDialog"), 0.3f);
  for (const char* star : {"levelStar0", "levelStar1", "levelStar2"})
    EXPECT_GT(ShowsColour(shot, star, {1.0f, 0.8f, 0.15f}, 0.15f), 0.05f) << star;
  EXPECT_GT(ShowsItsColour(shot, "NextBtn"), 0.2f);
}

}  // namespace
}  // namespace content::testing
