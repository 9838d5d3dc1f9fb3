#pragma once
// Draws the world through its main camera: the sun's shadow map, lit meshes near to far, lines,
// confetti, the sky dome behind them, then glowing and transparent things far to near. Lists and
// buffers are kept between frames, so a steady scene allocates nothing.
#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

#include "desktop/FrameStats.h"
#include "desktop/GlProgram.h"
#include "desktop/GpuMesh.h"
#include "desktop/TextureCache.h"
#include "platform/engine/Render.h"

namespace engine::desktop {

class SceneRenderer {
 public:
  SceneRenderer() = default;
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // shadowMapSize: texels along each side of the sun's shadow map.
  bool Init(int shadowMapSize = 1024);
  // Draws into the bound framebuffer of size width x height. time drives the glow pulse.
  void Render(int width, int height, double time, TextureCache& textures, FrameStats& stats);

  // Smooth shadow edges take four depth samples per pixel, hard ones one.
  void SetSmoothShadows(bool smooth);

  static constexpr float kShadowRadius = 40;  // metres of ground the shadow map covers

 private:
  // Mesh programs, by what they do per pixel: a sum of these flags (lit is 0). Each draw gets
  // the program with only the steps its pixels can need, so a software rasterizer does not pay
  // for a shadow tap that is sure to answer "lit" or a fog that is sure to be clear.
  enum ProgramFlags { kLit = 0, kTextured = 1, kUnlit = 2, kShadowed = 4, kFogged = 8 };
  static constexpr int kPrograms = 16;
  struct Uniforms {
    GLint model = -1, normalMatrix = -1, viewProjection = -1, shadowMatrix = -1, uvTransform = -1,
          color = -1, emission = -1, toSun = -1, sunColor = -1, skyAmbient = -1, groundAmbient = -1,
          cameraPosition = -1, fogColor = -1, fog = -1;
  };
  struct Program {
    GlProgram gl;
    Uniforms u;
    std::uint64_t frame = 0;  // frame whose values it holds
    bool tried = false;       // built on first use; gl.id() is 0 if that failed
  };
  struct DrawItem {
    const MeshRenderer* renderer;
    const Material* material;
    const GpuMesh* mesh;
    Mat4 model;
    float distance;  // sort key: opaque by far edge, transparent by centre
    GLuint texture;
    int program;
    GLsizei first, count;  // the indices drawn: the whole mesh or a run of its parts
    int part;              // keeps a mesh's parts in their order, next to each other
  };
  // A vertex buffer rewritten every frame (lines, particles); it only grows.
  struct DynamicBuffer {
    GLuint vao = 0, vbo = 0;
    size_t capacity = 0;  // vertices
    void Init();
    void Upload(const std::vector<Vertex>& vertices);
    void Free();
  };
  struct LineRange {
    const LineRenderer* line;
    GLint first;
    GLsizei count;
  };
  // Values that stay the same for every draw of a frame.
  struct FrameValues {
    Mat4 viewProjection{1}, shadowMatrix{1};
    Vec3 cameraPosition{0};
    Vec3 toSun{0, 1, 0}, sunColor{1}, skyAmbient{0.5f}, groundAmbient{0.3f};
    Vec3 fogColor{0.8f};
    Vec2 fog{0};  // start, 1 / (end - start)
    bool fogOn = false;
    bool shadowsOn = false;
  };

  // lightViewProjection: the shadow map's volume, or null without shadows.
  void Gather(const Mat4& viewProjection, const Vec3& cameraPosition,
              const Mat4* lightViewProjection, float cullDistance, TextureCache& textures,
              FrameStats& stats);
  void ShadowPass(const Mat4& lightViewProjection, FrameStats& stats);
  // Builds the program of these flags; false (with the compiler's message logged) if it fails.
  bool Build(int flags);
  // Switches to the program of these flags; null if it could not be built.
  Program* Use(int flags);
  void BindMaterial(const Program& p, const Material& material, GLuint texture, bool glowPulse,
                    double time);
  void DrawMesh(const Program& p, const DrawItem& item, FrameStats& stats);
  void DrawLinesAndParticles(const Mat4& view, TextureCache& textures, double time,
                             FrameStats& stats);
  void DrawSky(const Material& sky, float farClip, FrameStats& stats);
  void BuildSkyDome();
  void PaintSkyDome(const Material& sky);
  void BuildLines(const Vec3& cameraPosition);
  void BuildParticles(const Mat4& view);

  Program programs_[kPrograms];
  GlProgram depth_, sky_;
  GLint depthLightModel_ = -1, skyViewProjection_ = -1, skyCamera_ = -1, skyRadius_ = -1;
  GLuint shadowFbo_ = 0, shadowTexture_ = 0, repeatSampler_ = 0;
  GLuint skyVao_ = 0, skyVbo_ = 0, skyIbo_ = 0;
  GLsizei skyIndexCount_ = 0;
  std::vector<Vertex> skyVertices_;
  Vec4 skyPainted_[4]{};  // zenith, horizon, ground, sun direction the dome was painted for
  DynamicBuffer lineBuffer_, particleBuffer_;

  std::vector<DrawItem> opaque_, blended_, casters_;
  std::vector<Vertex> lineVertices_, particleVertices_;
  std::vector<LineRange> lineRanges_;
  FrameValues frame_;
  int shadowSize_ = 1024;
  std::uint64_t frameNumber_ = 0;
  bool ready_ = false;
};

}  // namespace engine::desktop
