#pragma once
// The bar under the start-up loading text: it fills as the stages go by, a share of its width
// per stage, growing through each stage over the stage's length, so the player sees start-up
// move on. A stage begins whenever the loading text changes.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"

class LoadingBar : public engine::Component {
 public:
  // Set in the scene.
  engine::Ref<engine::Text> stageText;
  engine::Ref<engine::RectTransform> fill;  // grows from the bar's left end
  float fullWidth = 0;
  int stages = 1;
  float stageSeconds = 1;

  // 0 to 1: how much of the bar is filled.
  float progress() const { return progress_; }

 protected:
  void OnEnable() override;
  void OnUpdate() override;

 private:
  void Show();

  std::string shownText_;
  int stagesBegun_ = 0;
  double stageBeganAt_ = 0;
  float progress_ = 0;
};
