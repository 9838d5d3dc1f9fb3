// Route guidance with pieces missing: no level director in the scenes. The arrow keeps the
// target it was given and still shows only while the engine runs; the route line plans nothing
// and shows nothing.
#include "LevelFixture.h"
#include "gameplay/PathDrawer.h"
#include "platform/engine/NavAgent.h"

namespace gameplay_testing {
namespace {

class GuidanceWithoutDirectorTest : public LevelFixture {};

TEST_F(GuidanceWithoutDirectorTest, TheArrowKeepsItsOwnTargetAndTheLineStaysEmpty) {
  ASSERT_FALSE(GameManager::Instance);
  SceneObject* truck = engine::CreateObject("truck");
  vehicle::BuildVehicle(truck, vehicle::TruckTuning(0));
  truck->transform().setPosition({0, 0.5f, 0});
  SceneObject* arrowObject = engine::CreateObject("arrow", truck);
  arrowObject->transform().setLocalPosition({0, 5, 0});
  arrowObject->SetActive(false);
  SceneObject* target = engine::CreateObject("target");
  target->transform().setPosition({30, 0, 30});
  auto* arrow = truck->AddComponent<ArrowFollowtoDestination>();
  arrow->arrow = arrowObject;
  arrow->lookTransformTruck = target;

  SceneObject* drawerObject = engine::CreateObject("PathDrawer");
  drawerObject->AddComponent<engine::NavAgent>();
  auto* line = drawerObject->AddComponent<engine::LineRenderer>();
  drawerObject->AddComponent<PathDrawer>()->truck = truck;

  Step(5);
  EXPECT_FALSE(arrowObject->activeSelf()) << "engine off";
  truck->GetComponent<vehicle::VehicleDrive>()->StartEngine();
  Step(2);
  ASSERT_TRUE(arrowObject->activeSelf());
  const Vec3 way =
      glm::normalize(target->transform().position() - arrowObject->transform().position());
  EXPECT_GT(glm::dot(arrowObject->transform().forward(), way), 0.999f);
  Run(4);  // past a re-plan
  EXPECT_EQ(line->positionCount(), 0);
  EXPECT_EQ(line->startWidth, PathDrawer::kLineWidth);
}

}  // namespace
}  // namespace gameplay_testing
