// Input no client should send, and the driver's answers that must not lose what the game holds:
// numbers beyond what a field can hold, deep nesting, over-long lines, exact floats, and
// whether a write reached the disk.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "DriverProcess.h"

namespace app::testing {
namespace {

class DriverBadInputTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(driver.child().started()); }

  Json Send(const std::string& line) {
    Json answer = driver.SendLine(line);
    EXPECT_TRUE(answer.is_object()) << "no answer: " << driver.lastRaw() << "\n" << driver.Stderr();
    return answer;
  }
  Json Ok(const std::string& line) {
    Json answer = Send(line);
    EXPECT_EQ(answer.value("ok", false), true) << line << " -> " << driver.lastRaw();
    return answer;
  }
  std::string Error(const std::string& line) {
    Json answer = Send(line);
    EXPECT_EQ(answer.value("ok", true), false) << line << " -> " << driver.lastRaw();
    return answer.value("error", std::string());
  }
  // The peak memory of the driver process, in kB.
  long PeakMemoryKb() {
    std::ifstream status("/proc/" + std::to_string(driver.child().pid()) + "/status");
    std::string line;
    while (std::getline(status, line))
      if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return -1;
  }

  TempFolder folder;
  DriverProcess driver{folder.path()};
};

// A value that fits a double but not the float the field is kept in is refused by name, and
// the game's state stays finite.
TEST_F(DriverBadInputTest, NumbersOutsideTheFieldsRangeAreRefusedWithTheFieldsName) {
  struct Case {
    const char* line;
    const char* field;
  };
  const std::vector<Case> cases = {
      {R"({"cmd":"teleport","name":"FallingBox","position":[1e300,0,0]})", "position"},
      {R"({"cmd":"teleport","name":"FallingBox","position":[0,-3.5e38,0]})", "position"},
      {R"({"cmd":"teleport","name":"FallingBox","position":[0,0,2e5]})", "position"},
      {R"({"cmd":"teleport","name":"FallingBox","yaw":1e300})", "yaw"},
      {R"({"cmd":"slider","name":"Volume","value":1e39})", "value"},
      {R"({"cmd":"pref_set","key":"K","type":"float","value":3.5e38})", "value"},
      {R"({"cmd":"autopilot","on":true,"target":[1e300,0,0]})", "target"},
      {R"({"cmd":"autopilot","on":true,"target":[0,0,0],"size":[1,1e39,1]})", "size"},
      {R"({"cmd":"drive","throttle":1e300})", "throttle"},
  };
  const Json before = Ok(R"({"cmd":"find","name":"FallingBox"})");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_NE(Error(c.line).find(std::string("\"") + c.field + "\""), std::string::npos)
        << driver.lastRaw();
  }
  Ok(R"({"cmd":"frames","n":5})");
  const Json after = Ok(R"({"cmd":"find","name":"FallingBox"})");
  EXPECT_EQ(after["rotation"], before["rotation"]);
  for (const Json& v : after["position"]) EXPECT_TRUE(v.is_number()) << driver.lastRaw();
  EXPECT_FALSE(Ok(R"({"cmd":"pref","key":"K"})")["exists"].get<bool>());
  // The largest float itself is kept.
  Ok(R"({"cmd":"pref_set","key":"K","type":"float","value":3.4028234663852886e38})");
}

std::string Nested(int depth, const std::string& inner) {
  return std::string(static_cast<size_t>(depth), '[') + inner + std::string(depth, ']');
}

TEST_F(DriverBadInputTest, DeepNestingIsRefusedAndTheIdIsAStringOrANumber) {
  const std::vector<std::string> lines = {
      R"({"cmd":"ping","id":)" + Nested(100000, "1") + "}",
      R"({"cmd":"ping","id":)" + Nested(40, "") + "}",
      R"({"cmd":"ping","id":{"a":1}})",
      R"({"cmd":"ping","id":true})",
      R"({"cmd":"ping","id":null})",
      R"({"cmd":"find","name":)" + Nested(200000, "") + "}",
      Nested(300000, ""),
      R"({"cmd":"ping","n":1e999})",
  };
  for (const std::string& line : lines) {
    SCOPED_TRACE(line.substr(0, 60));
    const Json answer = Send(line);
    EXPECT_EQ(answer.value("ok", true), false) << driver.lastRaw().substr(0, 200);
    EXPECT_FALSE(answer.contains("id")) << "only a string or number comes back";
  }
  EXPECT_EQ(Ok(R"({"cmd":"ping","id":"tag-1"})")["id"], "tag-1");
  EXPECT_EQ(Ok(R"({"cmd":"ping","id":-2.5})")["id"], -2.5);
}

TEST_F(DriverBadInputTest, AnOverlongLineIsSkippedWithoutBeingHeld) {
  Ok(R"({"cmd":"frames","n":2})");  // up and running: its memory is in use
  const long before = PeakMemoryKb();
  ASSERT_GT(before, 0);
  // 96 MB on one line, then a command on the next: only the cap is ever held.
  const std::string chunk(1 << 20, 'x');
  ASSERT_TRUE(driver.child().Write(R"({"cmd":"ping","pad":")"));
  for (int i = 0; i < 96; ++i) ASSERT_TRUE(driver.child().Write(chunk));
  const Json answer = driver.SendLine(R"("})");
  EXPECT_EQ(answer.value("ok", true), false);
  EXPECT_NE(answer.value("error", std::string()).find("line too long"), std::string::npos);
  EXPECT_EQ(Ok(R"({"cmd":"ping","id":1})")["id"], 1) << "still in step";
  EXPECT_LT(PeakMemoryKb() - before, 32 * 1024) << "the line was held in memory";

  // Lines up to the cap are read; the end of a line may be "\r\n".
  EXPECT_EQ(Ok("{\"cmd\":\"ping\",\"id\":2}\r")["id"], 2);
  const std::string atCap = R"({"cmd":"ping","id":3})" + std::string((1 << 20) - 21, ' ');
  ASSERT_EQ(atCap.size(), size_t{1} << 20);
  EXPECT_EQ(Ok(atCap)["id"], 3);
  EXPECT_NE(Error(atCap + " ").find("line too long"), std::string::npos);
}

TEST_F(DriverBadInputTest, StoredFloatsAreAnsweredExactly) {
  struct Case {
    const char* written;
    const char* answered;  // the shortest form that reads back to the stored float
  };
  const std::vector<Case> cases = {
      {"126595.75", "126595.75"}, {"0.1", "0.1"},
      {"16777216", "16777216.0"}, {"3.4028234663852886e38", "3.4028235e+38"},
      {"1e-45", "1e-45"},         {"-0.3333333432674408", "-0.33333334"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.written);
    Ok(std::string(R"({"cmd":"pref_set","key":"F","type":"float","value":)") + c.written + "}");
    const Json value = Ok(R"({"cmd":"pref","key":"F"})")["value"];
    EXPECT_EQ(value.dump(), c.answered);
    EXPECT_EQ(static_cast<float>(value.get<double>()), std::strtof(c.written, nullptr));
  }
}

TEST_F(DriverBadInputTest, AWriteTheDiskKeepsIsDurable) {
  EXPECT_EQ(Ok(R"({"cmd":"pref_set","key":"Coins","type":"int","value":5})")["durable"], true);
}

// A store whose file cannot be made (here a folder stands where the file belongs) keeps the
// writes in memory, and says so in every answer and once in the log.
TEST(DriverStoreTest, AWriteKeptOnlyInMemoryIsNotDurable) {
  TempFolder folder;
  std::filesystem::create_directories(folder.path() / "prefs.sqlite" / "inside");
  DriverProcess driver(folder.path());
  for (int value : {5, 6}) {
    const Json answer = driver.SendLine(R"({"cmd":"pref_set","key":"Coins","type":"int","value":)" +
                                        std::to_string(value) + "}");
    EXPECT_EQ(answer.value("ok", false), true) << driver.lastRaw();
    EXPECT_EQ(answer.value("durable", true), false) << driver.lastRaw();
    EXPECT_EQ(answer.value("value", 0), value);
  }
  const Json log = driver.SendLine(R"({"cmd":"log"})");
  int cannotSave = 0, notKept = 0;
  for (const Json& line : log["lines"]) {
    const std::string text = line["text"].get<std::string>();
    if (text.find("progress cannot be saved") != std::string::npos) ++cannotSave;
    if (text.find("is not kept") != std::string::npos) ++notKept;
  }
  EXPECT_EQ(cannotSave, 1) << driver.lastRaw();
  EXPECT_EQ(notKept, 1) << driver.lastRaw();
  EXPECT_TRUE(std::filesystem::is_directory(folder.path() / "prefs.sqlite" / "inside"))
      << "what stands at the store's place is left alone";
}

}  // namespace
}  // namespace app::testing
