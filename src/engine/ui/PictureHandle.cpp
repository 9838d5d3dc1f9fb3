/*
 * Looks a picture up by name on the first get() and keeps the answer in a slot that handles can
 * share.
 */
#include "platform/engine/ui/PictureHandle.h"

#include <mutex>

#include "platform/engine/ui/Pictures.h"

namespace engine {

struct PictureHandle::Slot {
  std::string name;
  std::once_flag fetched;
  std::shared_ptr<const Picture> picture;
};

PictureHandle::PictureHandle(std::string name) : slot_(std::make_shared<Slot>()) {
  slot_->name = std::move(name);
}

const std::string& PictureHandle::name() const {
  static const std::string none;
  return slot_ ? slot_->name : none;
}

std::shared_ptr<const Picture> PictureHandle::get() const {
  if (!slot_) return nullptr;
  // A null answer is kept too, so the name must be registered before the first get().
  std::call_once(slot_->fetched, [&] { slot_->picture = Pictures::Get(slot_->name); });
  return slot_->picture;
}

}  // namespace engine
