// Data files changed the ways a hand or a tool may change them: numbers no double holds, lists
// too long to build, files too large. Each is refused with the file, the field's path and the
// reason, and nothing throws or aborts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "app/DriverProcess.h"
#include "content/GameData.h"
#include "content/data/DataReader.h"
#include "content/data/LevelTable.h"
#include "content/data/WorldLayout.h"

namespace content {
namespace {

using Json = nlohmann::json;

constexpr const char* kRaw = "@raw@";  // stands for a number JSON text can hold but a Json cannot

Json Shipped(const char* file) {
  return ReadJsonFile(std::filesystem::path(HAULPARK_SOURCE_DIR) / "data" / file);
}

struct Mutant {
  const char* name;
  const char* file;  // "world.json" or "levels.json"
  std::function<void(Json&)> change;
  const char* raw;    // the text that replaces kRaw, if the change puts it in
  const char* error;  // expected within the message
};

void PrintTo(const Mutant& m, std::ostream* out) {
  *out << m.name;
}

std::string Text(const Mutant& m, Json json) {
  m.change(json);
  std::string text = json.dump();
  const std::string marker = std::string("\"") + kRaw + "\"";
  if (const size_t at = text.find(marker); at != std::string::npos)
    text.replace(at, marker.size(), m.raw);
  return text;
}

class DataMutantTest : public ::testing::TestWithParam<Mutant> {};

TEST_P(DataMutantTest, IsRefusedWithTheFileTheFieldAndTheReason) {
  const Mutant& m = GetParam();
  std::string error;
  if (std::string(m.file) == "world.json") {
    const WorldLoad load = ParseWorldLayout(Text(m, Shipped("world.json")), "world.json");
    EXPECT_FALSE(load.layout);
    error = load.error;
  } else {
    const WorldLoad world = ParseWorldLayout(Shipped("world.json").dump(), "world.json");
    ASSERT_TRUE(world.layout) << world.error;
    const LevelLoad load =
        ParseLevelTable(Text(m, Shipped("levels.json")), "levels.json", *world.layout);
    EXPECT_FALSE(load.ok());
    error = load.error;
  }
  EXPECT_NE(error.find(m.error), std::string::npos) << error;
}

Json ManyPoints(size_t n) {
  Json list = Json::array();
  for (size_t i = 0; i < n; ++i) list.push_back({static_cast<double>(i % 400), 5.0});
  return list;
}

INSTANTIATE_TEST_SUITE_P(
    Files, DataMutantTest,
    ::testing::Values(
        Mutant{"BonusBeyondADouble", "levels.json", [](Json& l) { l["levels"][0]["bonus"] = kRaw; },
               "1e999", "levels.json: levels[0].bonus: a number beyond the range of a double"},
        Mutant{"SpawnBeyondADouble", "levels.json",
               [](Json& l) { l["levels"][3]["truckSpawn"]["at"][0] = kRaw; }, "-1e999",
               "levels.json: levels[3].truckSpawn.at[0]: a number beyond the range"},
        Mutant{"GroundBeyondADouble", "world.json", [](Json& w) { w["groundHalfSize"] = kRaw; },
               "1e400", "world.json: groundHalfSize: a number beyond the range"},
        Mutant{"TreeBeyondADouble", "world.json", [](Json& w) { w["trees"][2][1] = kRaw; },
               "2E+999", "world.json: trees[2][1]: a number beyond the range"},
        Mutant{"HundredThousandTrees", "world.json",
               [](Json& w) { w["trees"] = ManyPoints(100000); }, "",
               "world.json: trees: expected 0 to 1000 elements, found 100000"},
        Mutant{"HundredThousandRocks", "world.json",
               [](Json& w) {
                 Json rocks = Json::array();
                 for (int i = 0; i < 10000; ++i) rocks.push_back({{"center", {1, 1}}, {"size", 1}});
                 w["offRoad"]["rocks"] = rocks;
               },
               "", "world.json: offRoad.rocks: expected 0 to 500 elements"},
        Mutant{"AHundredThousandPointRoad", "world.json",
               [](Json& w) { w["roads"][0]["points"] = ManyPoints(100000); }, "",
               "world.json: roads[0].points: expected 2 to 400 elements"},
        Mutant{"GroundTooLarge", "world.json", [](Json& w) { w["groundHalfSize"] = 5000; }, "",
               "world.json: groundHalfSize: expected a number from 50 to 2000"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DataFileSizeTest, AFileLargerThanTheLimitIsRefusedBeforeItIsRead) {
  app::testing::TempFolder folder;
  {
    std::ofstream out(folder.path() / "world.json");
    out << Shipped("world.json").dump();
    out << std::string(kMaxDataFileBytes, ' ');
  }
  const GameDataLoad load = LoadGameData(folder.path());
  EXPECT_FALSE(load.data);
  EXPECT_NE(load.error.find("world.json: "), std::string::npos) << load.error;
  EXPECT_NE(load.error.find("a data file may have"), std::string::npos) << load.error;
}

}  // namespace
}  // namespace content
