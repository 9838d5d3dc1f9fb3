#include "desktop/TextureCache.h"

#include "desktop/GlContext.h"
#include "platform/engine/ui/Pictures.h"

namespace engine::desktop {

namespace {

GLuint Upload(const Picture& picture) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Picture rows run bottom to top, as GL's texture rows do.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture.width, picture.height, 0, GL_RGBA,
               GL_UNSIGNED_BYTE, picture.rgba.data());
  glGenerateMipmap(GL_TEXTURE_2D);
  // The interface draws pictures near their own size: plain bilinear. The scene samples
  // through its own sampler, with the mipmaps.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, 0);
  return texture;
}

}  // namespace

TextureCache::~TextureCache() {
  if (gl_context::Current() == 0) return;
  for (auto& [key, entry] : entries_) glDeleteTextures(1, &entry.texture);
}

GLuint TextureCache::For(const std::shared_ptr<const Picture>& picture) {
  if (!picture) return 0;
  auto it = entries_.find(picture.get());
  if (it != entries_.end()) {
    // The same address may now hold another picture: the old one was freed meanwhile.
    if (!it->second.picture.expired()) return it->second.texture;
    glDeleteTextures(1, &it->second.texture);
    entries_.erase(it);
  }
  if (!picture->valid()) return 0;
  GLuint texture = Upload(*picture);
  entries_.emplace(picture.get(), Entry{picture, texture});
  return texture;
}

GLuint TextureCache::ForName(std::string_view name) {
  if (name.empty()) return 0;
  return For(Pictures::Get(name));
}

void TextureCache::Sweep() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.picture.expired()) {
      glDeleteTextures(1, &it->second.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine::desktop
