#pragma once
// A picture (or, without one, a plain rectangle) tinted by a colour, optionally filled only in
// part (progress bars, radial timers).
#include <memory>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/ui/Color.h"
#include "platform/engine/ui/Picture.h"

namespace engine {

enum class ImageFill { None, Horizontal, Vertical, Radial };

class Image final : public Component {
 public:
  std::shared_ptr<const Picture> picture;  // null draws the tint colour alone
  Color color = colors::kWhite;
  ImageFill fill = ImageFill::None;
  bool preserveAspect = false;
  // A rectangle without a picture can have rounded corners and an outline drawn inside its
  // edge (canvas units; 0 for none), as interface panels and buttons do.
  float cornerRadius = 0;
  float outlineWidth = 0;
  Color outlineColor = colors::kWhite;
  // Images catch clicks, so an overlay blocks the buttons under it.
  bool raycastTarget = true;

  // Shows the picture registered under that name; false (picture unchanged, error logged) when
  // no picture has that name.
  bool SetPicture(std::string_view name);
  // Part shown with a fill other than None, from 0 to 1 (clamped).
  float fillAmount() const { return fillAmount_; }
  void setFillAmount(float amount);

 private:
  float fillAmount_ = 1;
};

}  // namespace engine
