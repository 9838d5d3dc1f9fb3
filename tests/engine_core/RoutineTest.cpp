/*
 * Coroutines and delayed calls are started on one component and then driven by a manual clock, so
 * each test decides how many frames pass before it looks at the result. StartRoutine runs a body
 * up to its first wait within the call; whatever follows a wait needs Frames or Seconds to move
 * the world on. The tests compare counters, flags or a shared log after each advance, which pins
 * down both the moment of a resume and the cases where none may come.
 */
#include <string>
#include <vector>

#include "WorldFixture.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"

namespace engine::testing {
namespace {

class Host : public Component {};

// Coroutine lambdas are named so the closure, which holds the captures, outlives the routine.
class RoutineTest : public WorldFixture {
 protected:
  // Initialised after the base fixture's constructor, so the world already exists when the object
  // is created.
  Host* host = CreateObject("Host")->AddComponent<Host>();
  std::vector<std::string> log;
};

TEST_F(RoutineTest, WaitsAgainstTheTimeScale) {
  bool game = false, real = false, fixed = false;
  auto body1 = [&]() -> Routine {
    co_await WaitSeconds(1);
    game = true;
  };
  host->StartRoutine(body1());
  auto body2 = [&]() -> Routine {
    co_await WaitRealSeconds(1);
    real = true;
  };
  host->StartRoutine(body2());
  auto body3 = [&]() -> Routine {
    co_await NextFixedStep();
    fixed = true;
  };
  host->StartRoutine(body3());
  // Set after all three routines have begun waiting, so a scale change must also hold back waits
  // already under way.
  Time::setTimeScale(0);
  Seconds(2);
  EXPECT_FALSE(game);   // game time stands still
  EXPECT_TRUE(real);    // real time runs on
  EXPECT_FALSE(fixed);  // no fixed steps at scale 0
  Time::setTimeScale(1);
  // 1.1 s makes 66 frames of 1/60 s, a few more than the 60 the game wait needs, so rounding in
  // the summed time cannot decide the result.
  Seconds(1.1);
  EXPECT_TRUE(game);
  EXPECT_TRUE(fixed);
}

TEST_F(RoutineTest, ZeroWaitEndsOnTheNextFrameNotWithinTheCall) {
  bool done = false;
  auto body4 = [&]() -> Routine {
    co_await WaitSeconds(0);
    done = true;
  };
  host->StartRoutine(body4());
  EXPECT_FALSE(done);
  Frames(1);
  EXPECT_TRUE(done);
}

TEST_F(RoutineTest, StepsRunInOrderWithNestedRoutines) {
  auto inner = [&]() -> Routine {
    log.push_back("inner-1");
    co_await NextFrame();
    log.push_back("inner-2");
  };
  auto body5 = [&]() -> Routine {
    log.push_back("outer-1");
    co_await inner();
    log.push_back("outer-2");
    // The log never holds more than four entries, so this wait does not end and the routine is
    // still suspended when the world is torn down.
    co_await WaitUntil([&] { return log.size() > 100; });
  };
  host->StartRoutine(body5());
  EXPECT_EQ(log, (std::vector<std::string>{"outer-1", "inner-1"}));
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"outer-1", "inner-1", "inner-2", "outer-2"}));
}

TEST_F(RoutineTest, StopByNameStopsOnlyThatRoutine) {
  int a = 0, b = 0;
  auto counter = [](int& n) -> Routine {
    for (;;) {
      co_await NextFrame();
      ++n;
    }
  };
  host->StartRoutine("a", counter(a));
  host->StartRoutine("b", counter(b));
  Frames(2);
  EXPECT_TRUE(host->IsRoutineRunning("a"));
  host->StopRoutine("a");
  EXPECT_FALSE(host->IsRoutineRunning("a"));
  Frames(3);
  // One count per frame: a stops after the first two frames, while b gets those and the three that
  // follow.
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 5);
}

TEST_F(RoutineTest, DeactivatingTheHostStopsRoutinesButDisablingTheComponentDoesNot) {
  int n = 0;
  auto body6 = [&]() -> Routine {
    for (;;) {
      co_await NextFrame();
      ++n;
    }
  };
  host->StartRoutine(body6());
  host->setEnabled(false);
  Frames(2);
  EXPECT_EQ(n, 2);
  // No frame runs between the two calls, so the routine must be stopped by the deactivation
  // itself, and reactivation must not bring it back.
  host->gameObject()->SetActive(false);
  host->gameObject()->SetActive(true);
  Frames(2);
  EXPECT_EQ(n, 2);
}

TEST_F(RoutineTest, RoutineThatDestroysItsOwnObjectEndsCleanly) {
  int steps = 0;
  auto body7 = [&]() -> Routine {
    co_await NextFrame();
    ++steps;
    Destroy(host->gameObject());
    co_await NextFrame();
    ++steps;
  };
  host->StartRoutine(body7());
  Frames(3);
  EXPECT_EQ(steps, 1);
}

TEST_F(RoutineTest, InvokesRunInGameTimeAndSurviveDeactivation) {
  int once = 0, repeated = 0;
  host->Invoke(
      "once", [&] { ++once; }, 2);
  host->InvokeRepeating(
      "tick", [&] { ++repeated; }, 1, 2);
  host->gameObject()->SetActive(false);
  Seconds(1.5);
  EXPECT_EQ(repeated, 1);
  Seconds(4);  // 5.5 s: ticks at 1, 3, 5
  EXPECT_EQ(once, 1);
  EXPECT_EQ(repeated, 3);
  host->CancelInvoke("tick");
  EXPECT_FALSE(host->IsInvoking("tick"));
  // Reaches 8.5 s, past the tick that would have been due at 7 s, so an unchanged count proves the
  // cancellation.
  Seconds(3);
  EXPECT_EQ(repeated, 3);
}

TEST_F(RoutineTest, OneWaitObjectServesSeveralRoutines) {
  // The start time must belong to each wait and not to this shared object, or the routine begun at
  // 0.5 s would disturb the first one's timing.
  const WaitSeconds second(1);
  int done = 0;
  auto body = [&]() -> Routine {
    co_await second;
    co_await second;
    ++done;
  };
  host->StartRoutine(body());
  Seconds(0.5);
  host->StartRoutine(body());
  Seconds(1.6);  // 2.1 s: the first is done, the second (started at 0.5) is not
  EXPECT_EQ(done, 1);
  Seconds(0.5);
  EXPECT_EQ(done, 2);
}

TEST_F(RoutineTest, EndOfFrameWaitResumesInTheSameFrame) {
  // Zero means not resumed: the routine starts after frame 1, and only frame 2 runs before the
  // check.
  uint64_t resumedFrame = 0;
  Frames(1);
  auto body8 = [&]() -> Routine {
    co_await EndOfFrame();
    resumedFrame = Time::frameCount();
  };
  host->StartRoutine(body8());
  Frames(1);
  EXPECT_EQ(resumedFrame, 2u);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefused) {
  host->gameObject()->SetActive(false);
  bool ran = false;
  auto body9 = [&]() -> Routine {
    ran = true;
    co_return;
  };
  EXPECT_EQ(host->StartRoutine(body9()), 0u);
  EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace engine::testing
