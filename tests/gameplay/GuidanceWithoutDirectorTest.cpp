// Route guidance with pieces missing: no level director in the scenes. The arrow keeps the
// target it was given and still shows only while the engine runs; the route line plans nothing
// and shows nothing.
#include "LevelFixture.h"
#include "gameplay/PathDrawer.h"
#include "platform/engine/NavAgent.h"
#include "platform/engine/Render.h"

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

// The arrow is only for the eye: while nothing draws, its turn waits until something reads it,
// and then faces the target as a drawn arrow does at once.
TEST_F(GuidanceWithoutDirectorTest, TheArrowTurnsWhenReadWhileNothingDraws) {
  SceneObject* truck = engine::CreateObject("truck");
  vehicle::BuildVehicle(truck, vehicle::TruckTuning(0));
  truck->transform().setPosition({0, 0.5f, 0});
  SceneObject* arrowObject = engine::CreateObject("arrow", truck);
  arrowObject->transform().setLocalPosition({0, 5, 0});
  SceneObject* target = engine::CreateObject("target");
  auto* arrow = truck->AddComponent<ArrowFollowtoDestination>();
  arrow->arrow = arrowObject;
  arrow->lookTransformTruck = target;
  truck->GetComponent<vehicle::VehicleDrive>()->StartEngine();
  const auto facesTarget = [&] {
    const Vec3 way =
        glm::normalize(target->transform().position() - arrowObject->transform().position());
    return glm::dot(arrowObject->transform().forward(), way) > 0.999f;
  };
  for (const bool drawn : {false, true}) {
    SCOPED_TRACE(drawn ? "drawn" : "not drawn");
    engine::Presentation::SetDrawn(drawn);
    target->transform().setPosition(drawn ? Vec3(-20, 0, 40) : Vec3(30, 0, 30));
    Step(1);
    EXPECT_EQ(arrowObject->transform().deferredPose() != nullptr, !drawn);
    EXPECT_TRUE(facesTarget());
  }
  engine::Presentation::SetDrawn(false);
}

}  // namespace
}  // namespace gameplay_testing
