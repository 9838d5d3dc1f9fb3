// A remote values source nested without end is refused while it is read, and values nested
// a little come back as their text.
#include <gtest/gtest.h>

#include <string>

#include "services/backend/RemoteSource.h"

namespace remote_testing {
namespace {

TEST(RemoteSourceDepthTest, DeepNestingIsRefusedAndShallowNestingKept) {
  const std::string deep = R"({"Key":)" + std::string(200000, '[') + std::string(200000, ']') + "}";
  const auto refused = services::detail::ParseValues(deep);
  EXPECT_FALSE(refused.values.has_value());
  EXPECT_NE(refused.error.find("nested deeper"), std::string::npos) << refused.error;

  const auto kept = services::detail::ParseValues(R"({"Key":[1,[2,{"a":3}]]})");
  ASSERT_TRUE(kept.values.has_value()) << kept.error;
  EXPECT_EQ(kept.values->at("Key"), R"([1,[2,{"a":3}]])");
}

}  // namespace
}  // namespace remote_testing
