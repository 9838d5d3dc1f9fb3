/*
 * Compares the store's problem count with the last one seen, so a repeated problem with the same
 * text still restarts the notice, and clears the text once its time has passed.
 */
#include "desktop/StoreNotice.h"

#include "platform/engine/Prefs.h"

namespace engine::desktop {

const std::string& StoreNotice::Update(double now) {
  if (const SqliteStore* store = Prefs::Bound()) {
    const std::uint64_t count = store->ProblemCount();
    if (count != seen_) {
      seen_ = count;
      const std::string problem = store->Problem();
      if (!problem.empty()) {
        text_ = "progress cannot be saved: " + problem;
        shownSince_ = now;
      }
    }
  }
  if (!text_.empty() && now - shownSince_ > kShowSeconds) text_.clear();
  return text_;
}

}  // namespace engine::desktop
