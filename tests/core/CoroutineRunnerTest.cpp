/*
 * Checks when work handed to a CoroutineRunner gets run, by stepping a headless session frame by
 * frame and reading back a shared list of events. Actions made by Record and the FrameProbe
 * component append to that list in the order the engine calls them, so comparing it checks both
 * order and frame. Other tests count runs, read the log or load scenes between the request and its
 * moment. Nothing deferred runs until a test steps frames, so each test asks first and steps
 * afterwards.
 */
#include <string>
#include <vector>

#include "CoreFixture.h"
#include "core/CoroutineRunner.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/Time.h"

namespace core_testing {
namespace {

using engine::LoadMode;

class CoroutineRunnerTest : public CoreFixture {
 protected:
  // The base constructor has built the world and cleared the instance slots before this
  // initializer runs, so the object has a world to go into and this runner is the first to claim
  // the slot.
  CoroutineRunner* runner = engine::CreateObject("Runner")->AddComponent<CoroutineRunner>();
  std::vector<std::string> events;
  // The frame number is read when the action runs, not when it is requested: asked for in frame 1
  // and run in frame 2, "update" is stored as "update@2".
  auto Record(std::string what) {
    return
        [this, what] { events.push_back(what + "@" + std::to_string(engine::Time::frameCount())); };
  }
};

// A component that marks moments of the frame, and asks for deferrals from its update step.
class FrameProbe : public engine::Component {
 public:
  std::function<void()> onFirstUpdate;
  // Must be set before the first frame is stepped, as the late step uses it without a null check.
  std::vector<std::string>* events = nullptr;

 protected:
  void OnUpdate() override {
    // The exchange empties the member before the call, so the requests are made in the first
    // update only and not again each frame.
    if (onFirstUpdate) std::exchange(onFirstUpdate, nullptr)();
  }
  void OnLateStep() override {
    events->push_back("late@" + std::to_string(engine::Time::frameCount()));
  }
};

TEST_F(CoroutineRunnerTest, EachDeferralRunsOnceAtItsMoment) {
  auto* probe = engine::CreateObject("Probe")->AddComponent<FrameProbe>();
  probe->events = &events;
  probe->onFirstUpdate = [&] {
    events.push_back("call@" + std::to_string(engine::Time::frameCount()));
    runner->WaitTillFrameEndAndExecute(Record("end"));
    runner->WaitForUpdateAndExecute(Record("update"));
    runner->WaitForFixedUpdateAndExecute(Record("fixed"));
    // Even a delay of zero waits for the next frame instead of running inside the call.
    runner->WaitForRealTimeDelayAndExecute(Record("real0"), 0);
  };
  Frames(3);
  // Frame 1 asks; the frame end comes after its late step, the rest in frame 2.
  const std::vector<std::string> expected = {"call@1",   "late@1",  "end@1",  "fixed@2",
                                             "update@2", "real0@2", "late@2", "late@3"};
  EXPECT_EQ(events, expected);
}

TEST_F(CoroutineRunnerTest, RealTimeDelayFiresWhilePausedAndFixedStepWaitsForResume) {
  engine::Time::setTimeScale(0);
  runner->WaitForRealTimeDelayAndExecute(Record("real"), 1.0f);
  runner->WaitForFixedUpdateAndExecute(Record("fixed"));
  // 54 frames of 1/60 s stop short of the 1 s delay; the 12 that follow bring the total to 1.1 s
  // and pass it.
  Seconds(0.9);
  EXPECT_TRUE(events.empty());
  Seconds(0.2);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].substr(0, 5), "real@");
  Seconds(2);
  EXPECT_EQ(events.size(), 1u);  // no fixed steps at time scale 0
  engine::Time::setTimeScale(1);
  Frames(2);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1].substr(0, 6), "fixed@");
}

TEST_F(CoroutineRunnerTest, ManyPendingDeferralsEachRunExactlyOnce) {
  int runs = 0;
  for (int i = 0; i < 50; ++i) runner->WaitForUpdateAndExecute([&] { ++runs; });
  // The delays run from 0 to 4.9 s, so 6 s outlasts them all, and a total above 100 would show an
  // action run twice.
  for (int i = 0; i < 50; ++i) runner->WaitForRealTimeDelayAndExecute([&] { ++runs; }, 0.1f * i);
  Seconds(6);
  EXPECT_EQ(runs, 100);
}

TEST_F(CoroutineRunnerTest, EmptyActionFailsWithAnErrorWhenItsWaitEnds) {
  const auto seq = engine::Log::Capture().NextSeq();
  runner->WaitForUpdateAndExecute(nullptr);
  EXPECT_TRUE(LinesSince(seq).empty());
  Frames(1);
  auto lines = LinesSince(seq);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].level, engine::LogLevel::Error);
}

// A routine hosted on the runner; its parameters live in the coroutine frame.
engine::Routine ThreeSteps(int& steps) {
  // The counter is held by reference, so the caller's variable must outlive the routine.
  for (int i = 0; i < 3; ++i) {
    co_await engine::WaitSeconds(0.2f);
    ++steps;
  }
}

TEST_F(CoroutineRunnerTest, DeferredActionsAndHostedRoutinesOutliveSceneLoads) {
  int hostedSteps = 0;
  engine::Scenes::Register("MainMenu", [&](engine::Scene&) {
    // A menu object asks for its work and is gone after the next load.
    engine::CreateObject("MenuButton");
    CoroutineRunner::Instance->WaitForRealTimeDelayAndExecute(Record("real"), 0.5f);
    CoroutineRunner::Instance->WaitForUpdateAndExecute(Record("update"));
    CoroutineRunner::Instance->StartRoutine(ThreeSteps(hostedSteps));
  });
  engine::Scenes::Register("GamePlay", [](engine::Scene&) {});
  // No frame is stepped between the two loads, so all three requests are still pending when the
  // menu scene goes.
  ASSERT_TRUE(world.LoadNow("MainMenu", LoadMode::Single));
  ASSERT_TRUE(world.LoadNow("GamePlay", LoadMode::Single));
  EXPECT_EQ(engine::FindObject("MenuButton"), nullptr);
  Seconds(1);
  EXPECT_EQ(events.size(), 2u);
  EXPECT_EQ(hostedSteps, 3);
}

TEST_F(CoroutineRunnerTest, ASecondRunnerDestroysItsOwnObjectAndLeavesTheFirst) {
  engine::SceneObject* secondObject = nullptr;
  engine::Scenes::Register("Later", [&](engine::Scene&) {
    secondObject = engine::CreateObject("Runner2");
    secondObject->AddComponent<CoroutineRunner>();
    engine::CreateObject("Child", secondObject);  // the whole object goes, children too
  });
  ASSERT_TRUE(world.LoadNow("Later", LoadMode::Single));
  EXPECT_EQ(CoroutineRunner::Instance.get(), runner);
  EXPECT_TRUE(secondObject->isDestroyed());
  EXPECT_EQ(engine::FindObject("Child"), nullptr);
  EXPECT_TRUE(runner->gameObject()->scene()->isPersistent());
  Frames(1);
  // Loading again repeats the duplicate, showing that the first runner keeps the slot every time
  // and no extra ones pile up.
  ASSERT_TRUE(world.LoadNow("Later", LoadMode::Single));
  EXPECT_EQ(CoroutineRunner::Instance.get(), runner);
  EXPECT_EQ(engine::FindObjectsOfType<CoroutineRunner>().size(), 1u);
}

}  // namespace
}  // namespace core_testing
