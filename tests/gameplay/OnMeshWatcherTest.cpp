// The route line's on-mesh watcher: it switches the drawer back on only when the drawer stands
// over the walkable mesh and has not moved since the previous frame's failed test, and it logs
// its answer when the answer changes, not every frame.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine_core/WorldFixture.h"
#include "gameplay/IsVehicleOnNavMesh.h"
#include "navigation/NavTestGeometry.h"
#include "platform/engine/Log.h"
#include "platform/engine/LogCapture.h"
#include "platform/engine/Navigation.h"
#include "platform/engine/SceneObject.h"

namespace {

using engine::SceneObject;
using engine::Vec3;

class OnMeshWatcherTest : public engine::testing::WorldFixture {
 protected:
  void SetUp() override {
    const engine::testing::Geometry road = engine::testing::Geometry().Quad(0, 0, 40, 10);
    mesh = engine::NavMesh::Build(road.vertices, road.indices);
    ASSERT_TRUE(mesh);
    engine::Navigation::SetActive(mesh);
    engine::Log::SetEnabled(true);
  }
  void TearDown() override {
    engine::Navigation::SetActive(nullptr);
    WorldFixture::TearDown();
  }

  // A switched-off drawer at `at`, and its watcher.
  void Place(Vec3 at) {
    drawer = engine::CreateObject("PathDrawer");
    drawer->transform().setPosition(at);
    drawer->SetActive(false);
    watcher = engine::CreateObject("IsVehicleOnNavMesh")->AddComponent<IsVehicleOnNavMesh>();
    watcher->pathDrawer = drawer;
    watcher->setEnabled(false);
    watcher->setEnabled(true);  // records the drawer's place, as when enabled in the scene
  }
  static int WatcherLines(uint64_t since) {
    int n = 0;
    for (const auto& line : engine::Log::Capture().Since(since).lines)
      if (line.text.rfind("Route line on the walkable mesh", 0) == 0) ++n;
    return n;
  }

  std::shared_ptr<engine::NavMesh> mesh;
  SceneObject* drawer = nullptr;
  IsVehicleOnNavMesh* watcher = nullptr;
};

TEST_F(OnMeshWatcherTest, SwitchesTheDrawerOnOnlyOverTheMeshAndStandingStill) {
  struct Case {
    const char* what;
    Vec3 at;
    bool switchedOn;
  };
  const Case cases[] = {
      {"standing still over the mesh", {20, 0.5f, 5}, true},
      {"within the search radius but beside the mesh", {20, 0.5f, 11.5f}, false},
      {"beyond the search radius", {20, 0.5f, 16}, false},
      {"below the mesh", {20, -0.5f, 5}, false},
  };
  for (const Case& c : cases) {
    Place(c.at);
    Frames(2);
    EXPECT_EQ(drawer->activeSelf(), c.switchedOn) << c.what;
    engine::Destroy(drawer);
    engine::Destroy(watcher->gameObject());
    Frames(1);
  }
}

TEST_F(OnMeshWatcherTest, AMovingDrawerStaysOffUntilItStopsAndLeavingTheMeshIsLoggedOnce) {
  Place({5, 0.5f, 5});
  drawer->transform().setPosition({6, 0.5f, 5});  // moved since it was recorded
  const uint64_t mark = engine::Log::Capture().NextSeq();
  for (int i = 0; i < 60; ++i) {
    drawer->transform().Translate({0.2f, 0, 0});
    Frames(1);
    ASSERT_FALSE(drawer->activeSelf()) << "frame " << i;
  }
  EXPECT_EQ(WatcherLines(mark), 1) << "one line while it drives over the mesh, not one a frame";
  Frames(1);  // it stopped: the test of this frame failed on the move, the next one holds
  Frames(1);
  EXPECT_TRUE(drawer->activeSelf());
  EXPECT_EQ(WatcherLines(mark), 1) << "stopping does not change where it stands";
  drawer->transform().setPosition({20, 0.5f, 16});  // off the mesh
  Frames(30);
  EXPECT_EQ(WatcherLines(mark), 2) << "one more line when it left the mesh";
}

TEST(ApproximatelyEqualTest, ToleranceScalesWithTheNumbers) {
  const float tiny = std::numeric_limits<float>::denorm_min();
  struct Case {
    float a, b;
    bool equal;
  } const cases[] = {
      {1.0f, 1.0f, true},          {1.0f, 1.0000005f, true},   {1.0f, 1.000002f, false},
      {1000.0f, 1000.0005f, true}, {1000.0f, 1000.01f, false}, {0.0f, 7 * tiny, true},
      {0.0f, 9 * tiny, false},     {-5.0f, 5.0f, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ApproximatelyEqual(c.a, c.b), c.equal) << c.a << " vs " << c.b;
}

}  // namespace
