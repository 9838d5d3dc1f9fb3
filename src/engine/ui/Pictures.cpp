/*
 * Keeps one process-wide table of named pictures, guarded by a single mutex. A name is entered
 * either with a finished picture or with a maker that the first lookup runs. Both ways go through
 * the same validity check, which also stamps the name on the picture.
 */
#include "platform/engine/ui/Pictures.h"

#include <map>
#include <mutex>

#include "platform/engine/Log.h"

namespace engine {
namespace {

// While make is set the picture is still to be built; with both empty, the maker ran and its
// result was refused.
struct Entry {
  std::shared_ptr<const Picture> picture;
  std::function<Picture()> make;  // until first asked for
};

struct Registry {
  std::mutex mutex;
  // The transparent comparison lets a string_view be looked up without building a string.
  std::map<std::string, Entry, std::less<>> pictures;
};

// Null (with the error line) for an invalid picture.
std::shared_ptr<const Picture> Checked(const std::string& name, Picture picture) {
  if (!picture.valid()) {
    Log::Error("Pictures: picture \"" + name + "\" is invalid (" + std::to_string(picture.width) +
               "x" + std::to_string(picture.height) + ", " + std::to_string(picture.rgba.size()) +
               " bytes)");
    return nullptr;
  }
  picture.name = name;
  return std::make_shared<const Picture>(std::move(picture));
}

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
  // Checked before the lock is taken, so a refused picture leaves an earlier one of that name in
  // place.
  auto shared = Checked(name, std::move(picture));
  if (!shared) return nullptr;
  Registry& r = State();
  std::lock_guard lock(r.mutex);
  // Replaces what the name held; callers that already have the old picture keep it alive through
  // their own pointer.
  r.pictures[std::move(name)] = {shared, nullptr};
  return shared;
}

void Pictures::RegisterMaker(std::string name, std::function<Picture()> make) {
  if (name.empty() || !make) {
    Log::Error("Pictures: a picture maker needs a name and a maker");
    return;
  }
  Registry& r = State();
  std::lock_guard lock(r.mutex);
  r.pictures[std::move(name)] = {nullptr, std::move(make)};
}

std::shared_ptr<const Picture> Pictures::Get(std::string_view name) {
  Registry& r = State();
  std::lock_guard lock(r.mutex);
  auto it = r.pictures.find(name);
  if (it == r.pictures.end()) return nullptr;
  Entry& entry = it->second;
  if (entry.make) {
    // The maker runs with the mutex held, so it must not call back into Pictures: std::mutex
    // cannot be locked twice by one thread.
    entry.picture = Checked(it->first, entry.make());
    entry.make = nullptr;  // made once, even when the result was refused
  }
  return entry.picture;
}

// True for a maker that has not run yet, so a later Get can still give null if its picture is
// refused.
bool Pictures::Has(std::string_view name) {
  Registry& r = State();
  std::lock_guard lock(r.mutex);
  auto it = r.pictures.find(name);
  return it != r.pictures.end() && (it->second.picture || it->second.make);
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
