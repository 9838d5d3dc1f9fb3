// The tween player: plays on activation, calls back once at its end, restarts from the start,
// and runs in game time unless told to use real time.
#include "engine_core/WorldFixture.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Ui.h"
#include "platform/tween/Tween.h"

namespace {

// Steps a one-second move through time in 0.01 s steps and compares the rect's position and the
// count of completion calls with the time passed. MakeMove leaves the object inactive, so each
// test starts play by activating it. The callback adds to completions, which a test making several
// tweens must reset.
class TweenTest : public engine::testing::WorldFixture {
 protected:
  // A 1 s move from (0, 0) to (100, 0), created inactive.
  tween::Tween* MakeMove(bool realTime) {
    object = engine::CreateObject("coin");
    object->SetActive(false);
    rect = object->AddComponent<engine::RectTransform>();
    auto* move = object->AddComponent<tween::Tween>();
    move->from = {0, 0, 0};
    move->to = {100, 0, 0};
    move->duration = 1.0f;
    move->useRealTime = realTime;
    move->onComplete.Add([this] { ++completions; });
    return move;
  }
  void Wait(double seconds) { Seconds(seconds, 0.01); }

  engine::SceneObject* object = nullptr;
  engine::RectTransform* rect = nullptr;
  int completions = 0;
};

TEST_F(TweenTest, PlaysWhenActivatedEndsOnceAndReplaysOnReactivation) {
  MakeMove(false);
  Wait(0.5);
  EXPECT_EQ(rect->anchoredPosition.x, 0.0f);  // inactive: not playing
  object->SetActive(true);
  Wait(0.5);
  // Half of the 1 s move is 50 units; one 0.01 s step covers 1 unit, so the margin absorbs a step
  // of lag.
  EXPECT_NEAR(rect->anchoredPosition.x, 50.0f, 1.5f);
  Wait(0.6);
  EXPECT_EQ(rect->anchoredPosition.x, 100.0f);
  EXPECT_EQ(completions, 1);
  Wait(1.0);
  EXPECT_EQ(completions, 1);
  object->SetActive(false);
  object->SetActive(true);
  // No time passes before this check, so activation itself must put the rect back at the start.
  EXPECT_EQ(rect->anchoredPosition.x, 0.0f);
  Wait(1.1);
  EXPECT_EQ(completions, 2);
}

TEST_F(TweenTest, RestartGoesBackToTheStart) {
  tween::Tween* move = MakeMove(false);
  object->SetActive(true);
  Wait(0.7);
  move->Restart();
  EXPECT_EQ(rect->anchoredPosition.x, 0.0f);
  Wait(0.7);
  // 1.4 s have passed since activation but only 0.7 s since the restart; 0.4 s more complete the
  // new run.
  EXPECT_EQ(completions, 0);
  Wait(0.4);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, GameTimeTweensStopWhilePausedRealTimeOnesGoOn) {
  for (bool realTime : {false, true}) {
    SCOPED_TRACE(realTime ? "real time" : "game time");
    completions = 0;
    MakeMove(realTime);
    object->SetActive(true);
    engine::Time::setTimeScale(0);
    Wait(1.2);
    EXPECT_EQ(completions, realTime ? 1 : 0);
    engine::Time::setTimeScale(1);
    Wait(1.2);
    EXPECT_EQ(completions, 1);
    engine::Destroy(object);
  }
}

}  // namespace
