#pragma once
// A headless world with one canvas to hang interface elements on.
#include "engine_core/WorldFixture.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Ui.h"

namespace engine::testing {

class UiFixture : public WorldFixture {
 protected:
  UiFixture() {
    canvasObject = CreateObject("Canvas");
    canvas = canvasObject->AddComponent<Canvas>();
  }

  // A child element with a RectTransform.
  SceneObject* Element(const std::string& name, SceneObject* parent = nullptr) {
    SceneObject* o = CreateObject(name, parent ? parent : canvasObject);
    o->AddComponent<RectTransform>();
    return o;
  }
  // A button with an image and a child label.
  Button* MakeButton(const std::string& label, SceneObject* parent = nullptr) {
    SceneObject* o = Element(label + "Button", parent);
    o->AddComponent<Image>();
    auto* button = o->AddComponent<Button>();
    auto* text = Element("Label", o);
    text->AddComponent<Text>()->text = label;
    text->GetComponent<RectTransform>()->anchorMin = {0, 0};
    text->GetComponent<RectTransform>()->anchorMax = {1, 1};
    text->GetComponent<RectTransform>()->sizeDelta = {0, 0};
    return button;
  }

  SceneObject* canvasObject = nullptr;
  Canvas* canvas = nullptr;
};

}  // namespace engine::testing
