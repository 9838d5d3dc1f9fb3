/*
 * Turns a transform about its local axis by elapsed time; a skipped update does not make up its
 * angle later.
 */
#include "platform/engine/Render.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace engine {

void Spinner::OnUpdate() {
  if (!Presentation::drawn() && transform().watchedBelow() == 0) return;
  float angle = glm::radians(degreesPerSecond * Time::deltaTime());
  Transform& t = transform();
  t.setLocalRotation(t.localRotation() * glm::angleAxis(angle, glm::normalize(axis)));
}

}  // namespace engine
