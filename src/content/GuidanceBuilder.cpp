#include "content/GuidanceBuilder.h"

#include "content/looks/GuidanceLooks.h"
#include "gameplay/GameManager.h"
#include "gameplay/IsVehicleOnNavMesh.h"
#include "gameplay/PathDrawer.h"
#include "platform/engine/Component.h"
#include "platform/engine/NavAgent.h"
#include "platform/engine/Render.h"
#include "platform/engine/SceneObject.h"

namespace content {

namespace {

// The drawer floats this far above where the truck starts, so that it stands over the mesh.
constexpr float kDrawerLift = 0.5f;

// Gives the route line the vehicles that the level director has just created, and starts the
// drawer at the truck so that the first path leads from it.
class RouteLineVehicles final : public engine::Component {
 public:
  engine::Ref<PathDrawer> drawer;

 protected:
  void OnCreate() override {
    GameManager* director = GameManager::Instance.get();
    if (!drawer || !director) return;
    drawer->car = director->car;
    drawer->truck = director->truck;
    if (engine::SceneObject* truck = director->truck.get())
      drawer->transform().setPosition(truck->transform().position() +
                                      engine::Vec3(0, kDrawerLift, 0));
  }
};

}  // namespace

void BuildRouteGuidance() {
  engine::SceneObject* object = engine::CreateObject("PathDrawer");
  object->AddComponent<engine::NavAgent>();
  auto* line = object->AddComponent<engine::LineRenderer>();
  line->setSharedMaterial(looks::RouteLineMaterial());
  line->alignment = engine::LineRenderer::Alignment::Ground;
  line->heightOffset = 0.12f;
  line->startColor = line->endColor = engine::Vec4(1);
  auto* drawer = object->AddComponent<PathDrawer>();
  object->AddComponent<RouteLineVehicles>()->drawer = drawer;

  auto* watcher = engine::CreateObject("IsVehicleOnNavMesh")->AddComponent<IsVehicleOnNavMesh>();
  watcher->pathDrawer = object;
}

}  // namespace content
