// The follow camera over whole levels played by the autopilot: in no frame does the view come
// from inside a drawn part of a vehicle (body, ramps, wheels, a carried car) or of a parking
// marker, no tree's canopy stands between it and the vehicle it follows, and while the truck
// hauls the car the camera is high enough to see the load.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameplayHost.h"
#include "content/GameData.h"
#include "content/world/TreeCanopies.h"
#include "gameplay/GameManager.h"
#include "platform/engine/Render.h"
#include "platform/vehicle/Autopilot.h"
#include "platform/vehicle/FollowCamera.h"

namespace content::testing {
namespace {

using engine::SceneObject;
using engine::Vec3;

constexpr float kNearClip = 0.3f;

// The drawn part of `object` (or below it) whose box, grown by the near clip, holds `point`.
const SceneObject* PartAround(const SceneObject& object, const Vec3& point) {
  if (!object.activeInHierarchy()) return nullptr;
  if (const auto* r = object.GetComponent<engine::MeshRenderer>(); r && r->enabled() && r->mesh) {
    const Vec3 p = object.transform().InverseTransformPoint(point);
    const Vec3 lo = r->mesh->boundsMin(), hi = r->mesh->boundsMax();
    const Vec3 grow = Vec3(kNearClip) / object.transform().lossyScale();
    if (glm::all(glm::greaterThan(p, lo - grow)) && glm::all(glm::lessThan(p, hi + grow)))
      return &object;
  }
  for (const SceneObject* child : object.children())
    if (const SceneObject* hit = PartAround(*child, point)) return hit;
  return nullptr;
}

// Whether the segment from a to b passes through the box.
bool Crosses(const Vec3& a, const Vec3& b, const Vec3& lo, const Vec3& hi) {
  constexpr int kSamples = 64;
  for (int i = 1; i < kSamples; ++i) {
    const Vec3 p = a + (b - a) * (static_cast<float>(i) / kSamples);
    if (glm::all(glm::greaterThan(p, lo)) && glm::all(glm::lessThan(p, hi))) return true;
  }
  return false;
}

class CameraViewTest : public GameplayHost, public ::testing::WithParamInterface<int> {};

TEST_P(CameraViewTest, TheViewIsNeverFromInsideAVehicleOrAMarker) {
  const int level = GetParam();
  LoadLevel(level);
  SceneObject* pilot = engine::CreateObject("TestAutopilot");
  engine::KeepAcrossScenes(pilot);
  pilot->AddComponent<vehicle::Autopilot>()->SetGoalProvider(
      [] { return vehicle::Autopilot::DefaultGoal(); });
  GameManager* director = GameManager::Instance.get();
  SceneObject* panel = Find("levelCompleteDialog");
  const auto canopies = content::TreeCanopies(ShippedGameData().data->world);
  int inside = 0, hauling = 0, loadSeen = 0, hidden = 0;
  std::string first;
  const int frames = static_cast<int>(300 / host_->frameStep());
  int i = 0;
  for (; i < frames && !panel->activeInHierarchy(); ++i) {
    host_->Step();
    engine::Camera* camera = engine::Camera::main();
    ASSERT_TRUE(camera);
    const Vec3 eye = camera->transform().position();
    for (SceneObject* o : {director->truck.get(), director->car.get(), director->truckParkFbx.get(),
                           director->carParkFbx.get()}) {
      const SceneObject* part = o ? PartAround(*o, eye) : nullptr;
      if (part && ++inside == 1) first = o->name() + "/" + part->name();
    }
    // The followed vehicle is in plain view (its middle, seen from the camera).
    if (camera->gameObject() == director->followCamera->gameObject())
      if (const SceneObject* followed = director->followCamera->followed()) {
        const Vec3 middle = followed->transform().TransformPoint({0, 1.2f, 0});
        for (const auto& [lo, hi] : canopies)
          if (Crosses(eye, middle, lo, hi) &&
              !glm::all(glm::lessThan(glm::abs(middle - (lo + hi) * 0.5f), (hi - lo) * 0.5f)))
            ++hidden;
      }
    // Hauling: the truck drives with the car on its deck; the camera sees over the load.
    SceneObject* car = director->car.get();
    if (car && car->parent() == director->truck.get() &&
        camera->gameObject() == director->followCamera->gameObject()) {
      ++hauling;
      const Vec3 carTop = car->transform().TransformPoint({0, 1.4f, 0});
      if (eye.y > carTop.y + 1.5f) ++loadSeen;
    }
  }
  ASSERT_LT(i, frames) << "level " << level << " not completed";
  EXPECT_EQ(inside, 0) << "frames with the camera inside, first in " << first;
  EXPECT_EQ(hidden, 0) << "frames with a tree between the camera and the vehicle";
  if (level >= 3) {
    EXPECT_GT(hauling, 0);
    EXPECT_GT(loadSeen, hauling * 9 / 10) << "the carried car is seen from above";
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, CameraViewTest, ::testing::Values(1, 3, 7, 14),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
}  // namespace content::testing
