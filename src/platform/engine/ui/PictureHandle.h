#pragma once
// A registered picture named now and fetched when first used: data that names pictures can be
// read without painting them (a picture registered as a maker is painted only when something
// shows it). Copies share the fetch, so a picture is fetched once however often it is copied.
#include <memory>
#include <string>

#include "platform/engine/ui/Picture.h"

namespace engine {

class PictureHandle {
 public:
  PictureHandle() = default;  // names no picture
  explicit PictureHandle(std::string name);

  const std::string& name() const;  // empty when it names none
  // The picture registered under the name, asked for on the first call and kept from then on;
  // null when it names none or no picture of that name can be had.
  std::shared_ptr<const Picture> get() const;
  explicit operator bool() const { return get() != nullptr; }
  const Picture* operator->() const { return get().get(); }

 private:
  struct Slot;
  std::shared_ptr<Slot> slot_;
};

}  // namespace engine
