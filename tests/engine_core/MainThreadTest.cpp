// Work posted to the main thread from other threads: where in the frame it runs, its order,
// and that a failure or a post from inside the queue does not upset the frame.
#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "WorldFixture.h"
#include "platform/engine/Component.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/SceneObject.h"

namespace engine::testing {
namespace {

// Notes, per frame, the moments at which it runs.
class FrameProbe : public Component {
 public:
  std::vector<std::string>* trace = nullptr;

 protected:
  void OnFixedStep() override { trace->push_back("fixed"); }
  void OnUpdate() override { trace->push_back("update"); }
};

class MainThreadTest : public WorldFixture {};

TEST_F(MainThreadTest, WorkFromAnotherThreadRunsOnTheMainThreadBeforeTheFixedSteps) {
  std::vector<std::string> trace;
  CreateObject("probe")->AddComponent<FrameProbe>()->trace = &trace;
  Frames(1, 0.02);
  trace.clear();

  std::atomic<bool> ranOnMain{false};
  std::atomic<bool> posterWasMain{true};
  std::thread poster([&] {
    posterWasMain = MainThread::IsMainThread();
    MainThread::Post([&] {
      ranOnMain = MainThread::IsMainThread();
      trace.push_back("posted");
    });
  });
  poster.join();
  EXPECT_FALSE(posterWasMain);
  EXPECT_TRUE(trace.empty()) << "posted work must wait for the frame";

  Frames(1, 0.02);
  EXPECT_TRUE(ranOnMain);
  EXPECT_EQ(trace, (std::vector<std::string>{"posted", "fixed", "update"}));
  EXPECT_TRUE(MainThread::IsMainThread());
}

TEST_F(MainThreadTest, ManyPostersKeepEachOnesOrderAndEveryPieceRunsOnce) {
  constexpr int kThreads = 4, kEach = 500;
  std::vector<std::vector<int>> seen(kThreads);
  std::vector<std::thread> posters;
  for (int t = 0; t < kThreads; ++t)
    posters.emplace_back([t, &seen] {
      for (int i = 0; i < kEach; ++i) MainThread::Post([t, i, &seen] { seen[t].push_back(i); });
    });
  // Frames run while the posters post: nothing is lost between the two.
  for (int f = 0; f < 50; ++f) Frames(1);
  for (auto& p : posters) p.join();
  Frames(1);
  for (int t = 0; t < kThreads; ++t) {
    ASSERT_EQ(seen[t].size(), static_cast<size_t>(kEach)) << "thread " << t;
    for (int i = 0; i < kEach; ++i) EXPECT_EQ(seen[t][i], i);
  }
}

TEST_F(MainThreadTest, WorkPostedByPostedWorkWaitsAFrameAndAFailureSkipsOnlyItself) {
  int second = 0, after = 0;
  MainThread::Post([&] { MainThread::Post([&] { ++second; }); });
  MainThread::Post([] { throw std::runtime_error("boom"); });
  MainThread::Post([&] { ++after; });
  Frames(1);
  EXPECT_EQ(after, 1);
  EXPECT_EQ(second, 0);
  Frames(1);
  EXPECT_EQ(second, 1);
}

}  // namespace
}  // namespace engine::testing
