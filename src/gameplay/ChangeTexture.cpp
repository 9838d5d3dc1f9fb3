/*
 * Sets the main texture on the material of the object's renderer, which OnStart looks up once for
 * later calls. An object without a renderer gets an error line and stays unchanged.
 */
#include "gameplay/ChangeTexture.h"

#include "platform/engine/Log.h"
#include "platform/engine/Render.h"
#include "platform/engine/SceneObject.h"

void ChangeTexture::OnStart() {
  m_Renderer = gameObject()->GetComponent<engine::Renderer>();
}

void ChangeTexture::Change_Image(const std::string& texture) {
  // Called before the first frame, the renderer is looked up now.
  if (!m_Renderer) m_Renderer = gameObject()->GetComponent<engine::Renderer>();
  if (!m_Renderer) {
    engine::Log::Error("\"" + gameObject()->name() + "\" has no renderer to change the texture of");
    return;
  }
  m_Renderer->material().SetTexture(engine::Material::kMainTex, texture);
}
