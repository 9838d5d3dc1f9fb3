// The static facades of the platform headers, acting on the current world.
#include "engine/core/World.h"
#include "platform/engine/Render.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/Time.h"

namespace engine {

namespace {
// Callers need a live world, since the pointer is dereferenced untested. Presentation does its own
// test and so also works without one.
World& W() {
  return *World::Current();
}
}  // namespace

double Time::time() {
  return W().gameTime();
}
float Time::deltaTime() {
  return W().deltaTime();
}
float Time::unscaledDeltaTime() {
  return W().unscaledDeltaTime();
}
double Time::realtimeSinceStartup() {
  return W().realTime();
}
float Time::timeScale() {
  return W().timeScale();
}
void Time::setTimeScale(float scale) {
  W().setTimeScale(scale);
}
float Time::fixedDeltaTime() {
  return W().fixedDeltaTime();
}
uint64_t Time::frameCount() {
  return W().frameCount();
}

bool Presentation::drawn() {
  World* w = World::Current();
  return w && w->drawn();
}
void Presentation::SetDrawn(bool drawn) {
  if (World* w = World::Current()) w->setDrawn(drawn);
}

void Scenes::Register(std::string name, SceneBuilder builder) {
  W().RegisterScene(std::move(name), std::move(builder));
}
bool Scenes::IsRegistered(std::string_view name) {
  return W().IsSceneRegistered(name);
}
bool Scenes::Load(std::string name, LoadMode mode) {
  // This queues the load; the scene is built at the end of a frame. True means that the name is
  // registered, and Active still gives the old scene until then.
  return W().RequestLoad(std::move(name), mode);
}
std::shared_ptr<const BackgroundLoad> Scenes::LoadInBackground(std::string name) {
  // An unknown name still gives an object to poll, with its failed flag set.
  return W().RequestBackgroundLoad(std::move(name));
}
Scene* Scenes::Active() {
  return W().activeScene();
}
std::vector<Scene*> Scenes::Loaded() {
  return W().loadedScenes();
}
Scene* Scenes::Persistent() {
  return W().persistentScene();
}
Scene* Scenes::Find(std::string_view name) {
  // Names need not be unique: the first match in load order wins, and the persistent scene comes
  // last.
  for (Scene* s : W().loadedScenes())
    if (s->name() == name) return s;
  return nullptr;
}
void Scenes::SetBeforeLoad(std::function<void(std::string_view)> hook) {
  W().SetBeforeLoad(std::move(hook));
}

BuildScope::BuildScope() {
  // Null picks the active scene. Until the outermost scope ends, attached components are queued
  // and their OnCreate does not run.
  W().BeginBuild(nullptr);
}
BuildScope::~BuildScope() {
  W().EndBuild();
}

void Prefabs::Register(std::string path, PrefabBuilder builder) {
  W().RegisterPrefab(std::move(path), std::move(builder));
}
bool Prefabs::IsRegistered(std::string_view path) {
  return W().IsPrefabRegistered(path);
}

SceneObject* Instantiate(std::string_view path, const Vec3& position, const Quat& rotation,
                         SceneObject* parent) {
  // The position and rotation are in world space, applied after parenting; the overload without
  // them leaves the pose the builder set.
  return W().InstantiatePrefab(path, parent, &position, &rotation);
}

SceneObject* Instantiate(std::string_view path, SceneObject* parent) {
  return W().InstantiatePrefab(path, parent);
}

}  // namespace engine
