#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <iterator>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <tuple>
#include <vector>

#include "engine/jobs/RangePaces.h"
#include "platform/engine/Jobs.h"

namespace engine {
namespace {

// Counts the calls per index; every test wants each index exactly once.
class IndexCounts {
 public:
  explicit IndexCounts(int count) : counts_(static_cast<size_t>(count)) {}
  void Hit(int i) { counts_.at(static_cast<size_t>(i)).fetch_add(1, std::memory_order_relaxed); }
  // Number of indices not called exactly once.
  int Wrong() const {
    int wrong = 0;
    for (const auto& c : counts_) wrong += c.load() != 1;
    return wrong;
  }

 private:
  std::vector<std::atomic<int>> counts_;
};

class JobsTest : public ::testing::Test {
 protected:
  void TearDown() override { Jobs::SetWorkerCount(4); }
};

using Shape = std::tuple<int /*workers*/, int /*count*/, int /*minBatch*/>;
class ParallelForShape : public JobsTest, public ::testing::WithParamInterface<Shape> {};

TEST_P(ParallelForShape, CallsEveryIndexExactlyOnce) {
  const auto [workers, count, minBatch] = GetParam();
  Jobs::SetWorkerCount(workers);
  ASSERT_EQ(Jobs::WorkerCount(), workers);
  IndexCounts counts(count);
  Jobs::ParallelFor(
      count, [&](int i) { counts.Hit(i); }, minBatch);
  EXPECT_EQ(counts.Wrong(), 0);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ParallelForShape,
                         ::testing::Combine(::testing::Values(0, 1, 4),
                                            ::testing::Values(0, 1, 2, 5, 64, 1000, 100003),
                                            ::testing::Values(1, 7, 1000)));

// Many ranges from one place in the code: the pool learns their pace and runs later ones
// inline without timing them; every range still calls each index once.
using Repeat = std::tuple<int /*workers*/, int /*count*/, int /*minBatch*/>;
class RepeatedRanges : public JobsTest, public ::testing::WithParamInterface<Repeat> {};

TEST_P(RepeatedRanges, EachCallsEveryIndexExactlyOnce) {
  const auto [workers, count, minBatch] = GetParam();
  Jobs::SetWorkerCount(workers);
  int wrongRounds = 0;
  for (int round = 0; round < 50; ++round) {
    IndexCounts counts(count);
    Jobs::ParallelFor(
        count, [&](int i) { counts.Hit(i); }, minBatch);
    wrongRounds += counts.Wrong() != 0;
  }
  EXPECT_EQ(wrongRounds, 0);
}

INSTANTIATE_TEST_SUITE_P(Shapes, RepeatedRanges,
                         ::testing::Combine(::testing::Values(1, 4),
                                            ::testing::Values(2, 3, 21, 64, 1000),
                                            ::testing::Values(1, 7)));

TEST_F(JobsTest, NegativeCountAndBatchAreHarmless) {
  int calls = 0;
  Jobs::ParallelFor(-5, [&](int) { ++calls; });
  EXPECT_EQ(calls, 0);
  IndexCounts counts(50);
  Jobs::ParallelFor(
      50, [&](int i) { counts.Hit(i); }, -3);
  EXPECT_EQ(counts.Wrong(), 0);
}

TEST_F(JobsTest, NestedParallelForRunsWithoutDeadlock) {
  Jobs::SetWorkerCount(4);
  constexpr int kOuter = 40;
  constexpr int kInner = 50;
  IndexCounts counts(kOuter * kInner);
  Jobs::ParallelFor(kOuter, [&](int i) {
    Jobs::ParallelFor(kInner, [&](int j) { counts.Hit(i * kInner + j); });
  });
  EXPECT_EQ(counts.Wrong(), 0);
}

// A range started while another thread's range runs is done inline; both must complete.
TEST_F(JobsTest, CallersOnSeveralThreadsAllComplete) {
  Jobs::SetWorkerCount(4);
  constexpr int kThreads = 4;
  constexpr int kRounds = 20;
  constexpr int kCount = 5000;
  std::atomic<int> wrongRounds{0};
  std::vector<std::thread> callers;
  for (int t = 0; t < kThreads; ++t) {
    callers.emplace_back([&] {
      for (int round = 0; round < kRounds; ++round) {
        IndexCounts counts(kCount);
        Jobs::ParallelFor(
            kCount, [&](int i) { counts.Hit(i); }, 16);
        if (counts.Wrong() != 0) wrongRounds.fetch_add(1);
      }
    });
  }
  for (std::thread& caller : callers) caller.join();
  EXPECT_EQ(wrongRounds.load(), 0);
}

// Busy for about `seconds` of wall time: a body dear enough to share with the workers.
void Spin(double seconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < until) {
  }
}

// A long range is shared with the workers; a short one (under what waking them costs) is done
// by the caller alone. Either way every index runs once.
TEST_F(JobsTest, LongRangesAreSharedWithTheWorkers) {
  Jobs::SetWorkerCount(4);
  const std::thread::id caller = std::this_thread::get_id();
  std::mutex mutex;
  std::condition_variable joined;
  std::set<std::thread::id> threads;
  IndexCounts counts(200);
  Jobs::ParallelFor(
      200,
      [&](int i) {
        Spin(200e-6);
        counts.Hit(i);
        std::unique_lock lock(mutex);
        threads.insert(std::this_thread::get_id());
        joined.notify_all();
        // Past its first batch, the caller waits for a woken worker to join in: on a loaded
        // machine the workers may not run before the caller is through. The bound is generous;
        // it only ends the wait of a range that was never shared.
        if (i >= 100 && std::this_thread::get_id() == caller)
          joined.wait_for(lock, std::chrono::seconds(30), [&] { return threads.size() > 1; });
      },
      1);
  EXPECT_EQ(counts.Wrong(), 0);
  EXPECT_GT(threads.size(), 1u);

  // Whether a short range is worth the workers is judged by the pace of its first index on
  // the wall clock, which a busy machine can slow down now and then: one of a few tries runs
  // it on the caller alone. Each index is noted in its own slot, as cheaply as can be.
  bool alone = false;
  for (int attempt = 0; attempt < 20 && !alone; ++attempt) {
    IndexCounts few(5);
    std::thread::id ranOn[5];
    Jobs::ParallelFor(
        5,
        [&](int i) {
          few.Hit(i);
          ranOn[i] = std::this_thread::get_id();
        },
        1);
    EXPECT_EQ(few.Wrong(), 0);
    alone = std::all_of(std::begin(ranOn), std::end(ranOn),
                        [&](std::thread::id id) { return id == caller; });
  }
  EXPECT_TRUE(alone);
}

TEST_F(JobsTest, ABodysExceptionReachesTheCallerAndThePoolKeepsWorking) {
  for (int workers : {0, 4}) {
    SCOPED_TRACE(workers);
    Jobs::SetWorkerCount(workers);
    std::atomic<int> calls{0};
    // Bodies dear enough for the pool to take part in the range.
    EXPECT_THROW(Jobs::ParallelFor(10000,
                                   [&](int i) {
                                     calls.fetch_add(1);
                                     Spin(1e-6);
                                     if (i == 37) throw std::runtime_error("body failed");
                                   }),
                 std::runtime_error);
    if (workers == 0) {
      EXPECT_EQ(calls.load(), 38) << "inline, the failure ends the range";
    }
    IndexCounts counts(10000);
    Jobs::ParallelFor(10000, [&](int i) { counts.Hit(i); });
    EXPECT_EQ(counts.Wrong(), 0);
  }
}

// One place in the code that starts ranges: its bodies spin for `spin` seconds, throw at index
// `throwAt` (none when negative) and note the threads they ran on. Every call shares the body
// type, so the pool goes by the pace it learnt from earlier calls.
struct OneSite {
  std::mutex mutex;
  std::set<std::thread::id> threads;
  std::atomic<int> calls{0};

  void Run(int count, double spin, int throwAt, IndexCounts& counts) {
    threads.clear();
    calls = 0;
    const std::thread::id caller = std::this_thread::get_id();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(50);
    std::condition_variable joined;
    Jobs::ParallelFor(
        count,
        [&](int i) {
          calls.fetch_add(1);
          if (spin > 0) Spin(spin);
          if (i == throwAt) throw std::runtime_error("body failed");
          counts.Hit(i);
          std::unique_lock lock(mutex);
          threads.insert(std::this_thread::get_id());
          joined.notify_all();
          // Past half the range the caller gives a woken worker a moment to join in; a range
          // run inline only loses that moment once.
          if (spin > 0 && i >= count / 2 && std::this_thread::get_id() == caller)
            joined.wait_until(lock, deadline, [&] { return threads.size() > 1; });
        },
        1);
  }
};

// A kind of body learnt to be cheap (run inline untimed) that grows dear is timed again within
// a few ranges and shared with the workers once more. Once it is timed again every range offers
// itself to the workers; the rounds after that give a busy machine more chances to wake one.
TEST_F(JobsTest, ABodyGrownDearIsSharedAgain) {
  Jobs::SetWorkerCount(4);
  OneSite site;
  for (int round = 0; round < 3 * RangePaces::kRetimeAfter; ++round) {
    IndexCounts counts(50);
    site.Run(50, 0, -1, counts);
    ASSERT_EQ(counts.Wrong(), 0);
  }
  bool shared = false;
  for (int round = 0; round < RangePaces::kRetimeAfter + 20 && !shared; ++round) {
    IndexCounts counts(50);
    site.Run(50, 100e-6, -1, counts);
    ASSERT_EQ(counts.Wrong(), 0);
    shared = site.threads.size() > 1;
  }
  EXPECT_TRUE(shared);
}

// A body's exception reaches the caller also when its kind is run inline on a learnt pace,
// and the next range of the kind runs in full.
TEST_F(JobsTest, AnExceptionOfALearntKindReachesTheCaller) {
  for (int workers : {1, 4}) {
    SCOPED_TRACE(workers);
    Jobs::SetWorkerCount(workers);
    OneSite site;
    for (int round = 0; round < RangePaces::kRetimeAfter + 3; ++round) {
      SCOPED_TRACE(round);
      IndexCounts learn(1000);
      site.Run(1000, 0, -1, learn);
      ASSERT_EQ(learn.Wrong(), 0);
      IndexCounts failing(1000);
      EXPECT_THROW(site.Run(1000, 0, 37, failing), std::runtime_error);
      EXPECT_GE(site.calls.load(), 38);
      IndexCounts after(1000);
      site.Run(1000, 0, -1, after);
      EXPECT_EQ(after.Wrong(), 0);
    }
  }
}

// The pace of a kind is used for a bounded number of ranges, then asked for again; function
// pointers, one type for many functions, are never guessed; a ninth kind pushes out the
// first noted.
TEST(RangePacesTest, GuessesForABoundedRunAndTellsKindsApart) {
  RangePaces paces;
  const std::type_info& a = typeid(int);
  const std::type_info& b = typeid(double);
  EXPECT_LT(paces.Guess(a), 0) << "unknown";
  paces.Note(a, 1e-7);
  for (int i = 0; i < RangePaces::kRetimeAfter; ++i) EXPECT_EQ(paces.Guess(a), 1e-7) << i;
  EXPECT_LT(paces.Guess(a), 0) << "due for timing";
  paces.Note(a, 2e-7);
  EXPECT_EQ(paces.Guess(a), 2e-7);
  EXPECT_LT(paces.Guess(b), 0) << "another kind";

  paces.Note(typeid(void (*)(int)), 1e-9);
  EXPECT_LT(paces.Guess(typeid(void (*)(int))), 0);

  struct K1 {};
  struct K2 {};
  struct K3 {};
  struct K4 {};
  struct K5 {};
  struct K6 {};
  struct K7 {};
  struct K8 {};
  RangePaces fresh;
  fresh.Note(typeid(K1), 1);
  for (const std::type_info* k :
       {&typeid(K2), &typeid(K3), &typeid(K4), &typeid(K5), &typeid(K6), &typeid(K7), &typeid(K8)})
    fresh.Note(*k, 2);
  EXPECT_EQ(fresh.Guess(typeid(K1)), 1) << "eight kinds fit";
  fresh.Note(typeid(int), 3);
  EXPECT_LT(fresh.Guess(typeid(K1)), 0) << "the ninth pushed out the first";
  EXPECT_EQ(fresh.Guess(typeid(K2)), 2);
  EXPECT_EQ(fresh.Guess(typeid(int)), 3);
}

}  // namespace
}  // namespace engine
