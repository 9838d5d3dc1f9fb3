#pragma once
// The on-screen notice of a store that cannot save: when the bound store stops reaching its
// file, "progress cannot be saved: <why>" is shown for a few seconds, once per problem.
#include <cstdint>
#include <string>

namespace engine::desktop {

class StoreNotice {
 public:
  static constexpr double kShowSeconds = 6;

  // The notice to draw at `now` (real seconds), or "" for none.
  const std::string& Update(double now);

 private:
  std::uint64_t seen_ = 0;  // the store's problem count already noticed
  double shownSince_ = 0;
  std::string text_;
};

}  // namespace engine::desktop
