#include <gtest/gtest.h>
#include <signal.h>

#include <string>

#include "DriverProcess.h"

namespace app::testing {
namespace {

// A key the driver has confirmed is on disk: a kill right after the answer loses nothing.
TEST(StoreDurabilityTest, KeysWrittenThroughTheDriverSurviveSigkill) {
  TempFolder folder;
  constexpr int kKeys = 20;
  {
    DriverProcess writer(folder.path());
    ASSERT_TRUE(writer.child().started());
    for (int i = 0; i < kKeys; ++i) {
      const Json answer =
          writer.Send({{"cmd", "pref_set"},
                       {"key", "Key" + std::to_string(i)},
                       {"type", i % 2 ? "string" : "int"},
                       {"value", i % 2 ? Json("text " + std::to_string(i)) : Json(i * 100)}});
      ASSERT_EQ(answer.value("ok", false), true) << writer.lastRaw() << writer.Stderr();
    }
    writer.child().Kill();  // at once, after the last answer arrived
    EXPECT_EQ(writer.child().Wait(), 128 + SIGKILL);
  }
  DriverProcess reader(folder.path());
  for (int i = 0; i < kKeys; ++i) {
    SCOPED_TRACE(i);
    const Json answer = reader.Send({{"cmd", "pref"}, {"key", "Key" + std::to_string(i)}});
    ASSERT_EQ(answer.value("exists", false), true) << reader.lastRaw() << reader.Stderr();
    if (i % 2)
      EXPECT_EQ(answer["value"], "text " + std::to_string(i));
    else
      EXPECT_EQ(answer["value"], i * 100);
  }
  EXPECT_EQ(reader.Stderr().find("corrupt"), std::string::npos) << reader.Stderr();
}

}  // namespace
}  // namespace app::testing
