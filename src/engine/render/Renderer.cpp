/*
 * Gives renderers shared or private materials, keeps the lists of enabled mesh and line renderers,
 * and stores the points of lines.
 */
#include "engine/render/RenderLists.h"

namespace engine {

namespace {
std::vector<MeshRenderer*>& MeshList() {
  static std::vector<MeshRenderer*> list;
  return list;
}
std::vector<LineRenderer*>& LineList() {
  static std::vector<LineRenderer*> list;
  return list;
}
}  // namespace

// Copies on first access: a shared material is cloned once, so edits through the result do not
// reach its other users. Later calls return the same clone until setSharedMaterial drops it.
Material& Renderer::material() {
  if (!material_) {
    material_ = std::make_shared<Material>();
  } else if (!ownsMaterial_) {
    material_ = std::make_shared<Material>(*material_);
    material_->name += " (Instance)";
  }
  ownsMaterial_ = true;
  return *material_;
}

void Renderer::setSharedMaterial(MaterialPtr material) {
  material_ = std::move(material);
  ownsMaterial_ = false;
}

const std::vector<MeshRenderer*>& MeshRenderer::Active() {
  return MeshList();
}
void MeshRenderer::OnEnable() {
  RenderLists::Add(MeshList(), *this);
}
void MeshRenderer::OnDisable() {
  RenderLists::Remove(MeshList(), *this);
}

const std::vector<LineRenderer*>& LineRenderer::Active() {
  return LineList();
}
void LineRenderer::OnEnable() {
  RenderLists::Add(LineList(), *this);
}
void LineRenderer::OnDisable() {
  RenderLists::Remove(LineList(), *this);
}

void LineRenderer::setPositionCount(int count) {
  count_ = count < 0 ? 0 : count;
  // The storage does not shrink, so going from 5 points to 2 and back to 4 brings back the old
  // third and fourth points.
  if (static_cast<int>(points_.size()) < count_) points_.resize(count_, Vec3(0));
}

void LineRenderer::SetPosition(int index, Vec3 position) {
  if (index >= 0 && index < count_) points_[index] = position;
}

Vec3 LineRenderer::GetPosition(int index) const {
  return index >= 0 && index < count_ ? points_[index] : Vec3(0);
}

}  // namespace engine
