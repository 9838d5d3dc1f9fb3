#pragma once
// Keeps an icon right after the drawn end of a label's text, a gap away, as the text changes
// (a coin after a balance that counts up). The label is laid out left-aligned; the icon is
// centred vertically on it.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"

class IconAfterLabel : public engine::Component {
 public:
  engine::Ref<engine::Text> label;
  float gap = 14;  // canvas units between the text's end and the icon

  // Places the icon now (the component also does so every frame).
  void Place();

 protected:
  void OnEnable() override { Place(); }
  void OnLateStep() override { Place(); }
};
