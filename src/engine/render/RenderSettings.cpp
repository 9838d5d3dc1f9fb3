/*
 * Holds the process-wide sky material and fog in one static object built on first use.
 */
#include "platform/engine/Render.h"

namespace engine {

namespace {
struct SettingsState {
  MaterialPtr sky = Material::MakeSky("Default Sky", {0.32f, 0.55f, 0.9f, 1},
                                      {0.8f, 0.88f, 0.97f, 1}, {0.5f, 0.55f, 0.55f, 1});
  RenderSettings::Fog fog;
};
SettingsState& State() {
  static SettingsState state;
  return state;
}
}  // namespace

const MaterialPtr& RenderSettings::skybox() {
  return State().sky;
}
void RenderSettings::setSkybox(MaterialPtr sky) {
  State().sky = std::move(sky);
}
RenderSettings::Fog& RenderSettings::fog() {
  return State().fog;
}
void RenderSettings::Reset() {
  // Assigns over the same object, so references handed out earlier stay valid and read the new
  // defaults.
  State() = SettingsState();
}

}  // namespace engine
