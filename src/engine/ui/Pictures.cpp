#include "platform/engine/ui/Pictures.h"

#include <map>
#include <mutex>

#include "platform/engine/Log.h"

namespace engine {
namespace {

struct Registry {
  std::mutex mutex;
  std::map<std::string, std::shared_ptr<const Picture>, std::less<>> pictures;
};

Registry& State() {
  static Registry registry;
  return registry;
}

}  // namespace

std::shared_ptr<const Picture> Pictures::Register(std::string name, Picture picture) {
  if (name.empty()) {
    Log::Error("Pictures: a picture needs a name");
    return nullptr;
  }
  if (!picture.valid()) {
    Log::Error("Pictures: picture \"" + name + "\" is invalid (" + std::to_string(picture.width) +
               "x" + std::to_string(picture.height) + ", " + std::to_string(picture.rgba.size()) +
               " bytes)");
    return nullptr;
  }
  picture.name = name;
  auto shared = std::make_shared<const Picture>(std::move(picture));
  Registry& r = State();
  std::lock_guard lock(r.mutex);
  r.pictures[std::move(name)] = shared;
  return shared;
}

std::shared_ptr<const Picture> Pictures::Get(std::string_view name) {
  Registry& r = State();
  std::lock_guard lock(r.mutex);
  auto it = r.pictures.find(name);
  return it == r.pictures.end() ? nullptr : it->second;
}

bool Pictures::Has(std::string_view name) {
  return Get(name) != nullptr;
}

std::vector<std::string> Pictures::Names() {
  Registry& r = State();
  std::lock_guard lock(r.mutex);
  std::vector<std::string> names;
  for (const auto& [name, picture] : r.pictures) names.push_back(name);
  return names;
}

void Pictures::Clear() {
  Registry& r = State();
  std::lock_guard lock(r.mutex);
  r.pictures.clear();
}

}  // namespace engine
