#pragma once
// The parking aids of the in-game interface, built on its canvas (1920x1080 reference):
//   "distanceText" (right, half-way up): metres to the current marker
//   "parkingSensorBar" (under it): the parking sensors' bar; hidden while they see nothing
//   "CameraViewBtn" (left, half-way up) with its "label": the camera view
//   "ParkingAids" (GoalDistance, ParkingSensor with its beeper, CameraViewSwitcher)
//   "HighViewCamera", "FreeLookRig"/"FreeLookCamera" (LookCamera): the other two views
namespace engine {
class SceneObject;
}

namespace content {

void BuildParkingAids(engine::SceneObject* canvas);

}  // namespace content
