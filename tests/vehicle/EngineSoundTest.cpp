/*
 * Checks that a vehicle's engine sound plays while the engine runs and falls silent when it stops,
 * with a pitch that climbs with speed. The fixture adds the audio system to the vehicle world, and
 * one car is then taken through off, idle, full throttle and off again. The pitch formula is also
 * tried alone, without a world.
 */
#include <gtest/gtest.h>

#include "VehicleWorld.h"
#include "engine/audio/AudioSystem.h"
#include "platform/vehicle/EngineSound.h"

namespace vehicle::testing {
namespace {

class EngineSoundTest : public VehicleWorld {
 protected:
  EngineSoundTest() { world.AddSystem<engine::AudioSystem>(); }
};

TEST_F(EngineSoundTest, HumsWhileTheEngineRunsWithAPitchThatRisesWithSpeed) {
  Ground();
  VehicleDrive* car = Spawn(CarTuning(0), {0, 1, 0}, 0, false);
  auto* sound = car->gameObject()->AddComponent<EngineSound>();
  // The test adds no audio source itself; one must be on the car once EngineSound has been added.
  auto* source = car->gameObject()->GetComponent<engine::AudioSource>();
  ASSERT_NE(source, nullptr);
  Run(0.5f);
  EXPECT_FALSE(source->isPlaying());  // engine off: silent

  car->StartEngine();
  car->SetCanControl(true);
  Run(0.2f);
  ASSERT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->pitch(), sound->idlePitch, 0.05f);
  Drive({.throttle = 1}, 4);
  EXPECT_GT(source->pitch(), sound->idlePitch + 0.2f);

  car->KillEngine();
  Run(0.1f);
  EXPECT_FALSE(source->isPlaying());
}

TEST(EngineSoundPitchTest, FollowsTheShareOfTopSpeedInEitherDirection) {
  EXPECT_FLOAT_EQ(EngineSound::PitchFor(0, 30, 0.7f, 2.0f), 0.7f);
  // Half of top speed lies half way between the two pitches: 0.7 + 0.5 * 1.3 = 1.35.
  EXPECT_FLOAT_EQ(EngineSound::PitchFor(15, 30, 0.7f, 2.0f), 1.35f);
  EXPECT_FLOAT_EQ(EngineSound::PitchFor(-15, 30, 0.7f, 2.0f), 1.35f);
  // Twice the top speed is capped at the highest pitch, and a top speed of 0 gives the idle pitch
  // instead of a division by zero.
  EXPECT_FLOAT_EQ(EngineSound::PitchFor(60, 30, 0.7f, 2.0f), 2.0f);
  EXPECT_FLOAT_EQ(EngineSound::PitchFor(10, 0, 0.7f, 2.0f), 0.7f);
}

}  // namespace
}  // namespace vehicle::testing
