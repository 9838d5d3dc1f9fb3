/*
 * Looks up pictures by name, keeping the current one when the lookup fails, and limits fill
 * amounts to 0 to 1.
 */
#include "platform/engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/ui/Pictures.h"

namespace engine {

bool Image::SetPicture(std::string_view name) {
  auto found = Pictures::Get(name);
  if (!found) {
    Log::Error("Image: no picture named \"" + std::string(name) + "\"");
    return false;
  }
  picture = std::move(found);
  return true;
}

void Image::setFillAmount(float amount) {
  // NaN would pass through std::clamp unchanged.
  if (std::isnan(amount)) return;
  fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

}  // namespace engine
