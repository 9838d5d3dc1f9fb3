/*
 * Resolves scene objects by name or slash-separated path, and turns an object back into its path.
 * Lookups start afresh on each call from the scenes in Scenes::Loaded(), so that order decides
 * which of several matches wins. Path lookups return null when nothing matches.
 */
#include "engine/host/ObjectLookup.h"

#include "platform/engine/Scenes.h"

namespace engine {

SceneObject* ObjectLookup::ByName(std::string_view name) {
  return FindObject(name, true);
}

SceneObject* ObjectLookup::ByPath(std::string_view path) {
  const size_t sceneEnd = path.find('/');
  // A path needs a scene segment and a root: "Level/Door/Lamp/Bulb" splits into "Level", "Door"
  // and "Lamp/Bulb", while a bare "Level" finds nothing.
  if (sceneEnd == std::string_view::npos) return nullptr;
  const std::string_view sceneName = path.substr(0, sceneEnd);
  std::string_view rest = path.substr(sceneEnd + 1);
  const size_t rootEnd = rest.find('/');
  const std::string_view rootName = rest.substr(0, rootEnd);
  const std::string_view below =
      rootEnd == std::string_view::npos ? std::string_view{} : rest.substr(rootEnd + 1);
  if (rootName.empty()) return nullptr;
  // Two scenes of one name can be loaded side by side (additive loads): try each in order.
  for (Scene* scene : Scenes::Loaded()) {
    if (scene->name() != sceneName) continue;
    for (SceneObject* root : scene->roots()) {
      if (root->isDestroyed() || root->name() != rootName) continue;
      if (below.empty()) return root;
      // A miss here moves on to the next root, since roots may share a name as well.
      if (SceneObject* found = root->FindChild(below)) return found;
    }
  }
  return nullptr;
}

namespace {
void Collect(SceneObject& object, std::vector<SceneObject*>& out) {
  // Stopping at a destroyed object leaves out its whole subtree.
  if (object.isDestroyed()) return;
  out.push_back(&object);
  for (SceneObject* child : object.children()) Collect(*child, out);
}
}  // namespace

std::vector<SceneObject*> ObjectLookup::All() {
  std::vector<SceneObject*> out;
  for (Scene* scene : Scenes::Loaded())
    for (SceneObject* root : scene->roots()) Collect(*root, out);
  return out;
}

std::string ObjectLookup::FullPath(const SceneObject& object) {
  const Scene* scene = object.scene();
  return (scene ? scene->name() : std::string("?")) + "/" + object.path();
}

}  // namespace engine
