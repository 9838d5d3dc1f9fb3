#pragma once
// The route line: a line along the walkable-mesh path from the followed vehicle to the current
// parking marker. Every 3 s of game time it copies the level director's guidance mode, plans
// to the marker of that mode ("carLoading" plans nothing, so the line is empty) and, each frame,
// shows the path's corners and moves its own object (which carries the path agent) to the
// followed vehicle's x and z, so that the next plan starts from the vehicle.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"

namespace engine {
class NavAgent;
class LineRenderer;
}  // namespace engine

class PathDrawer : public engine::Component {
 public:
  // Guidance mode copied from the level director's `parking` at each plan.
  std::string arrowDirection;
  // Set in the scene: the car followed in the car modes, the truck in "truckParking".
  engine::Ref<engine::SceneObject> car;
  engine::Ref<engine::SceneObject> truck;

  static constexpr float kReplanSeconds = 3;
  static constexpr float kLineWidth = 2;

 protected:
  void OnEnable() override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  engine::Routine SetThePath();
  // Where the drawer stands while following the vehicle of the current mode.
  engine::Vec3 FollowPlace() const;

  engine::Ref<engine::NavAgent> agent;
  engine::Ref<engine::LineRenderer> myLineRenderer;
  engine::WaitSeconds timeToSetPath{kReplanSeconds};
  bool started_ = false;
  // The frame step's corner and drawer-place arrays; kept between frames so that drawing
  // allocates nothing once the longest path has been seen.
  std::vector<engine::Vec3> agentPosition_;
  std::vector<engine::Vec3> pathDrawerPosition_;
};
