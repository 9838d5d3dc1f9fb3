#pragma once
// Draws the world through its main camera: the sun's shadow map, lit meshes, lines, particles,
// the sky and then glowing and transparent things. Lists and buffers are kept between frames,
// so a steady scene allocates nothing.
#include <epoxy/gl.h>

#include <vector>

#include "engine/desktop/FrameStats.h"
#include "engine/desktop/GlProgram.h"
#include "engine/desktop/TextureCache.h"
#include "platform/engine/Render.h"

namespace engine::desktop {

class SceneRenderer {
 public:
  SceneRenderer() = default;
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  bool Init();
  // Draws into the bound framebuffer of size width x height. time drives the glow pulse.
  void Render(int width, int height, double time, TextureCache& textures, FrameStats& stats);

  int shadowMapSize() const { return kShadowSize; }

 private:
  struct DrawItem {
    const MeshRenderer* renderer;
    const Material* material;
    const Mesh* mesh;
    Mat4 model;
    float distance;  // from the camera, for sorting transparent things
    GLuint texture;
  };
  // A vertex buffer rewritten every frame (lines, particles); it only grows.
  struct DynamicBuffer {
    GLuint vao = 0, vbo = 0;
    size_t capacity = 0;  // vertices
    void Init();
    void Upload(const std::vector<Vertex>& vertices);
    void Free();
  };
  struct Uniforms {
    GLint model, normalMatrix, viewProjection, shadowMatrix, uvTransform, color, emission,
        hasTexture, receiveShadow, shadowsOn, toSun, sunColor, skyAmbient, groundAmbient,
        cameraPosition, fogColor, fog;
  };

  void Gather(const Mat4& viewProjection, const Vec3& cameraPosition, const Vec3& shadowCentre,
              float shadowRadius, FrameStats& stats);
  void ShadowPass(const Mat4& lightViewProjection, FrameStats& stats);
  void BindMaterial(const Uniforms& u, const Material& material, GLuint texture, bool glowPulse,
                    double time);
  void DrawMesh(const Uniforms& u, const DrawItem& item, FrameStats& stats);
  void BuildLines(const Vec3& cameraPosition);
  void BuildParticles(const Mat4& view);
  void SetFrameUniforms(const Uniforms& u, const GlProgram& program, const Mat4& viewProjection,
                        const Mat4& shadowMatrix, const Vec3& cameraPosition, bool shadowsOn);
  static Uniforms Locate(const GlProgram& program);

  static constexpr int kShadowSize = 1024;

  GlProgram lit_, unlit_, depth_, sky_;
  Uniforms litU_{}, unlitU_{};
  GLint depthLightModel_ = -1;
  GLint skyInverse_ = -1, skyCamera_ = -1, skyZenith_ = -1, skyHorizon_ = -1, skyGround_ = -1,
        skyToSun_ = -1, skySunColor_ = -1;
  GLuint shadowFbo_ = 0, shadowTexture_ = 0, skyVao_ = 0, repeatSampler_ = 0;
  DynamicBuffer lineBuffer_, particleBuffer_;

  std::vector<DrawItem> opaque_, blended_, casters_;
  std::vector<Vertex> lineVertices_, particleVertices_;
  struct LineRange {
    const LineRenderer* line;
    GLint first;
    GLsizei count;
  };
  std::vector<LineRange> lineRanges_;

  // Frame values.
  Vec3 toSun_{0, 1, 0}, sunColor_{1}, skyAmbient_{0.5f}, groundAmbient_{0.3f};
  Vec3 fogColor_{0.8f};
  Vec3 fog_{0, 0, 0};
  bool ready_ = false;
};

}  // namespace engine::desktop
