#pragma once
// How the test driver names scene objects: by name (the first object with that name,
// depth-first over the loaded scenes, the persistent one last) or by path
// "Scene/Root/Child/...". Inactive objects are found too; the caller checks activity.
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/SceneObject.h"

namespace engine {

class ObjectLookup {
 public:
  static SceneObject* ByName(std::string_view name);
  // The first segment names a loaded scene ("Persistent" for the persistent one).
  static SceneObject* ByPath(std::string_view path);
  // Every live object, depth-first over the loaded scenes, the persistent one last.
  static std::vector<SceneObject*> All();
  // "Scene/Root/Child" of a live object.
  static std::string FullPath(const SceneObject& object);
};

}  // namespace engine
