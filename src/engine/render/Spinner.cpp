#include "platform/engine/Render.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace engine {

void Spinner::OnUpdate() {
  float angle = glm::radians(degreesPerSecond * Time::deltaTime());
  Transform& t = transform();
  t.setLocalRotation(t.localRotation() * glm::angleAxis(angle, glm::normalize(axis)));
}

}  // namespace engine
