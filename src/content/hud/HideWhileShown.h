#pragma once
// Put on a panel: while the panel is shown, the listed objects (what lies under it: the
// driving controls, the dialogue box, the pause button, the coin counter) are hidden, and those
// that were shown come back when the panel is hidden again.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

class HideWhileShown : public engine::Component {
 public:
  std::vector<engine::Ref<engine::SceneObject>> hidden;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::vector<engine::Ref<engine::SceneObject>> restore_;
};
