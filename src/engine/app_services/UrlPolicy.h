#pragma once

#include <cstddef>
#include <string_view>

namespace engine {

// Which addresses may be opened outside the game.
class UrlPolicy {
 public:
  static constexpr std::size_t kMaxLength = 2048;

  // Empty when `url` may be opened, else the reason it may not.
  static std::string_view Refusal(std::string_view url);
};

}  // namespace engine
