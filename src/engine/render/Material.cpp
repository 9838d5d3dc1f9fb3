/*
 * Creates materials and stores their textures in slots looked up by property name. Setters go
 * through Slot, which adds a missing slot, while getters go through Find, which never changes the
 * material.
 */
#include "platform/engine/Render.h"

namespace engine {

namespace {
// GetTexture returns a reference, so the empty result needs an object that outlives the call.
const std::string kNoTexture;
}  // namespace

Material::Material(std::string name, Vec4 color) : name(std::move(name)), color(color) {}

std::shared_ptr<Material> Material::Make(std::string name, Vec4 color, Shading shading) {
  auto m = std::make_shared<Material>(std::move(name), color);
  m->shading = shading;
  return m;
}

std::shared_ptr<Material> Material::MakeSky(std::string name, Vec4 zenith, Vec4 horizon,
                                            Vec4 ground) {
  // The zenith colour is kept in the ordinary colour field; only horizon and ground have their
  // own.
  auto m = Make(std::move(name), zenith, Shading::Sky);
  m->horizonColor = horizon;
  m->groundColor = ground;
  return m;
}

Material::TextureSlot& Material::Slot(std::string_view property) {
  for (auto& s : slots_)
    if (s.property == property) return s;
  // These defaults match what the getters return for a missing slot, so setting only an offset
  // leaves the scale at 1 and HasTexture false.
  slots_.push_back({std::string(property), {}, Vec2(0), Vec2(1)});
  return slots_.back();
}

const Material::TextureSlot* Material::Find(std::string_view property) const {
  for (auto& s : slots_)
    if (s.property == property) return &s;
  return nullptr;
}

void Material::SetTexture(std::string_view property, std::string pictureName) {
  Slot(property).picture = std::move(pictureName);
}

const std::string& Material::GetTexture(std::string_view property) const {
  const TextureSlot* s = Find(property);
  return s ? s->picture : kNoTexture;
}

bool Material::HasTexture(std::string_view property) const {
  const TextureSlot* s = Find(property);
  return s && !s->picture.empty();
}

void Material::SetTextureOffset(std::string_view property, Vec2 offset) {
  Slot(property).offset = offset;
}

Vec2 Material::GetTextureOffset(std::string_view property) const {
  const TextureSlot* s = Find(property);
  return s ? s->offset : Vec2(0);
}

void Material::SetTextureScale(std::string_view property, Vec2 scale) {
  Slot(property).scale = scale;
}

Vec2 Material::GetTextureScale(std::string_view property) const {
  const TextureSlot* s = Find(property);
  return s ? s->scale : Vec2(1);
}

}  // namespace engine
