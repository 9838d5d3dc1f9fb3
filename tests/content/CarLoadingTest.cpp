// Loading the car as a player meets it, in every level with a car: the car is driven up the
// ramp, and the loading assist only settles it once it is on the deck: in no frame does the car
// jump farther than a short settling move.
#include <gtest/gtest.h>

#include <algorithm>

#include "GameplayHost.h"
#include "content/GameData.h"
#include "gameplay/GameManager.h"
#include "platform/vehicle/Autopilot.h"

namespace content::testing {
namespace {

constexpr float kLongestSettle = 1.5f;  // m in one frame; driving moves a car some 0.1 m a frame

class CarLoadingTest : public GameplayHost {
 protected:
  void StartAutopilot() {
    engine::SceneObject* pilot = engine::CreateObject("TestAutopilot");
    engine::KeepAcrossScenes(pilot);
    pilot->AddComponent<vehicle::Autopilot>()->SetGoalProvider(
        [] { return vehicle::Autopilot::DefaultGoal(); });
  }
};

TEST_F(CarLoadingTest, TheCarIsDrivenUpTheRampAndOnlySettledOnTheDeck) {
  StartAutopilot();
  for (int level = 2; level <= kLevelCount; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    LoadLevel(level);
    GameManager* director = GameManager::Instance.get();
    ASSERT_TRUE(director && director->car && director->truck);
    engine::SceneObject* car = director->car.get();
    engine::Vec3 last = car->transform().position();
    float longest = 0;
    // Until the car rides on the truck (carried from then on).
    const int frames = static_cast<int>(240 / host_->frameStep());
    int i = 0;
    for (; i < frames && car->parent() != director->truck.get(); ++i) {
      host_->Step();
      const engine::Vec3 now = car->transform().position();
      longest = std::max(longest, glm::distance(last, now));
      last = now;
    }
    ASSERT_LT(i, frames) << "the car was not loaded";
    EXPECT_LE(longest, kLongestSettle);
  }
}

}  // namespace
}  // namespace content::testing
