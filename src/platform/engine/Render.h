#pragma once
// What a scene is drawn with: meshes, materials, mesh and line renderers, cameras, the sun,
// particle emitters and the scene-wide render settings (sky, fog). All of it is plain data that
// the game writes and tests read; the desktop renderer draws it, the headless build ignores it.
#include <cstdint>
#include <glm/gtc/type_precision.hpp>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/ui/Picture.h"
#include "platform/engine/ui/Rect.h"

namespace engine {

using Mat4 = glm::mat4;

// ---- meshes ----

struct Vertex {
  Vec3 position{0};
  Vec3 normal{0, 1, 0};
  Vec2 uv{0};
  glm::u8vec4 color{255, 255, 255, 255};  // multiplies the material colour
};

// Triangle list shared by any number of renderers (hold it in a std::shared_ptr).
class Mesh {
 public:
  std::string name;
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;  // three per triangle

  // Call after changing vertices or indices: updates the bounds and tells the renderer to
  // upload the mesh again.
  void MarkChanged();
  uint32_t revision() const { return revision_; }
  const Vec3& boundsMin() const { return boundsMin_; }
  const Vec3& boundsMax() const { return boundsMax_; }
  int triangleCount() const { return static_cast<int>(indices.size() / 3); }

  // The renderer's device copy; freed with the mesh.
  mutable std::shared_ptr<void> deviceCache;

 private:
  uint32_t revision_ = 0;
  Vec3 boundsMin_{0}, boundsMax_{0};
};

using MeshPtr = std::shared_ptr<Mesh>;

// ---- materials ----

enum class Shading {
  Lit,    // sun, ambient, shadows, fog
  Unlit,  // flat colour (route line, glow, particles)
  Sky,    // vertical gradient drawn behind everything (the sky material)
};

class Material {
 public:
  explicit Material(std::string name = "Material", Vec4 color = Vec4(1));
  static std::shared_ptr<Material> Make(std::string name, Vec4 color,
                                        Shading shading = Shading::Lit);
  // A sky: colour at the zenith, at the horizon and below it.
  static std::shared_ptr<Material> MakeSky(std::string name, Vec4 zenith, Vec4 horizon,
                                           Vec4 ground);

  std::string name;
  Shading shading = Shading::Lit;
  Vec4 color{1};
  Vec3 emission{0};          // light of its own, added after lighting (glowing markers)
  bool transparent = false;  // alpha-blended, drawn after opaque things without depth writes
  // Sky materials only.
  Vec4 horizonColor{0.85f, 0.9f, 1, 1};
  Vec4 groundColor{0.45f, 0.5f, 0.5f, 1};

  // Texture properties ("_MainTex" is the main one): the name of a picture registered with
  // Pictures (a name without a picture draws untextured), offset and scale in texture repeats. An
  // unknown property reads as no texture, offset 0 and scale 1.
  void SetTexture(std::string_view property, std::string pictureName);
  const std::string& GetTexture(std::string_view property) const;
  void SetTextureOffset(std::string_view property, Vec2 offset);
  Vec2 GetTextureOffset(std::string_view property) const;
  void SetTextureScale(std::string_view property, Vec2 scale);
  Vec2 GetTextureScale(std::string_view property) const;
  bool HasTexture(std::string_view property) const;

  static constexpr std::string_view kMainTex = "_MainTex";

 private:
  struct TextureSlot {
    std::string property;
    std::string picture;
    Vec2 offset{0};
    Vec2 scale{1};
  };
  TextureSlot& Slot(std::string_view property);
  const TextureSlot* Find(std::string_view property) const;
  std::vector<TextureSlot> slots_;
};

using MaterialPtr = std::shared_ptr<Material>;

// ---- renderers ----

// Anything drawn with a material. material() gives this renderer its own copy on first use, so
// changing it (a scrolling offset, a swapped texture) affects only this renderer;
// sharedMaterial() is the material as assigned, possibly shared with others.
class Renderer : public Component {
 public:
  Material& material();
  const MaterialPtr& sharedMaterial() const { return material_; }
  void setSharedMaterial(MaterialPtr material);

 private:
  MaterialPtr material_;
  bool ownsMaterial_ = false;
};

class MeshRenderer final : public Renderer {
 public:
  MeshRenderer() = default;
  MeshRenderer(MeshPtr mesh, MaterialPtr material) : mesh(std::move(mesh)) {
    setSharedMaterial(std::move(material));
  }

  MeshPtr mesh;
  bool castShadows = true;
  bool receiveShadows = true;
  // Glowing things (parking markers) pulse gently and are drawn unshadowed and bright.
  bool glow = false;

  // Enabled renderers on objects active in the hierarchy (unordered).
  static const std::vector<MeshRenderer*>& Active();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderLists;
  int activeIndex_ = -1;
};

// A strip through a list of points, facing the camera, its width going from startWidth at the
// first point to endWidth at the last. Positions are in world space.
class LineRenderer final : public Renderer {
 public:
  float startWidth = 1;
  float endWidth = 1;
  Vec4 startColor{1};
  Vec4 endColor{1};
  float heightOffset = 0.05f;  // lifts the strip off the road it lies on
  // View: the strip turns to face the camera. Ground: it lies flat, facing up (a route on the
  // road).
  enum class Alignment { View, Ground };
  Alignment alignment = Alignment::View;

  int positionCount() const { return count_; }
  // Keeps the capacity: shrinking and growing again allocates nothing.
  void setPositionCount(int count);
  // Out-of-range indices are ignored (set) or read as zero (get).
  void SetPosition(int index, Vec3 position);
  Vec3 GetPosition(int index) const;
  const Vec3* positions() const { return points_.data(); }

  static const std::vector<LineRenderer*>& Active();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderLists;
  std::vector<Vec3> points_;
  int count_ = 0;
  int activeIndex_ = -1;
};

// ---- camera and light ----

class Camera final : public Component {
 public:
  float fieldOfView = 60;  // vertical, degrees
  float nearClip = 0.3f;
  float farClip = 1000;
  Vec4 clearColor{0.45f, 0.65f, 0.9f, 1};
  bool clearWithSky = true;  // draw the scene's sky material; clearColor when there is none
  int depth = 0;             // higher draws later, over lower ones

  // The enabled camera tagged "MainCamera" on an active object (lowest depth first), else the
  // first enabled active camera; nullptr when there is none.
  static Camera* main();
  static const std::vector<Camera*>& Active();

  Mat4 viewMatrix() const;
  Mat4 projectionMatrix(float aspect) const;
  // A world point on the screen in pixels (origin bottom-left) with its distance in front of
  // the camera in z (negative behind it), for the screen size of Input::screenSize().
  Vec3 WorldToScreenPoint(const Vec3& world) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderLists;
  int activeIndex_ = -1;
};

// The sun: a directional light shining along the object's forward axis, with the soft ambient
// light of the sky.
class Light final : public Component {
 public:
  Vec3 color{1, 0.97f, 0.9f};
  float intensity = 1;
  Vec3 ambientColor{0.55f, 0.62f, 0.75f};
  float ambientIntensity = 0.55f;
  bool shadows = true;

  Vec3 direction() const;  // where the light travels, world space
  static Light* sun();     // first enabled light on an active object, or nullptr
  static const std::vector<Light*>& Active();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderLists;
  int activeIndex_ = -1;
};

// ---- particles ----

// Confetti-like particles in world space. A burst emits burstCount at once each time it plays;
// a fountain emits `rate` per second upwards along the object's up axis. The emitter plays
// while its object is active: it starts when enabled and clears when disabled. Simulated in
// game time, so it pauses with the game, and seeded, so runs repeat.
class ParticleEmitter final : public Component {
 public:
  enum class Kind { Burst, Fountain };
  struct Particle {
    Vec3 position{0};
    Vec3 velocity{0};
    Vec4 color{1};
    float age = 0;
    float lifetime = 1;
    float size = 0.2f;
    float spin = 0;  // radians, turns the quad
  };

  Kind kind = Kind::Fountain;
  float rate = 40;           // fountain particles per second
  int burstCount = 120;      // particles of one burst
  float speed = 8;           // initial speed, metres per second
  float spreadDegrees = 30;  // half-angle of the cone around the up axis (burst: all around)
  float lifetime = 2;
  float gravity = 6;
  float drag = 0.6f;  // per second; confetti flutters down
  float size = 0.25f;
  int maxParticles = 400;
  std::vector<Vec4> colors{{1, 0.25f, 0.3f, 1},
                           {1, 0.85f, 0.2f, 1},
                           {0.25f, 0.8f, 0.35f, 1},
                           {0.25f, 0.55f, 1, 1},
                           {0.9f, 0.4f, 1, 1}};

  void Play();  // restarts: a burst emits again, a fountain starts emitting
  void Stop();  // stops emitting; living particles finish their flight
  void Clear();
  bool isPlaying() const { return playing_; }
  void Emit(int count);
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  // Advances the simulation; OnUpdate calls it with the frame's game time.
  void Simulate(float dt);

  static const std::vector<ParticleEmitter*>& Active();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

 private:
  friend class RenderLists;
  std::vector<Particle> particles_;
  std::minstd_rand rng_{20240611u};
  float emitDebt_ = 0;
  bool playing_ = false;
  int activeIndex_ = -1;
};

// Whether anything draws the world: a window or offscreen pictures (set by the runner that
// draws). While nothing does, work done only for the eye (wheels turning, coins spinning) is
// skipped; what is simulated never depends on it, so a seed gives the same run either way.
class Presentation {
 public:
  static bool drawn();
  static void SetDrawn(bool drawn);
};

// Turns its object steadily about a local axis (coins), while the world is drawn or a collider
// below it follows the turn.
class Spinner final : public Component {
 public:
  Vec3 axis{0, 1, 0};
  float degreesPerSecond = 120;

 protected:
  void OnUpdate() override;
};

// ---- scene-wide settings ----

// Sky and fog of what is drawn. One set for the process, like the screen it describes; a scene
// builder sets what it needs (Reset() gives the defaults).
class RenderSettings {
 public:
  struct Fog {
    bool enabled = true;
    Vec3 color{0.78f, 0.85f, 0.93f};
    float start = 60;  // linear fog between start and end distance, metres
    float end = 320;
    bool colorFromSky = true;  // take the sky material's horizon colour, so swapped skies fit
  };

  static const MaterialPtr& skybox();
  // Takes effect from the next frame drawn; nullptr draws the camera's clear colour.
  static void setSkybox(MaterialPtr sky);
  static Fog& fog();
  static void Reset();
};

// ---- immediate-mode drawing ----

// Pictures drawn straight onto the screen during the GUI pass (components' OnGui), over the
// scene and the interface. The list is rebuilt every frame: what a frame's GUI pass draws shows
// in that frame only.
class Gui {
 public:
  struct DrawCommand {
    Rect rect;  // screen pixels, origin top-left, y downwards
    std::shared_ptr<const Picture> picture;
  };

  // Stretches the picture over rect (screen pixels, origin at the top-left corner, y down).
  // A registered picture is shared by name; any other is copied.
  static void DrawTexture(const Rect& rect, const Picture& picture);
  static void DrawTexture(const Rect& rect, std::shared_ptr<const Picture> picture);
  // The commands of the given frame (empty when that frame drew nothing).
  static const std::vector<DrawCommand>& Commands(uint64_t frame);

  static int screenWidth();   // pixels
  static int screenHeight();  // pixels
  static float dpi();         // dots per inch of the screen; the desktop reports its own
  static void SetDpi(float dpi);
};

}  // namespace engine
