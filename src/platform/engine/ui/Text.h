#pragma once
// A text label. The renderer draws it inside the element's rectangle.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/ui/Color.h"

namespace engine {

enum class TextAlignment {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

class Text final : public Component {
 public:
  std::string text;
  float fontSize = 32;  // canvas units
  Color color = colors::kBlack;
  TextAlignment alignment = TextAlignment::MiddleCenter;
  bool bold = false;
  // Labels let clicks through to what lies under them unless set.
  bool raycastTarget = false;
};

}  // namespace engine
