/*
 * Keeps the list of enabled cameras, picks the main one and builds the matrices that take world
 * points to the screen. OnEnable and OnDisable maintain the list that main() searches.
 */
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/RenderLists.h"
#include "platform/engine/Input.h"
#include "platform/engine/SceneObject.h"

namespace engine {

namespace {
std::vector<Camera*>& CameraList() {
  static std::vector<Camera*> list;
  return list;
}
}  // namespace

const std::vector<Camera*>& Camera::Active() {
  return CameraList();
}
void Camera::OnEnable() {
  RenderLists::Add(CameraList(), *this);
}
void Camera::OnDisable() {
  RenderLists::Remove(CameraList(), *this);
}

// The lowest depth wins, and on a tie the camera earlier in the list. Untagged cameras count only
// when no tagged one is enabled.
Camera* Camera::main() {
  Camera* tagged = nullptr;
  Camera* any = nullptr;
  for (Camera* c : CameraList()) {
    if (c->gameObject()->CompareTag("MainCamera")) {
      if (!tagged || c->depth < tagged->depth) tagged = c;
    } else if (!any || c->depth < any->depth) {
      any = c;
    }
  }
  return tagged ? tagged : any;
}

// Camera space looks along +z with +y up and +x to the right, like the world's own axes.
Mat4 Camera::viewMatrix() const {
  const Transform& t = transform();
  Mat4 world = glm::translate(Mat4(1), t.position()) * glm::mat4_cast(t.rotation());
  return glm::inverse(world);
}

Mat4 Camera::projectionMatrix(float aspect) const {
  return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect > 0 ? aspect : 1.0f, nearClip,
                               farClip);
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
  Vec2 screen = Input::screenSize();
  Vec4 view = viewMatrix() * Vec4(world, 1);
  Vec4 clip = projectionMatrix(screen.x / screen.y) * view;
  // A point in the camera's own plane has no screen position, so the divide is skipped.
  if (clip.w == 0) return Vec3(0, 0, view.z);
  Vec2 ndc = Vec2(clip) / clip.w;
  // Maps -1..1 to the screen size: ndc.x of 0.5 on a screen 800 wide gives 600.
  return Vec3((ndc.x * 0.5f + 0.5f) * screen.x, (ndc.y * 0.5f + 0.5f) * screen.y, view.z);
}

}  // namespace engine
