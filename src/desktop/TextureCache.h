#pragma once
// Device copies of pictures, one texture per live picture. Textures clamp at their edges (the
// interface's default); the scene renderer samples them through its own repeating sampler.
#include <epoxy/gl.h>

#include <memory>
#include <string_view>
#include <unordered_map>

#include "platform/engine/ui/Picture.h"

namespace engine::desktop {

class TextureCache {
 public:
  TextureCache() = default;
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // 0 for a null or invalid picture.
  GLuint For(const std::shared_ptr<const Picture>& picture);
  // The texture of the picture registered under name, 0 when there is none.
  GLuint ForName(std::string_view name);
  // Frees the textures of pictures nobody holds any more.
  void Sweep();
  int size() const { return static_cast<int>(entries_.size()); }

 private:
  struct Entry {
    std::weak_ptr<const Picture> picture;
    GLuint texture = 0;
  };
  std::unordered_map<const Picture*, Entry> entries_;
};

}  // namespace engine::desktop
