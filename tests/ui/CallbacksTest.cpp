/*
 * Checks a callback list that is changed by its own callbacks while it is being invoked, and the
 * tokens it hands out. In the first three tests the callbacks append tags to a vector, so one
 * comparison shows both which of them ran and in what order. Each test builds its own list, so
 * nothing carries over.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Callbacks.h"

namespace engine {
namespace {

using Calls = std::vector<std::string>;

// "a" and 1 make "a1". (Built by appending: GCC 12 warns wrongly about a literal plus a string.)
std::string Call(const char* tag, int v) {
  std::string call = tag;
  call += std::to_string(v);
  return call;
}

TEST(CallbacksTest, CallbackThatRemovesItselfRunsOnceAndTheOthersGoOn) {
  Callbacks<int> list;
  Calls calls;
  // Declared first and captured by reference, because the token exists only once Add has returned;
  // the callback reads it later, during Invoke.
  Callbacks<int>::Token self = 0;
  list.Add([&](int v) { calls.push_back(Call("a", v)); });
  self = list.Add([&](int v) {
    calls.push_back(Call("once", v));
    EXPECT_TRUE(list.Remove(self));
  });
  list.Add([&](int v) { calls.push_back(Call("c", v)); });

  list.Invoke(1);
  list.Invoke(2);
  EXPECT_EQ(calls, (Calls{"a1", "once1", "c1", "a2", "c2"}));
  EXPECT_EQ(list.size(), 2u);
}

TEST(CallbacksTest, ChangesDuringInvokeApplyToCallbacksNotYetReached) {
  Callbacks<> list;
  Calls calls;
  Callbacks<>::Token later = 0;
  list.Add([&] {
    calls.push_back("first");
    list.Remove(later);                           // not reached yet: skipped
    list.Add([&] { calls.push_back("added"); });  // waits for the next Invoke
  });
  later = list.Add([&] { calls.push_back("later"); });
  list.Invoke();
  EXPECT_EQ(calls, (Calls{"first"}));
  calls.clear();
  // The first callback runs again and adds another entry, which waits in its turn, so "added"
  // appears once here.
  list.Invoke();
  EXPECT_EQ(calls, (Calls{"first", "added"}));
}

TEST(CallbacksTest, ClearDuringInvokeStopsTheRestAndTheClearingCallbackStaysAlive) {
  Callbacks<> list;
  Calls calls;
  std::string captured = "kept";
  // The string is copied into the closure, so reading it after Clear shows that the running
  // function still has its data.
  list.Add([&, captured] {
    list.Clear();  // destroys this callback's entry in the list, not the running function
    calls.push_back(captured);
  });
  list.Add([&] { calls.push_back("never"); });
  list.Invoke();
  EXPECT_EQ(calls, (Calls{"kept"}));
  EXPECT_TRUE(list.empty());
}

TEST(CallbacksTest, TokensAreUniqueAndUnknownOnesAreRefused) {
  Callbacks<> list;
  EXPECT_EQ(list.Add(nullptr), 0u);
  const auto a = list.Add([] {});
  const auto b = list.Add([] {});
  EXPECT_NE(a, 0u);
  EXPECT_NE(a, b);
  EXPECT_TRUE(list.Remove(a));
  EXPECT_FALSE(list.Remove(a));
  EXPECT_FALSE(list.Remove(0));
  // Only b is left: a was removed, and the null callback got token 0 and was not stored.
  EXPECT_EQ(list.size(), 1u);
}

}  // namespace
}  // namespace engine
