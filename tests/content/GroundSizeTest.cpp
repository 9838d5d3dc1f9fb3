// Every ground size the world file may give is one the truck drives on as it does on the
// shipped town: it rests on the surface and full throttle takes it as far.
#include <gtest/gtest.h>

#include <memory>

#include "GameplayHost.h"
#include "content/GameData.h"
#include "gameplay/GameManager.h"
#include "platform/vehicle/VehicleControls.h"

namespace content::testing {
namespace {

class GroundSizeTest : public GameplayHost, public ::testing::WithParamInterface<float> {};

TEST_P(GroundSizeTest, TheTruckRestsOnTheGroundAndDrivesAsFarAsOnTheShippedOne) {
  GameDataLoad load = ShippedGameData();
  ASSERT_TRUE(load.data) << load.error;
  auto data = std::make_shared<GameData>(*load.data);
  data->world.groundHalfSize = GetParam();
  load.data = data;
  engine::Scenes::Register("SizedGround", [load](engine::Scene&) { BuildGamePlayScene(load); });
  engine::Prefs::SetInt("Level", 1);
  ASSERT_TRUE(host_->world().LoadNow("SizedGround", engine::LoadMode::Single));
  host_->Step();

  engine::SceneObject* truck = GameManager::Instance->truck.get();
  ASSERT_TRUE(truck);
  Seconds(2);
  const engine::Vec3 start = truck->transform().position();
  EXPECT_NEAR(start.y, 0, 0.02f) << "resting on the surface";
  vehicle::VehicleControls::SetOverride(vehicle::VehicleInput{1, 0, 0, false});
  Seconds(8);
  vehicle::VehicleControls::ClearOverride();
  const engine::Vec3 end = truck->transform().position();
  EXPECT_NEAR(end.y, 0, 0.02f) << "still on it after driving";
  EXPECT_GT(glm::distance(start, end), 55) << "the wheels hold";
}

INSTANTIATE_TEST_SUITE_P(HalfSizes, GroundSizeTest, ::testing::Values(320.0f, 1000.0f, 2000.0f),
                         [](const auto& info) {
                           return "HalfSize" + std::to_string(static_cast<int>(info.param));
                         });

}  // namespace
}  // namespace content::testing
