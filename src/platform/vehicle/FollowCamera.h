#pragma once
// The chase camera: a component that places its own object behind and above the vehicle it
// follows, swinging round smoothly as the vehicle turns, and pulled in front of buildings and
// walls in the way. It never stands inside a vehicle (its body, ramps or load) or inside a
// volume given to KeepOutOf (the parking markers): from there it rises over the top. Following
// a vehicle that carries another, it rises so that the load is seen. Put it on the camera's
// object. Without a target (or once the target is destroyed) it follows the vehicle the player
// drives. Deactivating its object stops it; on coming back it starts right behind the target.
// While nothing draws, the pose is worked out only when something reads it; the following
// itself (which vehicle, the smoothing) goes on every frame either way.
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

namespace engine {
class SceneObject;
}

namespace vehicle {

class ChaseCamera;
struct ChaseSettings;

class FollowCamera final : public engine::Component, private engine::DeferredPose {
 public:
  FollowCamera();
  ~FollowCamera() override;

  void SetTarget(engine::SceneObject* target);
  engine::SceneObject* target() const;
  // Third-person distance behind and height above the target (defaults: the truck's 11, 3.2).
  void SetDistance(float distance);
  float distance() const { return distance_; }
  void SetHeight(float height);
  float height() const { return height_; }

  float lookHeight = 1.2f;  // the camera aims this far above the target's origin
  float followRate = 4;     // how quickly it swings behind the target (1/s)
  float positionRate = 10;  // how quickly it catches up with the target's movement (1/s)
  float snapDistance = 40;  // a target farther than this from the camera's last one: jump

  // What it followed in the last frame (the target or the driven vehicle), or null.
  engine::SceneObject* followed() const;
  // Jump behind the target in the next frame instead of swinging there.
  void Snap() { snap_ = true; }

  // The camera stays out of this object's drawn extent (and its box colliders) while it is
  // active.
  void KeepOutOf(engine::SceneObject* object);
  // Things that hide the target but stop nothing (tree canopies): the camera comes in front of
  // them as it does in front of walls. World-space boxes.
  struct ViewBlocker {
    engine::Vec3 min{0}, max{0};
  };
  void SetViewBlockers(std::vector<ViewBlocker> blockers) { blockers_ = std::move(blockers); }
  float keepOutMargin = 0.6f;   // m kept from a vehicle or a kept-out volume
  float loadViewHeight = 2.5f;  // m above the top of a carried vehicle, at the least

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnLateStep() override;

 private:
  engine::SceneObject* PickTarget();
  // Where the camera stands this frame: pulled in front of obstacles, out of the volumes.
  void Place();
  void PlaceDeferredPose() override { Place(); }
  // The camera place moved out of every vehicle and kept-out volume near it.
  engine::Vec3 OutsideVolumes(engine::Vec3 camera);
  // The height to use for the target: raised while it carries another vehicle.
  float HeightFor(const engine::SceneObject& target) const;

  engine::Ref<engine::SceneObject> target_;
  engine::Ref<engine::SceneObject> followed_;
  engine::Ref<engine::SceneObject> driven_;  // cached vehicle the player drives
  struct Volume;
  // Recomputes the volumes' extents (they change slowly: gates swing, a car is loaded).
  void RefreshVolumes();
  // The height a carried vehicle asks for, in the target's frame.
  void RefreshLoadHeight(const engine::SceneObject& target);
  std::vector<engine::Ref<engine::SceneObject>> keepOut_;
  std::vector<ViewBlocker> blockers_;
  // Fraction of the way from `from` to `to` to the first view blocker, 1 when clear.
  float BlockerFraction(const engine::Vec3& from, const engine::Vec3& to) const;
  std::vector<Volume> volumes_;  // vehicles and kept-out objects, refreshed now and then
  bool volumesStale_ = true;     // refreshed at the next placing
  float loadHeight_ = 0;         // the height the followed vehicle's load asks for
  double nextRefresh_ = 0;
  double nextSearch_ = 0;
  float distance_ = 11;
  float height_ = 3.2f;
  bool snap_ = true;
  engine::Vec3 smoothed_{0};
  std::unique_ptr<ChaseSettings> settings_;  // of the last frame's following
  std::unique_ptr<ChaseCamera> chase_;
};

}  // namespace vehicle
