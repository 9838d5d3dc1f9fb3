/*
 * A repeating timer turns the object towards the camera; without a main camera a tick leaves the
 * rotation as it was.
 */
#include "gameplay/LookAt.h"

#include "platform/engine/Render.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"

void LookAt::OnStart() {
  InvokeRepeating(
      "LookAtCamera", [this] { LookAtCamera(); }, kFirstSeconds, kEverySeconds);
}

void LookAt::LookAtCamera() {
  if (engine::Camera* camera = engine::Camera::main())
    transform().LookAt(camera->transform().position(), engine::kUp);
}
