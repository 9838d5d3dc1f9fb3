// Reading the world and level files: every malformed field is refused with the file and the
// path of the field, and nothing throws.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "app/DriverProcess.h"
#include "content/GameData.h"
#include "content/data/DataReader.h"
#include "content/data/LevelTable.h"
#include "content/data/WorldLayout.h"

namespace content {
namespace {

using Json = nlohmann::json;

// Spoils copies of the shipped JSON in one place each and checks the message the parsers return.
// The two parameterised suites apply a BadField to a fresh copy, turn it back into text and parse
// that, so the text parser runs as it would for a file. The level suite needs a world that parses
// first, because level positions are judged against its layout. The plain tests cover poses that
// may be absent, heights taken from the surface, loading from a folder and the meshes built from a
// layout.
Json Shipped(const char* file) {
  return ReadJsonFile(std::filesystem::path(HAULPARK_SOURCE_DIR) / "data" / file);
}

struct BadField {
  // Also becomes the test's name once other characters are turned into underscores, so two labels
  // in one suite must differ in more than punctuation.
  const char* what;
  // Edits the copy in place. The indices refer to the shipped data: a non-const index past the end
  // of a Json array pads it with nulls instead of failing, so after shortening a shipped list a
  // case could test another fault than its label says.
  std::function<void(Json&)> spoil;
  const char* error;  // expected within the message
};

class WorldFileTest : public ::testing::TestWithParam<BadField> {};

TEST_P(WorldFileTest, RefusesTheBadFieldNamingItsPath) {
  Json world = Shipped("world.json");
  GetParam().spoil(world);
  const WorldLoad load = ParseWorldLayout(world.dump(), "world.json");
  EXPECT_FALSE(load.layout);
  // A substring is enough, so an expected text may begin at the field's path and stop before the
  // end of the message. The full message is printed when the search fails.
  EXPECT_NE(load.error.find(GetParam().error), std::string::npos) << load.error;
}

INSTANTIATE_TEST_SUITE_P(
    Fields, WorldFileTest,
    ::testing::Values(
        BadField{"no roads", [](Json& w) { w.erase("roads"); }, "world.json: roads: missing"},
        BadField{"a point that is no pair", [](Json& w) { w["roads"][0]["points"][1] = "x"; },
                 "world.json: roads[0].points[1]: expected an array, found string"},
        BadField{"a road too wide", [](Json& w) { w["roads"][2]["width"] = 100; },
                 "roads[2].width: expected a number from 3 to 40, found 100"},
        BadField{"an unknown obstacle", [](Json& w) { w["obstacles"][3]["kind"] = "tank"; },
                 "obstacles[3].kind: expected \"car\""},
        BadField{"a flat building",
                 [](Json& w) {
                   // The braced list becomes a JSON array. Only the first size, 0, is below the
                   // minimum of 1; both fives are in range.
                   w["buildings"][0]["size"] = {0, 5, 5};
                 },
                 "buildings[0].size: sizes must be from 1 to 200 m"},
        BadField{"a far point",
                 [](Json& w) {
                   // The x of 5000 alone puts the tree beyond the 2000 m limit.
                   w["trees"][0] = {5000, 0};
                 },
                 "trees[0]: lies more than 2000 m from the origin"},
        BadField{"no off-road set", [](Json& w) { w.erase("offRoad"); }, "offRoad: missing"},
        BadField{"a hill without height", [](Json& w) { w["offRoad"]["hills"][1].erase("height"); },
                 "offRoad.hills[1].height: missing"},
        BadField{"a repeated road point",
                 [](Json& w) { w["roads"][1]["points"][1] = w["roads"][1]["points"][0]; },
                 "roads[1].points[1]: repeats the point before it"},
        BadField{"not an object", [](Json& w) { w = Json::array(); },
                 "world.json: expected an object, found array"}),
    [](const auto& info) {
      std::string name = info.param.what;
      // GoogleTest wants letters, digits and underscores in a parameter's name, so "a flat
      // building" becomes "a_flat_building". The cast matters because isalnum is undefined for a
      // negative char.
      for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

class LevelFileTest : public ::testing::TestWithParam<BadField> {};

TEST_P(LevelFileTest, RefusesTheBadFieldNamingItsPath) {
  const WorldLoad world = ParseWorldLayout(Shipped("world.json").dump(), "world.json");
  // Stops the test here, since the layout is dereferenced below and a broken world would otherwise
  // be blamed on the level file.
  ASSERT_TRUE(world.layout) << world.error;
  Json levels = Shipped("levels.json");
  GetParam().spoil(levels);
  const LevelLoad load = ParseLevelTable(levels.dump(), "levels.json", *world.layout);
  EXPECT_FALSE(load.ok());
  // A refused file must not leave behind the levels that were read before the bad field.
  EXPECT_TRUE(load.levels.empty());
  EXPECT_NE(load.error.find(GetParam().error), std::string::npos) << load.error;
}

INSTANTIATE_TEST_SUITE_P(
    Fields, LevelFileTest,
    ::testing::Values(
        BadField{"nineteen levels", [](Json& l) { l["levels"].erase(19); },
                 "levels.json: levels: expected 20 elements, found 19"},
        BadField{"a spawn off the ground",
                 [](Json& l) {
                   // What counts as outside comes from the layout handed to the parser, so a
                   // shipped world with a large enough ground would make this spawn legal and the
                   // case fail.
                   l["levels"][4]["truckSpawn"]["at"] = {1000, 0};
                 },
                 "levels[4].truckSpawn.at: lies outside the world's ground"},
        BadField{"a full level without its first parking",
                 [](Json& l) { l["levels"][2].erase("truckFirstParking"); },
                 "levels[2].truckFirstParking: missing"},
        BadField{"a negative bonus", [](Json& l) { l["levels"][0]["bonus"] = -5; },
                 "levels[0].bonus: expected a whole number from 0 to 100000, found -5"},
        BadField{"a fractional bonus", [](Json& l) { l["levels"][0]["bonus"] = 12.5; },
                 "levels[0].bonus: expected a whole number"},
        BadField{"an empty opening line", [](Json& l) { l["levels"][7]["opening"] = ""; },
                 "levels[7].opening: must not be empty"},
        BadField{"a coin with a height",
                 [](Json& l) {
                   // A coin is given by two ground coordinates, so a third number is refused by
                   // the element count, not by its value.
                   l["levels"][9]["coins"][0] = {1, 2, 3};
                 },
                 "levels[9].coins[0]: expected 2 elements, found 3"},
        BadField{"a yaw as text", [](Json& l) { l["levels"][5]["carParking"]["yaw"] = "north"; },
                 "levels[5].carParking.yaw: expected a number, found string"}),
    [](const auto& info) {
      std::string name = info.param.what;
      for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

// Absence is judged per level: truckFirstParking may be missing from index 1, level 2, while the
// suite above has the same field refused as missing at index 2, level 3.
TEST(LevelFileTest, LevelsOneAndTwoMayLeaveOutThePosesTheyNeverRead) {
  const WorldLoad world = ParseWorldLayout(Shipped("world.json").dump(), "world.json");
  ASSERT_TRUE(world.layout);
  Json levels = Shipped("levels.json");
  for (const char* key : {"carSpawn", "carParking", "truckSecondParking"})
    levels["levels"][0].erase(key);
  levels["levels"][1].erase("truckFirstParking");
  const LevelLoad load = ParseLevelTable(levels.dump(), "levels.json", *world.layout);
  ASSERT_TRUE(load.ok()) << load.error;
  // A pose left out takes the position of truckSpawn, so later code finds a usable position
  // instead of an unset one.
  EXPECT_EQ(load.levels[0].carSpawn.position, load.levels[0].truckSpawn.position);
  EXPECT_EQ(load.levels[1].truckFirstParking.position, load.levels[1].truckSpawn.position);
}

TEST(LevelFileTest, PosesStandOnTheWorldsSurface) {
  const WorldLoad world = ParseWorldLayout(Shipped("world.json").dump(), "world.json");
  ASSERT_TRUE(world.layout);
  const LevelLoad load =
      ParseLevelTable(Shipped("levels.json").dump(), "levels.json", *world.layout);
  ASSERT_TRUE(load.ok()) << load.error;
  // The list counts from 0, so index 13 is level 14.
  const LevelSpec& quarry = load.levels[13];  // on the hills' trail
  // The file gives only two coordinates for a pose. The height is worked out from the hills at
  // that x and z, so it has to agree with OffRoadHeight at the same point.
  EXPECT_NEAR(quarry.truckFirstParking.position.y,
              world.layout->OffRoadHeight(quarry.truckFirstParking.position.x,
                                          quarry.truckFirstParking.position.z),
              1e-5f);
  EXPECT_EQ(load.levels[0].truckSpawn.position.y, 0);  // in town
}

// One folder passes through three states, and their order matters: the world is read before the
// levels, so the first two errors name world.json although levels.json is absent throughout.
TEST(GameDataFilesTest, MissingOrBrokenFilesGiveAClearErrorAndNoData) {
  app::testing::TempFolder folder;
  GameDataLoad missing = LoadGameData(folder.path());
  EXPECT_FALSE(missing.data);
  EXPECT_NE(missing.error.find("world.json: cannot be opened"), std::string::npos) << missing.error;

  // The temporary stream is destroyed at the end of the statement, which flushes and closes the
  // file before the load below opens it.
  std::ofstream(folder.path() / "world.json") << "{ \"roads\": [";
  GameDataLoad broken = LoadGameData(folder.path());
  EXPECT_FALSE(broken.data);
  EXPECT_NE(broken.error.find("world.json: not valid JSON"), std::string::npos) << broken.error;

  // Opening the file again truncates it, so nothing of the broken text remains and the load gets
  // as far as the absent levels.json.
  std::ofstream(folder.path() / "world.json") << Shipped("world.json").dump();
  GameDataLoad noLevels = LoadGameData(folder.path());
  EXPECT_FALSE(noLevels.data);
  EXPECT_NE(noLevels.error.find("levels.json: cannot be opened"), std::string::npos)
      << noLevels.error;
}

// The world's meshes are made from the layout on first use and kept; a copy of the data (a
// changed world) makes its own from its layout.
TEST(GameDataFilesTest, TheWorldsMeshesAreMadeOnceFromTheLayoutTheyBelongTo) {
  const GameDataLoad& load = ShippedGameData();
  ASSERT_TRUE(load.data) << load.error;
  const WorldMeshes& meshes = load.data->Meshes();
  ASSERT_TRUE(meshes.ground && meshes.offRoad && meshes.offRoadGround);
  EXPECT_FALSE(meshes.roads.empty());
  EXPECT_FALSE(meshes.buildings.empty());
  EXPECT_GT(meshes.ground->triangleCount(), 0);
  // The same address and the same ground mesh show that a second call hands back the kept meshes.
  EXPECT_EQ(&load.data->Meshes(), &meshes);
  EXPECT_EQ(load.data->Meshes().ground, meshes.ground) << "made once";

  // A copy by value, so the shared shipped data keeps its size. The change has to come before the
  // copy's first Meshes() call, because that call builds from the layout as it then stands.
  GameData wider = *load.data;
  wider.world.groundHalfSize *= 2;
  const WorldMeshes& own = wider.Meshes();
  ASSERT_TRUE(own.ground);
  EXPECT_NE(own.ground, meshes.ground);
  // Doubling the half size should roughly double the largest x; a factor of 1.5 proves the growth
  // without fixing the exact edge.
  EXPECT_GT(own.ground->boundsMax().x, meshes.ground->boundsMax().x * 1.5f);
}

}  // namespace
}  // namespace content
