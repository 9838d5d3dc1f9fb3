// The stage chain of each level kind, driven by the contacts that physics delivers when a
// vehicle reaches a marker: who drives, which markers are live, the route group, the camera and
// the waits (in game time, frozen while paused) between a contact and the next stage.
#include "LevelFixture.h"

namespace gameplay_testing {
namespace {

class LevelStagesTest : public LevelFixture {
 protected:
  // Runs through the wait of a stage: nothing moves on just before its end, the next stage is
  // there just after it.
  template <class Pred>
  void ThroughWait(double seconds, Pred nextStageReached) {
    Run(seconds - 0.1);
    EXPECT_FALSE(nextStageReached()) << "the stage moved on before its " << seconds << " s";
    Run(0.15);
    EXPECT_TRUE(nextStageReached()) << "the stage did not move on after " << seconds << " s";
  }
  void ExpectCamera(SceneObject* target, float distance, float height) {
    EXPECT_EQ(Camera().target(), target);
    EXPECT_FLOAT_EQ(Camera().distance(), distance);
    EXPECT_FLOAT_EQ(Camera().height(), height);
  }
  void ExpectFinished() {
    EXPECT_TRUE(Active(GameUIController::Instance->levelCompleteDialog.get()));
    EXPECT_FALSE(Active(Truck()));
    EXPECT_FALSE(Car() && Active(Car()));
    EXPECT_FALSE(Active(TruckMarker()));
    EXPECT_FALSE(Active(CarMarker()));
    EXPECT_FALSE(Active(Camera().gameObject()));
  }
  // The car's stages from being driven onto the truck to the end of the level.
  void LoadCarCarryItAndFinish(int level) {
    SceneObject* car = Car();
    SceneObject* point = LoadingPoint();
    const int parkedSounds = Starts(Sound().carParked);
    Contact(car, point);
    Step(1);  // sounds start when the frame's audio is mixed
    EXPECT_EQ(Starts(Sound().carParked), parkedSounds + 1);
    EXPECT_TRUE(Held(car));
    EXPECT_FALSE(car->GetComponentInChildren<engine::BoxCollider>()->enabled());
    EXPECT_FALSE(point->GetComponent<engine::BoxCollider>()->enabled());
    EXPECT_TRUE(Active(point->GetComponent<FireWorks>()->confettiExplosion[0].get()));

    // After 2 s the car rides on the truck, the gate closes, loading is off.
    ThroughWait(2, [&] { return car->parent() == Truck(); });
    EXPECT_FALSE(Active(point));
    EXPECT_FALSE(Active(AutoLoadZone()));
    EXPECT_FALSE(Director().isTruckParkingPointActive);
    EXPECT_EQ(car->GetComponent<ArrowFollowtoDestination>()->lookTransformCar.get(), CarMarker());
    EXPECT_TRUE(Trunk().IsPlaying("CloseTrunk"));
    ExpectCamera(Truck(), 11, 3.2f);
    EXPECT_FALSE(Driven(Truck()));
    EXPECT_EQ(RouteGroup(), 1);

    // 2.0 s later the gate is shut and the truck is released toward its second place.
    ThroughWait(GameManager::kGateCloseSeconds, [&] { return Driven(Truck()); });
    EXPECT_TRUE(MarkerArmed(TruckMarker()));
    EXPECT_LT(
        HorizontalDistance(TruckMarker()->transform().position(), LevelPoints::TruckSecond(level)),
        1e-3f);
    EXPECT_FALSE(Truck()->GetComponent<engine::Rigidbody>()->isKinematic());
    EXPECT_EQ(RouteGroup(), 2);
    // Released, the truck stands still: neither its closed gate nor the car it carries
    // pushes it.
    const Vec3 released = Truck()->transform().position();
    Run(1);
    EXPECT_EQ(car->parent(), Truck()) << "the car rides along";
    EXPECT_LT(HorizontalDistance(Truck()->transform().position(), released), 0.05f);

    // The riding car touches the marker first: it is held and leaves the marker to the truck.
    Contact(car, TruckMarker());
    EXPECT_TRUE(MarkerArmed(TruckMarker()));
    Contact(Truck(), TruckMarker());
    EXPECT_FALSE(MarkerArmed(TruckMarker()));
    EXPECT_TRUE(Held(Truck()));
    EXPECT_TRUE(Trunk().IsPlaying("OpenTrunk"));

    ThroughWait(2, [&] { return Driven(car); });
    EXPECT_EQ(car->parent(), nullptr);
    EXPECT_TRUE(car->GetComponentInChildren<engine::BoxCollider>()->enabled());
    auto* body = car->GetComponent<engine::Rigidbody>();
    EXPECT_FALSE(body->isKinematic());
    EXPECT_EQ(body->interpolation(), engine::RigidbodyInterpolation::Interpolate);
    EXPECT_FALSE(Active(TruckMarker()));
    EXPECT_TRUE(MarkerArmed(CarMarker()));
    EXPECT_LT(
        HorizontalDistance(CarMarker()->transform().position(), LevelPoints::CarParking(level)),
        1e-3f);
    EXPECT_TRUE(Active(Director().handIcon.get()));
    EXPECT_EQ(RouteGroup(), 3);
    ExpectCamera(car, 6, 2);

    const int completeSounds = Starts(Sound().levelComplete);
    Contact(car, CarMarker());
    Step(1);
    EXPECT_EQ(Starts(Sound().levelComplete), completeSounds + 1);
    auto* fireWorks = CarMarker()->GetComponent<FireWorks>();
    EXPECT_TRUE(Active(fireWorks->cameraRot.get()));
    EXPECT_TRUE(Active(fireWorks->confettiFountain[0].get()));
    EXPECT_TRUE(Held(car));
    ThroughWait(4, [&] { return !Active(car); });
    ExpectFinished();
    EXPECT_EQ(RouteGroup(), 3) << "the last route group stays";
  }
};

TEST_F(LevelStagesTest, LevelOneParksTheTruckAndFinishes) {
  // The analytics sender, lasting as at run time; it writes each event name to the log.
  SceneObject* analytics = engine::CreateObject("FirebaseHandler");
  FirebaseHandler::instance = analytics->AddComponent<FirebaseHandler>();
  engine::KeepAcrossScenes(analytics);
  LoadLevel(1);
  SceneObject* truck = Truck();
  EXPECT_EQ(Car(), nullptr);
  EXPECT_TRUE(Driven(truck));
  EXPECT_EQ(RouteGroup(), 0);
  EXPECT_TRUE(MarkerArmed(TruckMarker()));
  ExpectCamera(truck, 11, 3.2f);

  Contact(truck, TruckMarker());
  EXPECT_TRUE(Held(truck));
  Step(1);
  EXPECT_EQ(Starts(Sound().levelComplete), 1);
  EXPECT_TRUE(Active(TruckMarker()->GetComponent<FireWorks>()->cameraRot.get()));
  const std::uint64_t seq = LogMark();
  ThroughWait(4, [&] { return !Active(truck); });
  ExpectFinished();
  EXPECT_EQ(LinesStartingWith(seq, "Level1Completed"), 1);
  EXPECT_EQ(TriggerOf(truck).carLoadings(), 0);
}

TEST_F(LevelStagesTest, LevelTwoStartsWithTheCarAtTheWaitingTruck) {
  LoadLevel(2);
  EXPECT_TRUE(Held(Truck()));
  EXPECT_TRUE(Trunk().IsPlaying("OpenTrunk"));
  EXPECT_TRUE(Driven(Car()));
  EXPECT_EQ(RouteGroup(), 1);
  EXPECT_TRUE(Active(LoadingPoint()));
  EXPECT_TRUE(Active(AutoLoadZone()));
  EXPECT_EQ(Car()->GetComponent<ArrowFollowtoDestination>()->lookTransformCar.get(),
            LoadingPoint());
  EXPECT_FLOAT_EQ(Camera().distance(), 6);
  EXPECT_FLOAT_EQ(Camera().height(), 2);
  // The truck marker is neither shown nor moved until the car is on the truck.
  EXPECT_FALSE(Active(TruckMarker()));
  EXPECT_EQ(TruckMarker()->transform().position(), Vec3(0));

  LoadCarCarryItAndFinish(2);
  // In level 2 the truck's only parking unloads, whatever its count holds.
  EXPECT_EQ(TriggerOf(Truck()).carLoadings(), 0);
}

TEST_F(LevelStagesTest, FullTransportLevelsRunEveryStage) {
  for (int level : {3, 20}) {
    SCOPED_TRACE(level);
    LoadLevel(level);
    SceneObject* truck = Truck();
    SceneObject* car = Car();
    ASSERT_TRUE(car);
    EXPECT_TRUE(Driven(truck));
    EXPECT_FALSE(Drive(car)->isEngineRunning());
    EXPECT_EQ(RouteGroup(), 0);
    EXPECT_LT(
        HorizontalDistance(TruckMarker()->transform().position(), LevelPoints::TruckFirst(level)),
        1e-3f);
    EXPECT_FALSE(Active(LoadingPoint()));

    const std::uint64_t seq = LogMark();
    Contact(truck, TruckMarker());
    EXPECT_EQ(LinesStartingWith(seq, "is Car Loaded0"), 1);
    EXPECT_TRUE(Held(truck));
    EXPECT_TRUE(Trunk().IsPlaying("OpenTrunk"));
    ThroughWait(2, [&] { return Driven(car); });
    EXPECT_EQ(TriggerOf(truck).carLoadings(), 1);
    EXPECT_FALSE(Active(TruckMarker()));
    EXPECT_TRUE(Active(LoadingPoint()));
    EXPECT_TRUE(Active(AutoLoadZone()));
    EXPECT_EQ(RouteGroup(), 1);
    ExpectCamera(car, 6, 2);

    LoadCarCarryItAndFinish(level);
    EXPECT_EQ(TriggerOf(Truck()).carLoadings(), 1) << "the second parking unloads";
  }
  // Next after level 20 asks for the main menu; while no menu scene exists that is an error
  // line, and the finished level stays on screen.
  const std::uint64_t seq = LogMark();
  GameUIController::Instance->NextBtn();
  Step(3);
  EXPECT_EQ(LinesStartingWith(seq, "Scene \"MainMenu\" cannot be loaded"), 1);
  EXPECT_EQ(engine::Scenes::Active()->name(), "GamePlay");
  EXPECT_TRUE(Active(GameUIController::Instance->levelCompleteDialog.get()));
}

TEST_F(LevelStagesTest, PausingFreezesTheStageWaits) {
  LoadLevel(3);
  Contact(Truck(), TruckMarker());
  Run(1);
  engine::Time::setTimeScale(0);
  Run(10);
  EXPECT_FALSE(Driven(Car()));
  engine::Time::setTimeScale(1);
  ThroughWait(1, [&] { return Driven(Car()); });

  // A pause between the loading point and the gate closing delays the truck's release by
  // the length of the pause.
  Contact(Car(), LoadingPoint());
  Run(2.05);
  ASSERT_EQ(Car()->parent(), Truck());
  Run(1);
  engine::Time::setTimeScale(0);
  Run(5);
  EXPECT_FALSE(Driven(Truck()));
  EXPECT_TRUE(Trunk().IsPlaying("CloseTrunk")) << "the gate stands still too";
  engine::Time::setTimeScale(1);
  ThroughWait(0.95, [&] { return Driven(Truck()); });
}

}  // namespace
}  // namespace gameplay_testing
