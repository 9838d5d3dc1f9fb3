#include "content/hud/IconAfterLabel.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/TextMetrics.h"

void IconAfterLabel::Place() {
  auto* icon = gameObject()->GetComponent<engine::RectTransform>();
  auto* text = label.get();
  auto* rect = text ? text->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
  if (!icon || !rect) return;
  const float width = engine::MeasureTextWidth(text->text, text->fontSize, text->bold);
  // Both hang on the same anchor; the label's left edge is its centre less half its width.
  const float textStart = rect->anchoredPosition.x - rect->sizeDelta.x * 0.5f;
  icon->SetAnchor(rect->anchorMin);
  icon->anchoredPosition = {textStart + width + gap + icon->sizeDelta.x * 0.5f,
                            rect->anchoredPosition.y};
}
