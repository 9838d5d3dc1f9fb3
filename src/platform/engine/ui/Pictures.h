#pragma once
// The pictures the game makes in code, shared by name (button looks, coin images, creatives).
// Registered pictures never change: registering a name again replaces the entry, and holders of
// the old picture keep it. Safe to use from any thread.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/ui/Picture.h"

namespace engine {

class Pictures {
 public:
  // Stores the picture under name. An empty name or an invalid picture is refused with an error
  // line and leaves any picture already registered under that name in place.
  static std::shared_ptr<const Picture> Register(std::string name, Picture picture);
  // Null when no picture has that name.
  static std::shared_ptr<const Picture> Get(std::string_view name);
  static bool Has(std::string_view name);
  static std::vector<std::string> Names();
  static void Clear();
};

}  // namespace engine
