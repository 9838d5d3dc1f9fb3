/*
 * Keeps the list of enabled lights and treats the first one as the sun.
 */
#include "engine/render/RenderLists.h"
#include "platform/engine/Transform.h"

namespace engine {

namespace {
std::vector<Light*>& LightList() {
  static std::vector<Light*> list;
  return list;
}
}  // namespace

const std::vector<Light*>& Light::Active() {
  return LightList();
}
void Light::OnEnable() {
  RenderLists::Add(LightList(), *this);
}
void Light::OnDisable() {
  RenderLists::Remove(LightList(), *this);
}
Light* Light::sun() {
  // Which light this is depends on the order RenderLists keeps; with no light enabled it is null.
  return LightList().empty() ? nullptr : LightList().front();
}
Vec3 Light::direction() const {
  return glm::normalize(transform().forward());
}

}  // namespace engine
