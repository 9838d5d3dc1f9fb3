/*
 * The texture offset is computed from total game time, not added up per frame, so the frame rate
 * does not alter the speed.
 */
#include "gameplay/ScrollMainOffsets.h"

#include "platform/engine/Render.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"

void ScrollMainOffsets::OnStart() {
  rend = gameObject()->GetComponent<engine::Renderer>();
}

void ScrollMainOffsets::OnUpdate() {
  if (!rend) return;
  const float offset = static_cast<float>(engine::Time::time()) * scrollSpeed;
  rend->material().SetTextureOffset(engine::Material::kMainTex, {offset, 0});
}
