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
#include "content/level/LevelPlacement.h"
#include "content/world/WorldNavMesh.h"
#include "platform/engine/NavMesh.h"

namespace content {
namespace {

using Json = nlohmann::json;

// Changes the shipped data at two stages and checks the refusal. A Mutant alters the JSON before
// it is parsed, with a marker swapped for raw number text where a Json value could not hold it. A
// Misplacement alters level specs that have already loaded and hands them straight to
// CheckLevelPlacements with the shipped navigation mesh. The remaining tests cover the file size
// limit, a goal cut off from its spawn on a small handmade mesh, the shipped levels as the passing
// case, and the whole path through LoadGameData.
constexpr const char* kRaw = "@raw@";  // stands for a number JSON text can hold but a Json cannot

// Reads the file anew on each call, so a change made for one case cannot leak into the next.
Json Shipped(const char* file) {
  return ReadJsonFile(std::filesystem::path(HAULPARK_SOURCE_DIR) / "data" / file);
}

struct Mutant {
  const char* name;
  const char* file;  // "world.json" or "levels.json"
  std::function<void(Json&)> change;
  // Left empty by the cases that never insert the marker; Text does not read it then.
  const char* raw;    // the text that replaces kRaw, if the change puts it in
  const char* error;  // expected within the message
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Mutant.
// Without it a failing case would be shown as the raw bytes of the struct.
void PrintTo(const Mutant& m, std::ostream* out) {
  *out << m.name;
}

// Takes the Json by value and changes that copy. The marker is written out as a string and then
// replaced in the text, so "bonus":"@raw@" becomes "bonus":1e999.
std::string Text(const Mutant& m, Json json) {
  m.change(json);
  std::string text = json.dump();
  // The quotes belong to the search text; if they stayed behind, the parser would meet a string
  // instead of a number.
  const std::string marker = std::string("\"") + kRaw + "\"";
  // Only the first marker is replaced, so a change may insert it once.
  if (const size_t at = text.find(marker); at != std::string::npos)
    text.replace(at, marker.size(), m.raw);
  return text;
}

class DataMutantTest : public ::testing::TestWithParam<Mutant> {};

TEST_P(DataMutantTest, IsRefusedWithTheFileTheFieldAndTheReason) {
  const Mutant& m = GetParam();
  std::string error;
  // Wrapped in a std::string because comparing two char pointers would compare addresses, not
  // text.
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

// Makes points that are wrong only in their number. The x runs from 0 to 399 and starts again, so
// point 399 is {399, 5} and point 400 is {0, 5}: neighbours always differ, which keeps the rule
// against repeated road points out of play, and none is far from the origin.
Json ManyPoints(size_t n) {
  Json list = Json::array();
  for (size_t i = 0; i < n; ++i) list.push_back({static_cast<double>(i % 400), 5.0});
  return list;
}

// A double ends near 1.8e308, so each raw number here overflows; the cases vary the sign, the
// exponent's spelling and the depth of the field. The list cases go over a stated count, such as
// 100000 trees against 1000.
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
                 // Each inner list starts with a string, so the braces make an object with center
                 // and size. The 10000 entries are twenty times the limit of 500.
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
    // The inner scope closes the stream, so the whole file is on disk before it is loaded.
    std::ofstream out(folder.path() / "world.json");
    out << Shipped("world.json").dump();
    // Spaces after the value are legal JSON, so the content stays valid. The padding alone equals
    // the limit, and the text before it takes the file over.
    out << std::string(kMaxDataFileBytes, ' ');
  }
  const GameDataLoad load = LoadGameData(folder.path());
  EXPECT_FALSE(load.data);
  EXPECT_NE(load.error.find("world.json: "), std::string::npos) << load.error;
  EXPECT_NE(load.error.find("a data file may have"), std::string::npos) << load.error;
}

// Placements the file format allows but no one can finish: the loader checks them against
// the walkable mesh and names the field.
struct Misplacement {
  // Used unchanged as the test's name, so it may hold only letters, digits and underscores.
  const char* name;
  std::function<void(std::vector<LevelSpec>&, const WorldLayout&)> change;
  const char* error;
};

void PrintTo(const Misplacement& m, std::ostream* out) {
  *out << m.name;
}

// The layout's centre is a flat pair whose y is the world's z; the height is set to 0.
engine::Vec3 BuildingCentre(const WorldLayout& world, size_t i) {
  return {world.buildings[i].center.x, 0, world.buildings[i].center.y};
}

class LevelPlacementTest : public ::testing::TestWithParam<Misplacement> {};

TEST_P(LevelPlacementTest, IsRefusedWithItsField) {
  const GameDataLoad& shipped = ShippedGameData();
  ASSERT_TRUE(shipped.data) << shipped.error;
  // A copy, because the shipped data is shared with other tests and must not keep the
  // misplacement.
  std::vector<LevelSpec> levels = shipped.data->levels;
  GetParam().change(levels, shipped.data->world);
  const std::string error = CheckLevelPlacements(levels, *shipped.data->navMesh, "levels.json");
  EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Levels, LevelPlacementTest,
    ::testing::Values(
        Misplacement{"TruckGoalInABuilding",
                     [](std::vector<LevelSpec>& l, const WorldLayout& w) {
                       l[2].truckFirstParking.position = BuildingCentre(w, 0);
                     },
                     "levels.json: levels[2].truckFirstParking: lies off the drivable ground"},
        Misplacement{"CarGoalInABuilding",
                     [](std::vector<LevelSpec>& l, const WorldLayout& w) {
                       l[5].carParking.position = BuildingCentre(w, 5);
                     },
                     "levels.json: levels[5].carParking: lies off the drivable ground"},
        Misplacement{"TruckBayTurnedAcross",
                     [](std::vector<LevelSpec>& l, const WorldLayout&) {
                       // Only the heading changes. The position is still on drivable ground, so
                       // this reaches the check of the vehicle's fit, not the one for the point.
                       l[4].truckSecondParking.yaw += 90;
                     },
                     "levels.json: levels[4].truckSecondParking: the vehicle does not fit"},
        Misplacement{
            "CarTurnedAcross",
            [](std::vector<LevelSpec>& l, const WorldLayout&) { l[10].carSpawn.yaw += 90; },
            "levels.json: levels[10].carSpawn: the vehicle does not fit"}),
    [](const auto& info) { return std::string(info.param.name); });

// An empty string means no complaint. This guards against a check so strict that it would refuse
// everything.
TEST(LevelPlacementTest, TheShippedLevelsPass) {
  const GameDataLoad& shipped = ShippedGameData();
  ASSERT_TRUE(shipped.data) << shipped.error;
  EXPECT_EQ(CheckLevelPlacements(shipped.data->levels, *shipped.data->navMesh, "levels.json"), "");
}

// Two yards with no way between them: a goal on the other one cannot be reached.
TEST(LevelPlacementTest, AGoalTheSpawnHasNoWayToIsRefused) {
  // Two squares of 60 m, with an empty strip between x 60 and x 80.
  const std::vector<glm::vec3> vertices = {{0, 0, 0},  {60, 0, 0},  {60, 0, 60},  {0, 0, 60},
                                           {80, 0, 0}, {140, 0, 0}, {140, 0, 60}, {80, 0, 60}};
  // Two triangles for each yard. The yards share no vertex, so nothing joins them.
  const std::vector<int> indices = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};
  std::string error;
  const auto nav = engine::NavMesh::Build(vertices, indices, {}, &error);
  ASSERT_TRUE(nav) << error;
  LevelSpec level;
  // Level 1 may lack the car's poses and the second parking, so only the two positions below need
  // setting.
  level.number = 1;
  level.truckSpawn.position = {30, 0, 30};
  level.truckFirstParking.position = {110, 0, 30};
  std::vector<LevelSpec> levels{level};
  EXPECT_NE(
      CheckLevelPlacements(levels, *nav, "levels.json")
          .find("levels.json: levels[0].truckFirstParking: cannot be reached from truckSpawn"),
      std::string::npos);
  // Moves the goal into the spawn's own yard, 10 m away. The pass that follows shows that the gap
  // was the only fault.
  levels[0].truckFirstParking.position = {30, 0, 40};
  EXPECT_EQ(CheckLevelPlacements(levels, *nav, "levels.json"), "");
}

// The loader refuses such a level file as it refuses any bad field.
TEST(LevelPlacementTest, TheGameDataLoadReportsAMisplacedGoal) {
  app::testing::TempFolder folder;
  const std::filesystem::path shipped = std::filesystem::path(HAULPARK_SOURCE_DIR) / "data";
  // Copies the whole data folder, so that the levels file rewritten below is the only difference
  // from the shipped data.
  std::filesystem::copy(shipped, folder.path(), std::filesystem::copy_options::recursive);
  const WorldLoad world = LoadWorldLayout(shipped / "world.json");
  ASSERT_TRUE(world.layout);
  Json levels = Shipped("levels.json");
  // The building stands inside the world's ground, so the field parses; the refusal comes from the
  // placement check that LoadGameData runs afterwards.
  levels["levels"][2]["truckFirstParking"]["at"] = {world.layout->buildings[0].center.x,
                                                    world.layout->buildings[0].center.y};
  std::ofstream(folder.path() / "levels.json") << levels.dump();
  const GameDataLoad load = LoadGameData(folder.path());
  EXPECT_FALSE(load.data);
  EXPECT_NE(load.error.find("levels.json: levels[2].truckFirstParking: lies off"),
            std::string::npos)
      << load.error;
}

}  // namespace
}  // namespace content
