/*
 * Makes the coin and the route arrows of a level, and registers both as prefabs by path.
 * Registration stores only small functions: the game data is fetched and the routes are planned
 * when a marker prefab is built, so the arrows suit the truck being played at that moment.
 * BuildRouteArrows can also be called directly with chosen data and truck.
 */
#include "content/prefabs/LevelPrefabs.h"

#include "content/GameData.h"
#include "content/level/StageRoutes.h"
#include "content/looks/TownLooks.h"
#include "content/looks/VehicleLooks.h"
#include "core/PlayedTruck.h"
#include "platform/engine/Log.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Render.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Scenes.h"

namespace content {

namespace {

constexpr float kCoinRadius = 1.1f;  // the trigger is a little wider than the coin
constexpr float kCoinLift = 1.1f;    // the coin's centre above the ground
constexpr float kArrowLift = 0.08f;

}  // namespace

std::string WaypointsPrefabPath(int level) {
  return "Waypoints/Level" + std::to_string(level) + "Arrows";
}

// The root stays at ground level, while the trigger and the model are both raised by kCoinLift and
// so share a centre. The spinner sits on the model, which leaves the root and its trigger still.
engine::SceneObject* BuildCoin(engine::SceneObject* parent) {
  engine::SceneObject* root = engine::CreateObject("coin", parent);
  root->setTag("coin");
  auto* trigger = root->AddComponent<engine::SphereCollider>();
  trigger->setIsTrigger(true);
  trigger->setRadius(kCoinRadius);
  trigger->setCenter({0, kCoinLift, 0});
  engine::SceneObject* model = engine::CreateObject("Model", root);
  model->transform().setLocalPosition({0, kCoinLift, 0});
  auto* renderer =
      model->AddComponent<engine::MeshRenderer>(looks::CoinMesh(), looks::PaintMaterial());
  renderer->castShadows = false;
  model->AddComponent<engine::Spinner>()->degreesPerSecond = 150;
  return root;
}

// `data.navMesh` is dereferenced unchecked, so the data must carry a mesh. Each stage gets its own
// hidden group, and arrow numbers start again from 0 in each, so a stage can be shown by itself.
engine::SceneObject* BuildRouteArrows(const GameData& data, int level, int truckId,
                                      engine::SceneObject* parent) {
  const LevelSpec& layout = data.Level(level);
  engine::SceneObject* root =
      engine::CreateObject("Level" + std::to_string(layout.number) + "Arrows", parent);
  const LevelRoutes routes = PlanLevelRoutes(*data.navMesh, layout, truckId);
  for (size_t stage = 0; stage < routes.size(); ++stage) {
    engine::SceneObject* group = engine::CreateObject("Stage" + std::to_string(stage), root);
    int n = 0;
    for (const RoutePoint& p : PointsAlong(routes[stage].points, kArrowSpacing, 6, 4)) {
      engine::SceneObject* arrow = engine::CreateObject("Arrow" + std::to_string(n++), group);
      const engine::Vec3 at = p.position + engine::Vec3(0, kArrowLift, 0);
      arrow->transform().setPosition(at);
      // The target is measured from the raised point, not from the route point; otherwise each
      // arrow would tip down towards the ground by the lift.
      arrow->transform().LookAt(at + p.direction);
      auto* r =
          arrow->AddComponent<engine::MeshRenderer>(looks::RouteArrowMesh(), looks::GlowMaterial());
      r->castShadows = false;
      r->receiveShadows = false;
    }
    group->SetActive(false);
  }
  return root;
}

void RegisterLevelPrefabs() {
  engine::Prefabs::Register(kCoinPrefab,
                            [](engine::SceneObject* parent) { return BuildCoin(parent); });
  // The level is captured by value because the function runs after this loop has ended.
  for (int level = 1; level <= kLevelCount; ++level)
    engine::Prefabs::Register(WaypointsPrefabPath(level), [level](engine::SceneObject* parent) {
      const GameDataLoad& load = ShippedGameData();
      // If the data failed to load, the caller still gets a root of the usual name, but one
      // without stage groups, so code that looks for them must cope with finding none.
      if (!load.data) {
        engine::Log::Error("No route markers for level " + std::to_string(level) + ": " +
                           load.error);
        return engine::CreateObject("Level" + std::to_string(level) + "Arrows", parent);
      }
      return BuildRouteArrows(*load.data, level, PlayedTruck::Id(), parent);
    });
}

}  // namespace content
