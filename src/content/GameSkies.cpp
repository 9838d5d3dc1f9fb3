/*
 * One static list feeds both the dropdown's names and the changer's materials, so option i and sky
 * i are the same entry. Reordering or adding a sky there updates both sides together. The dropdown
 * and the changer sit on one object, and a change of value calls the changer.
 */
#include "content/GameSkies.h"

#include "gameplay/SkyboxChanger.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Ui.h"

namespace content {

const std::vector<engine::MaterialPtr>& GameSkies() {
  // Made on the first call and shared afterwards, so callers get the same material objects each
  // time, and editing one changes it for all of them.
  static const std::vector<engine::MaterialPtr> skies = {
      engine::Material::MakeSky("Clear day", {0.32f, 0.55f, 0.9f, 1}, {0.8f, 0.88f, 0.96f, 1},
                                {0.45f, 0.52f, 0.5f, 1}),
      engine::Material::MakeSky("Sunset", {0.28f, 0.25f, 0.55f, 1}, {1.0f, 0.62f, 0.38f, 1},
                                {0.4f, 0.32f, 0.3f, 1}),
      engine::Material::MakeSky("Overcast", {0.55f, 0.6f, 0.66f, 1}, {0.8f, 0.82f, 0.84f, 1},
                                {0.45f, 0.47f, 0.47f, 1})};
  return skies;
}

std::vector<std::string> GameSkyNames() {
  std::vector<std::string> names;
  for (const engine::MaterialPtr& sky : GameSkies()) names.push_back(sky->name);
  return names;
}

void BuildSkySwitcher(engine::SceneObject* pausePanel) {
  engine::SceneObject* object = engine::CreateObject("skyDropdown", pausePanel);
  auto* rect = object->AddComponent<engine::RectTransform>();
  // Centred at 110 and 420 wide, this spans x -100 to 320. The title below spans -320 to -120,
  // which leaves a gap of 20 and centres the pair on the panel.
  rect->anchoredPosition = {110, -420};
  rect->sizeDelta = {420, 100};
  object->AddComponent<engine::Image>()->color = {0.16f, 0.45f, 0.85f, 1};
  auto* dropdown = object->AddComponent<engine::Dropdown>();
  engine::SceneObject* captionObject = engine::CreateObject("label", object);
  auto* captionRect = captionObject->AddComponent<engine::RectTransform>();
  captionRect->sizeDelta = {420, 100};
  auto* caption = captionObject->AddComponent<engine::Text>();
  caption->fontSize = 40;
  caption->color = engine::colors::kWhite;
  caption->alignment = engine::TextAlignment::MiddleCenter;
  dropdown->captionText = caption;
  dropdown->AddOptions(GameSkyNames());

  engine::SceneObject* titleObject = engine::CreateObject("skyCaption", pausePanel);
  auto* titleRect = titleObject->AddComponent<engine::RectTransform>();
  titleRect->anchoredPosition = {-220, -420};
  titleRect->sizeDelta = {200, 100};
  auto* title = titleObject->AddComponent<engine::Text>();
  title->text = "SKY";
  title->fontSize = 44;
  title->color = engine::colors::kWhite;
  title->alignment = engine::TextAlignment::MiddleRight;

  auto* changer = object->AddComponent<SkyboxChanger>();
  // Must be the same list, in the same order, as the options added above.
  changer->Skyboxes = GameSkies();
  engine::Ref<SkyboxChanger> changerRef = changer;
  // The chosen index is dropped, because ChangeSkybox takes no argument; the reference is tested
  // in case the changer is gone.
  dropdown->onValueChanged.Add([changerRef](int) {
    if (changerRef) changerRef->ChangeSkybox();
  });
}

}  // namespace content
