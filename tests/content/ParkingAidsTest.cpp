// The parking aids on the shipped level as a player meets them: the distance readout shows the
// real distance to the current marker and goes with the stages; the parking sensors beep faster
// as an obstacle closes in behind the truck, only while reversing or near the marker, with a bar
// that fills; the camera-view button cycles the follow camera, the high view and the free look.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "GameplayHost.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "gameplay/CameraViewSwitcher.h"
#include "gameplay/GameManager.h"
#include "gameplay/GoalDistance.h"
#include "gameplay/ParkingSensor.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Render.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/vehicle/VehicleControls.h"
#include "platform/vehicle/VehicleDrive.h"

namespace content::testing {
namespace {

using engine::SceneObject;
using engine::Vec3;

TEST(ParkingSensorTest, BeepsQuickenAsTheObstacleClosesIn) {
  struct Case {
    float metres;
    std::optional<float> interval;
  } const cases[] = {
      {3.5f, std::nullopt}, {3.0f, 0.9f}, {1.7f, 0.49f}, {0.4f, 0.08f}, {0.1f, 0.08f},
  };
  for (const Case& c : cases) {
    const auto interval = ParkingSensor::BeepInterval(c.metres);
    ASSERT_EQ(interval.has_value(), c.interval.has_value()) << c.metres;
    if (interval) {
      EXPECT_NEAR(*interval, *c.interval, 1e-4f) << c.metres;
    }
  }
  for (float d = 0.45f; d <= 3.0f; d += 0.05f)
    EXPECT_LT(*ParkingSensor::BeepInterval(d - 0.05f), *ParkingSensor::BeepInterval(d)) << d;
  EXPECT_FLOAT_EQ(ParkingSensor::BarFill(3), 0);
  EXPECT_FLOAT_EQ(ParkingSensor::BarFill(0.2f), 1);
}

TEST(GoalDistanceTest, WholeMetresFarAndTenthsNear) {
  EXPECT_EQ(GoalDistance::FormatDistance(142.4f), "142 m");
  EXPECT_EQ(GoalDistance::FormatDistance(10.2f), "10 m");
  EXPECT_EQ(GoalDistance::FormatDistance(9.94f), "9.9 m");
  EXPECT_EQ(GoalDistance::FormatDistance(0), "0.0 m");
}

// The readout writes its figure itself; it must read exactly as printf's rounding would, at the
// halves (ties go to even), at the switch to whole metres, far out and at the odd values.
TEST(GoalDistanceTest, TheTextIsPrintfsRoundingOfTheDistance) {
  auto printed = [](float metres) {
    char text[32];  // as the readout always had
    if (metres < 9.95f)
      std::snprintf(text, sizeof text, "%.1f m", std::max(0.0, static_cast<double>(metres)));
    else
      std::snprintf(text, sizeof text, "%.0f m", static_cast<double>(metres));
    return std::string(text);
  };
  std::vector<float> values = {0.05f, 0.25f, 0.35f, 2.5f,  9.949999f, 9.95f,    10.5f,     11.5f,
                               -0.0f, -3.0f, 1e14f, 3e15f, 1e30f,     INFINITY, -INFINITY, NAN};
  for (float v = 0; v < 40; v = std::nextafter(v + 0.0173f, 100.0f)) values.push_back(v);
  for (float half = 0.05f; half < 12; half += 0.1f)  // around each tenth's half, both sides
    for (float v = std::nextafter(half, 0.0f), i = 0; i < 3; ++i, v = std::nextafter(v, 99.0f))
      values.push_back(v);
  for (float whole = 9.5f; whole < 5000; whole += 1) values.push_back(whole);
  for (float v : values) EXPECT_EQ(GoalDistance::FormatDistance(v), printed(v)) << v;
}

class ParkingAidsTest : public GameplayHost {
 protected:
  void SetUp() override {
    LoadLevel(3);
    Seconds(0.1);
  }
  static SceneObject* Truck() { return GameManager::Instance->truck.get(); }
  static SceneObject* Marker() { return GameManager::Instance->truckParkFbx.get(); }
  static ParkingSensor& Sensor() { return *Find("ParkingAids")->GetComponent<ParkingSensor>(); }
  static float Flat(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }
  static float ShownDistance() {
    SceneObject* label = Find("distanceText");
    if (!label || !label->activeInHierarchy()) return -1;
    return std::stof(label->GetComponent<engine::Text>()->text);
  }
  int Beeps() {
    auto* audio = host_->world().GetSystem<engine::AudioSystem>();
    return audio->deviceAs<engine::NullAudioDevice>()->StartCount("parkingBeep");
  }
  // The truck stands `ahead` metres short of its marker, facing it, and a wall stands `behind`
  // metres behind its rear bumper (none for a negative value).
  void Stand(float ahead, float behind) {
    const engine::Transform& m = Marker()->transform();
    const Vec3 forward = m.forward();
    const Vec3 at = m.position() - forward * ahead + Vec3(0, 0.2f, 0);
    Truck()->transform().SetPositionAndRotation(at, m.rotation());
    auto* body = Truck()->GetComponent<engine::Rigidbody>();
    body->setVelocity(Vec3(0));
    body->setAngularVelocity(Vec3(0));
    if (behind >= 0) {
      float rear = 0;
      for (const auto& box : Truck()->GetComponent<vehicle::VehicleDrive>()->tuning().body)
        rear = std::max(rear, -box.center.z + box.size.z * 0.5f);
      SceneObject* wall = engine::CreateObject("wall");
      wall->transform().SetPositionAndRotation(
          at - forward * (rear + behind + 0.25f) + Vec3(0, 1, 0), m.rotation());
      wall->AddComponent<engine::BoxCollider>()->setSize({8, 3, 0.5f});
    }
    Seconds(0.2);
  }
};

TEST_F(ParkingAidsTest, TheReadoutShowsTheRealDistanceToTheCurrentMarker) {
  EXPECT_NEAR(ShownDistance(),
              Flat(Truck()->transform().position(), Marker()->transform().position()), 0.6f);
  Stand(25, -1);
  EXPECT_NEAR(ShownDistance(), 25, 0.6f);
  Stand(9, -1);
  EXPECT_NEAR(ShownDistance(), 9, 0.1f);
  // The truck is held on its marker: nothing is driven, nothing to show.
  Truck()->GetComponent<vehicle::VehicleDrive>()->KillEngine();
  Seconds(0.1);
  EXPECT_EQ(ShownDistance(), -1);
}

// The label is rewritten only when its figure changes: across the rounding edges, near and far,
// and back, it always reads as the distance of that frame formatted afresh.
TEST_F(ParkingAidsTest, TheReadoutTextFollowsEveryChangeOfItsFigure) {
  const auto text = [] { return Find("distanceText")->GetComponent<engine::Text>()->text; };
  for (float ahead :
       {25.0f, 25.3f, 24.6f, 10.6f, 10.4f, 9.99f, 9.9f, 9.85f, 9.0f, 9.04f, 9.0f, 12.0f, 9.5f}) {
    SCOPED_TRACE(ahead);
    Stand(ahead, -1);
    const float real = Flat(Truck()->transform().position(), Marker()->transform().position());
    EXPECT_EQ(text(), GoalDistance::FormatDistance(real));
  }
}

TEST_F(ParkingAidsTest, SensorsBeepFasterAsAWallBehindClosesInAndOnlyWhenItMatters) {
  SceneObject* bar = Find("parkingSensorBar");
  // Far from the marker and driving forward, a wall behind does not count.
  Stand(60, 1.5f);
  EXPECT_FALSE(Sensor().nearestObstacle());
  EXPECT_FALSE(bar->activeInHierarchy());

  // Reversing towards it, it does: the beep starts before the truck gets there.
  vehicle::VehicleInput reverse;
  reverse.brake = 1;
  vehicle::VehicleControls::SetOverride(reverse);
  const int quiet = Beeps();
  Seconds(1);
  vehicle::VehicleControls::ClearOverride();
  ASSERT_TRUE(Sensor().nearestObstacle());
  EXPECT_LT(*Sensor().nearestObstacle(), 1.5f);
  EXPECT_GT(Beeps(), quiet);

  // Near the marker both ends look: a wall 2.5 m behind beeps slowly, 0.6 m behind quickly.
  struct Case {
    float behind;
  } const cases[] = {{2.5f}, {0.6f}};
  int last = 0;
  for (const Case& c : cases) {
    for (SceneObject* w = Find("wall"); w; w = Find("wall")) {
      engine::Destroy(w);
      Seconds(0.02);
    }
    Stand(10, c.behind);
    ASSERT_TRUE(Sensor().nearestObstacle()) << c.behind;
    EXPECT_NEAR(*Sensor().nearestObstacle(), c.behind, 0.3f);
    EXPECT_TRUE(bar->activeInHierarchy());
    const int before = Beeps();
    Seconds(3);
    const int beeps = Beeps() - before;
    // A beep starts on the first frame after its interval: at most a frame late each time.
    const float interval = *ParkingSensor::BeepInterval(c.behind);
    EXPECT_GE(beeps, static_cast<int>(3 / (interval + 0.02f)) - 1) << c.behind;
    EXPECT_LE(beeps, static_cast<int>(3 / interval) + 1) << c.behind;
    EXPECT_GT(beeps, last) << "closer beeps faster";
    last = beeps;
    EXPECT_NEAR(*Sensor().nearestObstacle(), c.behind, 0.3f) << "the truck stood still";
    EXPECT_NEAR(bar->GetComponent<engine::Image>()->fillAmount(),
                ParkingSensor::BarFill(*Sensor().nearestObstacle()), 1e-4f);
  }
}

class SwitchedOffAidsTest : public ParkingAidsTest {
 protected:
  void SetUp() override {
    engine::Prefs::SetInt("ParkingSensors", 0);
    engine::Prefs::SetInt("DistanceReadout", 0);
    ParkingAidsTest::SetUp();
  }
};

TEST_F(SwitchedOffAidsTest, AidsSwitchedOffInTheSettingsStayAwayForTheLevel) {
  Stand(10, 0.8f);  // near the marker with a wall right behind: the aids would speak up
  Seconds(1);
  EXPECT_FALSE(Find("distanceText")->activeInHierarchy());
  EXPECT_FALSE(Sensor().nearestObstacle());
  EXPECT_FALSE(Find("parkingSensorBar")->activeInHierarchy());
}

TEST_F(ParkingAidsTest, TheCameraButtonCyclesThreeViews) {
  auto* button = Find("CameraViewBtn")->GetComponent<engine::Button>();
  const auto label = [] {
    return Find("CameraViewBtn")->FindChild("label")->GetComponent<engine::Text>()->text;
  };
  const auto mainCamera = [] {
    engine::Camera* camera = engine::Camera::main();
    return camera ? camera->gameObject()->name() : std::string("none");
  };
  EXPECT_EQ(label(), "FOLLOW");
  EXPECT_EQ(mainCamera(), "followCamera");
  button->onClick.Invoke();
  Seconds(0.1);
  EXPECT_EQ(label(), "HIGH");
  EXPECT_EQ(mainCamera(), "HighViewCamera");
  const Vec3 eye = engine::Camera::main()->transform().position();
  EXPECT_GT(eye.y - Truck()->transform().position().y, 15) << "above the truck";
  EXPECT_LT(Flat(eye, Truck()->transform().position()), 12);
  button->onClick.Invoke();
  Seconds(0.1);
  EXPECT_EQ(label(), "LOOK");
  EXPECT_EQ(mainCamera(), "FreeLookCamera");
  button->onClick.Invoke();
  Seconds(0.1);
  EXPECT_EQ(label(), "FOLLOW");
  EXPECT_EQ(mainCamera(), "followCamera");
}

}  // namespace
}  // namespace content::testing
