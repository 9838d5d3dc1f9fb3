// The end of a level as the player sees it: while the last marker's wait runs, the celebration
// camera shows the parked vehicle, and it keeps a view of the town behind the level-complete
// panel.
#include <gtest/gtest.h>

#include "GameplayHost.h"
#include "gameplay/FireWorks.h"
#include "gameplay/GameManager.h"
#include "platform/engine/Input.h"
#include "platform/engine/Render.h"
#include "platform/vehicle/Autopilot.h"

namespace content::testing {
namespace {

class LevelEndViewTest : public GameplayHost {};

TEST_F(LevelEndViewTest, TheCelebrationCameraShowsTheParkedTruckAndStaysBehindThePanel) {
  LoadLevel(1);
  engine::SceneObject* pilot = engine::CreateObject("TestAutopilot");
  engine::KeepAcrossScenes(pilot);
  pilot->AddComponent<vehicle::Autopilot>()->SetGoalProvider(
      [] { return vehicle::Autopilot::DefaultGoal(); });
  engine::SceneObject* celebration =
      Find("truckParkFbx")->GetComponent<FireWorks>()->cameraRot.get();
  ASSERT_TRUE(celebration);
  engine::SceneObject* panel = Find("levelCompleteDialog");
  for (int i = 0; i < 200 * 50 && !celebration->activeInHierarchy(); ++i) host_->Step();
  ASSERT_TRUE(celebration->activeInHierarchy()) << "the truck did not park";

  // The 4 s wait: the view is the celebration camera's, and the truck is in front of it.
  host_->Step();
  engine::Camera* main = engine::Camera::main();
  ASSERT_TRUE(main);
  EXPECT_EQ(main->gameObject(), celebration);
  const engine::Vec3 truck = GameManager::Instance->truck->transform().position();
  const engine::Vec3 onScreen = main->WorldToScreenPoint(truck);
  const engine::Vec2 screen = engine::Input::screenSize();
  EXPECT_GT(onScreen.z, 0);
  EXPECT_GT(onScreen.x, 0);
  EXPECT_LT(onScreen.x, screen.x);
  EXPECT_GT(onScreen.y, 0);
  EXPECT_LT(onScreen.y, screen.y);

  for (int i = 0; i < 5 * 50 && !panel->activeInHierarchy(); ++i) host_->Step();
  ASSERT_TRUE(panel->activeInHierarchy());
  host_->Step();
  ASSERT_TRUE(engine::Camera::main()) << "a 3D view stays behind the panel";
  EXPECT_EQ(engine::Camera::main()->gameObject(), celebration);
}

}  // namespace
}  // namespace content::testing
