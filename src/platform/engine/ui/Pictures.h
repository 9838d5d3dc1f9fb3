#pragma once
// The pictures the game makes in code, shared by name (button looks, coin images, creatives).
// Registered pictures never change: registering a name again replaces the entry, and holders of
// the old picture keep it. A picture can also be registered as its maker, which paints it on
// first use (so start-up paints only what its first frames show). Safe to use from any thread.
#include <functional>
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
  // Registers a picture to be made by `make` when it is first asked for (Get). The made picture
  // is checked as Register checks it; `make` must not use Pictures itself.
  static void RegisterMaker(std::string name, std::function<Picture()> make);
  // Null when no picture has that name.
  static std::shared_ptr<const Picture> Get(std::string_view name);
  static bool Has(std::string_view name);
  static std::vector<std::string> Names();
  static void Clear();
};

}  // namespace engine
