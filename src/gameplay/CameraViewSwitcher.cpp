/*
 * Keeps one current view and makes the scene match it. NextView advances the view, Apply switches
 * the cameras and the label, and OnLateStep places the high view or the free-look rig around the
 * vehicle that the follow camera reports. Without such a vehicle the switching still works, but
 * the rigs stay where they are.
 */
#include "gameplay/CameraViewSwitcher.h"

#include <cmath>

#include "gameplay/GameManager.h"
#include "platform/engine/Input.h"
#include "platform/engine/Render.h"
#include "platform/engine/Transform.h"
#include "platform/engine/ui/Text.h"
#include "platform/vehicle/FollowCamera.h"

namespace {

// The vehicle's heading on the ground, or +z when it points straight up or down.
engine::Vec3 FlatForward(const engine::Transform& t) {
  engine::Vec3 f = t.forward();
  f.y = 0;
  const float length = glm::length(f);
  return length > 1e-4f ? f / length : engine::kForward;
}

}  // namespace

std::string_view CameraViewSwitcher::NameOf(View view) {
  switch (view) {
    case View::Follow:
      return "FOLLOW";
    case View::High:
      return "HIGH";
    case View::FreeLook:
      return "LOOK";
    default:
      return "";
  }
}

void CameraViewSwitcher::OnStart() {
  if (!followCamera)
    if (GameManager* director = GameManager::Instance.get()) followCamera = director->followCamera;
  Apply();
}

void CameraViewSwitcher::OnUpdate() {
  if (engine::Input::GetKeyDown(engine::Key::C)) NextView();
}

void CameraViewSwitcher::NextView() {
  // Count serves as the modulus, so a new view must be added before it: FreeLook is 2, and (2 + 1)
  // % 3 leads back to Follow.
  view_ = static_cast<View>((static_cast<int>(view_) + 1) % static_cast<int>(View::Count));
  Apply();
}

void CameraViewSwitcher::Apply() {
  // Only the camera component is disabled; the object stays active, and Subject still asks its
  // FollowCamera for the vehicle.
  if (followCamera)
    if (auto* camera = followCamera->gameObject()->GetComponent<engine::Camera>())
      camera->setEnabled(view_ == View::Follow);
  if (highView) highView->SetActive(view_ == View::High);
  if (freeLook) freeLook->SetActive(view_ == View::FreeLook);
  if (label) label->text = std::string(NameOf(view_));
  OnLateStep();  // in place before the next picture
}

engine::SceneObject* CameraViewSwitcher::Subject() const {
  return followCamera ? followCamera->followed() : nullptr;
}

void CameraViewSwitcher::OnLateStep() {
  engine::SceneObject* subject = Subject();
  if (!subject) return;
  const engine::Transform& s = subject->transform();
  const engine::Vec3 at = s.position();
  const engine::Vec3 ahead = FlatForward(s);
  if (view_ == View::High && highView) {
    engine::Transform& t = highView->transform();
    // For a vehicle at the origin heading along +z, the camera stands at (0, 24, -9) and looks at
    // (0, 0, 2).
    t.setPosition(at + engine::Vec3(0, kHighAbove, 0) - ahead * kHighBehind);
    t.LookAt(at + ahead * 2.0f);
  } else if (view_ == View::FreeLook && freeLook) {
    // Only the heading is used, so the rig stays level when the vehicle pitches or rolls: +z gives
    // 0 degrees and +x gives 90.
    const float yaw = glm::degrees(std::atan2(ahead.x, ahead.z));
    freeLook->transform().SetPositionAndRotation(at + engine::Vec3(0, kFreeLookAbove, 0),
                                                 engine::EulerDegrees(0, yaw, 0));
  }
}
