/*
 * Draws the main camera's view: shadow map, opaque meshes, lines and particles, sky, then
 * transparent meshes. Render puts the frame's light, fog and matrices into frame_, Gather turns
 * the active mesh renderers into culled and sorted lists, and the passes walk these lists. The
 * mesh programs are variants picked by flag bits, built at the latest when first used and given
 * the frame's values once a frame by Use. Until Init has succeeded, Render only clears the screen.
 */
#include "desktop/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <string>
#include <utility>

#include "desktop/GpuMesh.h"
#include "desktop/Shaders.h"
#include "platform/engine/SceneObject.h"

namespace engine::desktop {

namespace {

// The product applies from right to left: scale, then rotation, then translation.
Mat4 WorldMatrix(const Transform& t) {
  return glm::translate(Mat4(1), t.position()) * glm::mat4_cast(t.rotation()) *
         glm::scale(Mat4(1), t.lossyScale());
}

// The six planes of the view volume (normals inwards), from the view-projection matrix.
struct Frustum {
  Vec4 planes[6];
  // After the transpose t[i] is row i of the matrix. A point is in view when its clip x, y and z
  // lie between -w and w, and each of these six conditions is the w row plus or minus another row.
  // The order is left, right, bottom, top, near, far, so the first four are the side planes.
  explicit Frustum(const Mat4& m) {
    Mat4 t = glm::transpose(m);
    planes[0] = t[3] + t[0];
    planes[1] = t[3] - t[0];
    planes[2] = t[3] + t[1];
    planes[3] = t[3] - t[1];
    planes[4] = t[3] + t[2];
    planes[5] = t[3] - t[2];
    // With unit normals the plane equation gives a true distance, which Within can compare with a
    // radius.
    for (Vec4& p : planes) p /= glm::length(Vec3(p));
  }
  bool Sees(const Vec3& centre, float radius) const { return Within(centre, radius, 6); }
  // Whether the sphere reaches between the four side planes, whatever its depth.
  bool SeesAcross(const Vec3& centre, float radius) const { return Within(centre, radius, 4); }

 private:
  // A sphere is out once its centre lies more than its radius behind one of the first `count`
  // planes. Near a corner of the volume a sphere outside may still pass; that costs a needless
  // draw but loses nothing visible.
  bool Within(const Vec3& centre, float radius, int count) const {
    for (int i = 0; i < count; ++i)
      if (glm::dot(Vec3(planes[i]), centre) + planes[i].w < -radius) return false;
    return true;
  }
};

// Clamped first, so that no channel wraps around, then rounded to the nearest: 0.5 gives 127.5 +
// 0.5 = 128.
glm::u8vec4 Pack(const Vec4& c) {
  return glm::u8vec4(glm::clamp(c, Vec4(0), Vec4(1)) * 255.0f + 0.5f);
}

const Material& DefaultMaterial() {
  static const Material material("Default", Vec4(0.8f, 0.8f, 0.8f, 1));
  return material;
}

// Elevations of the sky dome's rings, degrees: dense near the horizon where the colours change.
constexpr float kSkyRings[] = {-90, -25, -8, 0, 4, 10, 18, 28, 42, 60, 78, 90};
constexpr int kSkySegments = 24;

}  // namespace

// ---- dynamic buffers ----

void SceneRenderer::DynamicBuffer::Init() {
  glGenVertexArrays(1, &vao);
  glGenBuffers(1, &vbo);
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  // The layout remembers the buffer by its id, so Upload can give the buffer new storage without
  // touching the vertex array.
  BindVertexLayout();
  glBindVertexArray(0);
}

void SceneRenderer::DynamicBuffer::Upload(const std::vector<Vertex>& vertices) {
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  // Takes half as much again as needed, so that a slowly growing count does not allocate each
  // frame: 1000 vertices reserve room for 1500. The storage never shrinks.
  if (vertices.size() > capacity) {
    capacity = std::max<size_t>(vertices.size() * 3 / 2, 256);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity * sizeof(Vertex)), nullptr,
                 GL_DYNAMIC_DRAW);
  }
  if (!vertices.empty())
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)),
                    vertices.data());
}

void SceneRenderer::DynamicBuffer::Free() {
  if (vao) glDeleteVertexArrays(1, &vao);
  if (vbo) glDeleteBuffers(1, &vbo);
  // Zeroed ids make a second call do nothing.
  vao = vbo = 0;
}

// ---- set-up ----

SceneRenderer::~SceneRenderer() {
  // Set at the end of Init, when all of these objects exist.
  if (!ready_) return;
  lineBuffer_.Free();
  particleBuffer_.Free();
  glDeleteFramebuffers(1, &shadowFbo_);
  glDeleteTextures(1, &shadowTexture_);
  glDeleteVertexArrays(1, &skyVao_);
  glDeleteBuffers(1, &skyVbo_);
  glDeleteBuffers(1, &skyIbo_);
  glDeleteSamplers(1, &repeatSampler_);
}

// Puts a variant together from a version line, one #define per flag and the shared shader bodies.
// kTextured | kShadowed gives the program that the log calls "lit TEXTURED SHADOWED".
bool SceneRenderer::Build(int flags) {
  Program& p = programs_[flags];
  // Marked before the attempt, so a variant that does not compile is not tried again at each draw.
  p.tried = true;
  // GLSL wants #version ahead of everything else, so the defines are added after it.
  std::string head = "#version 330 core\n", name = flags & kUnlit ? "unlit" : "lit";
  const std::pair<int, const char*> steps[] = {
      {kTextured, "TEXTURED"}, {kUnlit, "UNLIT"}, {kShadowed, "SHADOWED"}, {kFogged, "FOGGED"}};
  for (const auto& [flag, define] : steps)
    if (flags & flag) {
      head += std::string("#define ") + define + "\n";
      if (flag != kUnlit) name += std::string(" ") + define;
    }
  const std::string vs = head + shaders::kMeshVertexBody;
  const std::string fs = head + shaders::kMeshFragmentBody;
  if (!p.gl.Build(name.c_str(), vs.c_str(), fs.c_str())) return false;
  const GlProgram& g = p.gl;
  // A uniform that the variant does not use gets location -1, which the glUniform calls ignore;
  // Use can therefore set the same list for each variant.
  p.u = {g.Uniform("uModel"),          g.Uniform("uNormalMatrix"),
         g.Uniform("uViewProjection"), g.Uniform("uShadowMatrix"),
         g.Uniform("uUvTransform"),    g.Uniform("uColor"),
         g.Uniform("uEmission"),       g.Uniform("uToSun"),
         g.Uniform("uSunColor"),       g.Uniform("uSkyAmbient"),
         g.Uniform("uGroundAmbient"),  g.Uniform("uCameraPosition"),
         g.Uniform("uFogColor"),       g.Uniform("uFog")};
  // glUniform works on the program in use. The texture units are fixed here once: 0 for the
  // material's texture, 1 for the shadow map, as Render binds them.
  g.Use();
  glUniform1i(g.Uniform("uTexture"), 0);
  glUniform1i(g.Uniform("uShadowMap"), 1);
  return true;
}

bool SceneRenderer::Init(int shadowMapSize) {
  shadowSize_ = std::max(256, shadowMapSize);
  // The others are built when a draw first needs them; this one, with every step of a lit
  // pixel, shows now whether the sources compile here.
  if (!Build(kLit | kShadowed | kFogged)) return false;
  if (!depth_.Build("depth", shaders::kDepthVertex, shaders::kDepthFragment) ||
      !sky_.Build("sky", shaders::kSkyVertex, shaders::kSkyFragment))
    return false;
  depthLightModel_ = depth_.Uniform("uLightModel");
  skyViewProjection_ = sky_.Uniform("uViewProjection");
  skyCamera_ = sky_.Uniform("uCameraPosition");
  skyRadius_ = sky_.Uniform("uRadius");
  glUseProgram(0);

  glGenTextures(1, &shadowTexture_);
  glBindTexture(GL_TEXTURE_2D, shadowTexture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowSize_, shadowSize_, 0,
               GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Outside the map everything is lit: a border at the far depth answers every comparison.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
  const float border[4] = {1, 1, 1, 1};
  glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);
  // With comparison on, a shadow read does not return a depth but the answer to "is this point no
  // farther than the stored depth?", so 1 means lit.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindTexture(GL_TEXTURE_2D, 0);
  glGenFramebuffers(1, &shadowFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
  // There is no colour attachment; draw and read buffers that still point at one can make the
  // framebuffer incomplete.
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) return false;

  // While bound, a sampler object overrides a texture's own filter and wrap settings, so a texture
  // can repeat on meshes and keep its own settings elsewhere.
  glGenSamplers(1, &repeatSampler_);
  glSamplerParameteri(repeatSampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glSamplerParameteri(repeatSampler_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glSamplerParameteri(repeatSampler_, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glSamplerParameteri(repeatSampler_, GL_TEXTURE_WRAP_T, GL_REPEAT);

  BuildSkyDome();
  lineBuffer_.Init();
  particleBuffer_.Init();
  opaque_.reserve(1024);
  blended_.reserve(256);
  casters_.reserve(256);
  ready_ = true;
  return true;
}

// Linear filtering blends four depth comparisons into a soft edge; nearest makes one and leaves
// the edge hard. Before Init there is no texture to change, and the call does nothing.
void SceneRenderer::SetSmoothShadows(bool smooth) {
  if (!ready_) return;
  const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
  glBindTexture(GL_TEXTURE_2D, shadowTexture_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glBindTexture(GL_TEXTURE_2D, 0);
}

// ---- sky ----

void SceneRenderer::BuildSkyDome() {
  constexpr int rings = static_cast<int>(sizeof(kSkyRings) / sizeof(kSkyRings[0]));
  skyVertices_.clear();
  // 12 rings of 25 vertices on a unit sphere, from straight down to straight up. The last vertex
  // of a ring repeats the place of its first and so closes the circle. As the radius is 1,
  // PaintSkyDome can use a position as the direction of view.
  for (int r = 0; r < rings; ++r) {
    float elevation = glm::radians(kSkyRings[r]);
    for (int s = 0; s <= kSkySegments; ++s) {
      float azimuth = 2 * 3.14159265f * static_cast<float>(s) / kSkySegments;
      Vertex v;
      v.position = Vec3(std::cos(elevation) * std::cos(azimuth), std::sin(elevation),
                        std::cos(elevation) * std::sin(azimuth));
      skyVertices_.push_back(v);
    }
  }
  std::vector<uint32_t> indices;
  const uint32_t row = kSkySegments + 1;
  for (int r = 0; r + 1 < rings; ++r)
    for (int s = 0; s < kSkySegments; ++s) {
      // a and b are neighbours on one ring, c and d lie above them on the next, and the four make
      // the triangles a b d and a d c. With 25 vertices a row, r = 1 and s = 2 give 27, 28, 52 and
      // 53.
      uint32_t a = r * row + s, b = a + 1, c = a + row, d = c + 1;
      indices.insert(indices.end(), {a, b, d, a, d, c});
    }
  skyIndexCount_ = static_cast<GLsizei>(indices.size());
  glGenVertexArrays(1, &skyVao_);
  glGenBuffers(1, &skyVbo_);
  glGenBuffers(1, &skyIbo_);
  glBindVertexArray(skyVao_);
  glBindBuffer(GL_ARRAY_BUFFER, skyVbo_);
  // Dynamic because PaintSkyDome writes the vertices again with new colours; the indices stay as
  // they are.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(skyVertices_.size() * sizeof(Vertex)),
               skyVertices_.data(), GL_DYNAMIC_DRAW);
  BindVertexLayout();
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, skyIbo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
               indices.data(), GL_STATIC_DRAW);
  glBindVertexArray(0);
}

// Colours the dome for this sky and sun, when either changed.
void SceneRenderer::PaintSkyDome(const Material& sky) {
  const Vec4 key[4] = {sky.color, sky.horizonColor, sky.groundColor, Vec4(frame_.toSun, 0)};
  if (std::equal(key, key + 4, skyPainted_)) return;
  std::copy(key, key + 4, skyPainted_);
  const Vec3 zenith(sky.color), horizon(sky.horizonColor), ground(sky.groundColor);
  for (Vertex& v : skyVertices_) {
    const Vec3 d = v.position;
    // Powers below 1 change the colour fastest at the horizon: at d.y = 0.25 the mix is already
    // about 0.47 towards the zenith. Below the horizon the ground colour is complete from about
    // d.y = -0.59 downwards.
    Vec3 c = d.y >= 0 ? glm::mix(horizon, zenith, std::pow(d.y, 0.55f))
                      : glm::mix(horizon, ground, std::min(1.0f, std::pow(-d.y, 0.35f) * 1.2f));
    float towardsSun = std::max(glm::dot(d, frame_.toSun), 0.0f);
    // A glow around the sun: the high power keeps it narrow, it adds at most 0.18 of the sun's
    // colour, and directions that face away get nothing.
    c += frame_.sunColor * (std::pow(towardsSun, 12.0f) * 0.18f);
    v.color = Pack(Vec4(c, 1));
  }
  glBindBuffer(GL_ARRAY_BUFFER, skyVbo_);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(skyVertices_.size() * sizeof(Vertex)),
                  skyVertices_.data());
}

void SceneRenderer::DrawSky(const Material& sky, float farClip, FrameStats& stats) {
  PaintSkyDome(sky);
  sky_.Use();
  glUniformMatrix4fv(skyViewProjection_, 1, GL_FALSE, glm::value_ptr(frame_.viewProjection));
  glUniform3fv(skyCamera_, 1, glm::value_ptr(frame_.cameraPosition));
  // Half the far clip distance keeps the dome inside the far plane.
  glUniform1f(skyRadius_, farClip * 0.5f);
  // The dome is seen from inside, so its winding must not matter. Culling stays off afterwards;
  // Render turns it on again for the transparent pass.
  glDisable(GL_CULL_FACE);
  // With depth writes the dome would hide transparent things that stand farther away than its
  // radius and are drawn after it.
  glDepthMask(GL_FALSE);
  glBindVertexArray(skyVao_);
  glDrawElements(GL_TRIANGLES, skyIndexCount_, GL_UNSIGNED_INT, nullptr);
  ++stats.drawCalls;
  glDepthMask(GL_TRUE);
}

// ---- per frame ----

void SceneRenderer::Gather(const Mat4& viewProjection, const Vec3& cameraPosition,
                           const Mat4* lightViewProjection, float cullDistance,
                           TextureCache& textures, FrameStats& stats) {
  // Goes once over the active renderers. Casters are chosen by the light's volume before the
  // camera test, so a thing behind the camera can still throw its shadow into view; the opaque and
  // blended lists hold only what the camera may see.
  opaque_.clear();
  blended_.clear();
  casters_.clear();
  const Frustum frustum(viewProjection);
  // Without shadows the camera's volume only fills the place; the uses below check
  // lightViewProjection first.
  const Frustum lightVolume(lightViewProjection ? *lightViewProjection : viewProjection);
  const float tapReach = 4 * kShadowRadius / static_cast<float>(shadowSize_);  // two texels
  // The per-pixel steps a lit opaque sphere's pixels can need (these are most of the pixels):
  // the shadow tap only on what reaches into the map (beyond its edge, where the filter no
  // longer touches it, the tap answers "lit"), the fog only on what reaches past its start.
  // Other draws take every step they may need, which keeps the set of programs (each one
  // compiled by a software rasterizer when first drawn) small and made in the first frames.
  auto stepsFor = [&](const MeshRenderer& r, const Vec3& centre, float radius, bool unlit,
                      bool opaque) {
    // For example, with the fog starting at 50, an opaque lit sphere of radius 5 at distance 40
    // ends at 45 and is drawn without the fog step.
    int steps = 0;
    if (!unlit && lightViewProjection && r.receiveShadows &&
        (!opaque || lightVolume.SeesAcross(centre, radius + tapReach)))
      steps |= kShadowed;
    if (frame_.fogOn &&
        (unlit || !opaque || glm::length(centre - cameraPosition) + radius > frame_.fog.x))
      steps |= kFogged;
    return steps;
  };
  for (const MeshRenderer* r : MeshRenderer::Active()) {
    if (!r->mesh || r->mesh->indices.empty()) continue;
    const Mesh& mesh = *r->mesh;
    const GpuMesh* gpu = GpuMesh::For(mesh);
    if (!gpu) continue;
    const Transform& t = r->gameObject()->transform();
    const Material* material = r->sharedMaterial() ? r->sharedMaterial().get() : &DefaultMaterial();
    // Starts out as the whole mesh, from index 0 with the full count. The copy that goes to
    // casters_ keeps that range, while the part loop below sets its own range and program.
    DrawItem item{r, material, gpu, WorldMatrix(t), 0, 0, kLit, 0, gpu->indexCount, 0};
    const Vec3 scale = glm::abs(t.lossyScale());
    const float largestScale = std::max({scale.x, scale.y, scale.z});
    // Half the box's diagonal times the largest scale: a sphere that holds the mesh however it is
    // turned or unevenly stretched.
    const float radius = glm::length(mesh.boundsMax() - mesh.boundsMin()) * 0.5f * largestScale;
    const Vec3 centre = Vec3(item.model * Vec4((mesh.boundsMin() + mesh.boundsMax()) * 0.5f, 1));
    // Glowing things count as transparent too: they cast no shadow and are blended.
    const bool see_through = r->glow || material->transparent;
    // Only what stands inside the shadow map's volume casts into it.
    if (lightViewProjection && r->castShadows && !see_through && lightVolume.Sees(centre, radius))
      casters_.push_back(item);
    const float distance = glm::length(centre - cameraPosition);
    // Left out when even the nearest point of its sphere lies beyond cullDistance, or when the
    // sphere misses the view.
    if (distance - radius > cullDistance || !frustum.Sees(centre, radius)) {
      ++stats.meshesCulled;
      continue;
    }
    // Looked up after the culling, so unseen meshes ask for no texture; 0 selects the variant
    // without one.
    item.texture = textures.ForName(material->GetTexture(Material::kMainTex));
    const bool unlit = material->shading != Shading::Lit || r->glow;
    const int base = (unlit ? kUnlit : kLit) | (item.texture ? kTextured : 0);
    // Opaque: near to far by the far edge, so big things (ground, merged blocks) come last and
    // the depth test spares the pixels already covered (pixels are the cost on a software
    // rasterizer). Transparent: far to near by the centre.
    item.distance = see_through ? distance : distance + radius;
    std::vector<DrawItem>& list = see_through ? blended_ : opaque_;
    // Counted once per mesh, however many draws its parts become.
    ++stats.meshesDrawn;
    if (gpu->parts.empty()) {
      item.program = base | stepsFor(*r, centre, radius, unlit, !see_through);
      list.push_back(item);
      continue;
    }
    // A wide mesh part by part, in its own order: parts out of view are left out, and each
    // run of neighbouring parts that needs the same steps is one draw.
    for (const GpuMesh::Part& part : gpu->parts) {
      const Vec3 partCentre = Vec3(item.model * Vec4(part.centre, 1));
      const float partRadius = part.radius * largestScale;
      // Counted before the cull test, so it stays the part's place in the mesh. The parts of one
      // mesh share one distance, and the sort below keeps them in order by this number.
      ++item.part;
      if (!frustum.Sees(partCentre, partRadius)) continue;
      const int program = base | stepsFor(*r, partCentre, partRadius, unlit, !see_through);
      // The part joins the last draw if renderer and program are the same and its indices follow
      // directly. Parts at 0 to 299 and 300 to 599 become one draw of 600 indices; a culled part
      // between two others leaves a gap, and a new draw starts. The pointer is taken afresh for
      // each part because push_back may move the list.
      DrawItem* last = list.empty() ? nullptr : &list.back();
      if (last && last->renderer == r && last->program == program &&
          last->first + last->count == part.first) {
        last->count += part.count;
        continue;
      }
      item.program = program;
      item.first = part.first;
      item.count = part.count;
      list.push_back(item);
    }
  }
  // Without casters there is no map to tap.
  if (casters_.empty())
    for (std::vector<DrawItem>* list : {&opaque_, &blended_})
      for (DrawItem& item : *list) item.program &= ~kShadowed;
  // std::sort does not keep equal items in their order. Renderer and part therefore break ties, so
  // that overlapping transparent things at one distance do not swap from frame to frame and
  // flicker.
  auto order = [](bool nearFirst) {
    return [nearFirst](const DrawItem& a, const DrawItem& b) {
      if (a.distance != b.distance)
        return nearFirst ? a.distance < b.distance : a.distance > b.distance;
      if (a.renderer != b.renderer) return a.renderer < b.renderer;
      return a.part < b.part;
    };
  };
  std::sort(opaque_.begin(), opaque_.end(), order(true));
  std::sort(blended_.begin(), blended_.end(), order(false));
  stats.shadowCasters = static_cast<int>(casters_.size());
}

// Writes the casters' depth as the sun sees it into the shadow map. The viewport is left at the
// map's size; Render sets it back for the main pass.
void SceneRenderer::ShadowPass(const Mat4& lightViewProjection, FrameStats& stats) {
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glViewport(0, 0, shadowSize_, shadowSize_);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  // Both sides are drawn, so open and one-sided meshes cast shadows as well.
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Moves the stored depth a little away from the light, more so on steep faces; without it lit
  // surfaces would shade themselves in stripes.
  glPolygonOffset(1.5f, 2.0f);
  depth_.Use();
  for (const DrawItem& item : casters_) {
    Mat4 m = lightViewProjection * item.model;
    glUniformMatrix4fv(depthLightModel_, 1, GL_FALSE, glm::value_ptr(m));
    glBindVertexArray(item.mesh->vao);
    glDrawElements(GL_TRIANGLES, item.count, GL_UNSIGNED_INT, nullptr);
    ++stats.drawCalls;
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Switches to a program, giving it this frame's values on its first use in the frame.
SceneRenderer::Program* SceneRenderer::Use(int flags) {
  Program& p = programs_[flags];
  // Building at this point can delay the first draw that needs the variant. If it failed, the id
  // stays 0, and null tells the caller to leave the draw out.
  if (!p.tried) Build(flags);
  if (!p.gl.id()) return nullptr;
  p.gl.Use();
  // Uniforms stay with their program while others are in use, so one sending a frame is enough.
  // This also means that frame_, shadow matrix included, has to be complete before the first Use
  // of a frame.
  if (p.frame == frameNumber_) return &p;
  p.frame = frameNumber_;
  const Uniforms& u = p.u;
  const FrameValues& f = frame_;
  glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, glm::value_ptr(f.viewProjection));
  glUniformMatrix4fv(u.shadowMatrix, 1, GL_FALSE, glm::value_ptr(f.shadowMatrix));
  glUniform3fv(u.toSun, 1, glm::value_ptr(f.toSun));
  glUniform3fv(u.sunColor, 1, glm::value_ptr(f.sunColor));
  glUniform3fv(u.skyAmbient, 1, glm::value_ptr(f.skyAmbient));
  glUniform3fv(u.groundAmbient, 1, glm::value_ptr(f.groundAmbient));
  glUniform3fv(u.cameraPosition, 1, glm::value_ptr(f.cameraPosition));
  glUniform3fv(u.fogColor, 1, glm::value_ptr(f.fogColor));
  glUniform2fv(u.fog, 1, glm::value_ptr(f.fog));
  return &p;
}

void SceneRenderer::BindMaterial(const Program& p, const Material& m, GLuint texture,
                                 bool glowPulse, double time) {
  Vec4 color = m.color;
  // The alpha swings between 0.4 and 1.0 times the material's own, once in about 1.57 seconds (2
  // pi / 4).
  if (glowPulse) color.a *= 0.7f + 0.3f * static_cast<float>(std::sin(time * 4.0));
  glUniform4fv(p.u.color, 1, glm::value_ptr(color));
  glUniform3fv(p.u.emission, 1, glm::value_ptr(m.emission));
  // Without a texture the draw uses a variant that reads none, so whatever is still bound does not
  // matter.
  if (texture) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    Vec2 scale = m.GetTextureScale(Material::kMainTex);
    Vec2 offset = m.GetTextureOffset(Material::kMainTex);
    glUniform4f(p.u.uvTransform, scale.x, scale.y, offset.x, offset.y);
  }
}

void SceneRenderer::DrawMesh(const Program& p, const DrawItem& item, FrameStats& stats) {
  glUniformMatrix4fv(p.u.model, 1, GL_FALSE, glm::value_ptr(item.model));
  // Variants that do not use this matrix report -1 and are spared the inverse.
  if (p.u.normalMatrix >= 0) {
    // The inverse transpose keeps normals at right angles to their surface under uneven scale; the
    // model matrix itself would tilt them.
    glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(item.model)));
    glUniformMatrix3fv(p.u.normalMatrix, 1, GL_FALSE, glm::value_ptr(normal));
  }
  glBindVertexArray(item.mesh->vao);
  // The last argument is a byte offset into the bound index buffer, not an address: a first index
  // of 300 becomes 1200.
  glDrawElements(GL_TRIANGLES, item.count, GL_UNSIGNED_INT,
                 reinterpret_cast<const void*>(static_cast<std::uintptr_t>(item.first) *
                                               sizeof(std::uint32_t)));
  ++stats.drawCalls;
  stats.triangles += item.count / 3;
}

// Turns each line of two or more points into a triangle strip with two vertices per point, one on
// either side. All strips share one buffer, and lineRanges_ records where each begins. The
// cameraPosition is needed for the lines that turn towards the viewer.
void SceneRenderer::BuildLines(const Vec3& cameraPosition) {
  lineVertices_.clear();
  lineRanges_.clear();
  for (const LineRenderer* line : LineRenderer::Active()) {
    const int n = line->positionCount();
    if (n < 2) continue;
    const Vec3* p = line->positions();
    float total = 0;
    for (int i = 1; i < n; ++i) total += glm::length(p[i] - p[i - 1]);
    const GLint first = static_cast<GLint>(lineVertices_.size());
    float run = 0;
    for (int i = 0; i < n; ++i) {
      if (i > 0) run += glm::length(p[i] - p[i - 1]);
      // Width and colour follow the length covered, not the number of the point: 1 m along a 4 m
      // line gives 0.25. If all points coincide, t stays 0.
      float t = total > 0 ? run / total : 0;
      // Taken from the point before to the point after, so that the strip bends evenly; the two
      // ends use the one neighbour they have.
      Vec3 dir = p[std::min(i + 1, n - 1)] - p[std::max(i - 1, 0)];
      Vec3 at = p[i] + Vec3(0, line->heightOffset, 0);
      // Sideways for a ground line is its direction turned by 90 degrees in the ground plane: (0,
      // 0, 1) gives (1, 0, 0). Other lines use the cross product with the ray to the camera, which
      // turns their flat side to the viewer.
      Vec3 across = line->alignment == LineRenderer::Alignment::Ground
                        ? Vec3(dir.z, 0, -dir.x)
                        : glm::cross(dir, cameraPosition - at);
      float len = glm::length(across);
      // There is no sideways direction if neighbouring points coincide, if a ground line runs
      // straight up, or if the line points at the camera. A fixed one then avoids a division by
      // zero.
      across = len > 1e-6f ? across / len : Vec3(1, 0, 0);
      float half = glm::mix(line->startWidth, line->endWidth, t) * 0.5f;
      Vertex v;
      v.color = Pack(glm::mix(line->startColor, line->endColor, t));
      v.position = at - across * half;
      v.uv = Vec2(0, run / std::max(line->startWidth, 0.01f));
      lineVertices_.push_back(v);
      v.position = at + across * half;
      v.uv.x = 1;
      lineVertices_.push_back(v);
    }
    lineRanges_.push_back({line, first, static_cast<GLsizei>(n * 2)});
  }
}

void SceneRenderer::BuildParticles(const Mat4& view) {
  particleVertices_.clear();
  // The upper two rows of the view matrix are the camera's right and up axes in world space, so
  // squares built from them face the camera.
  const Vec3 right(view[0][0], view[1][0], view[2][0]);
  const Vec3 up(view[0][1], view[1][1], view[2][1]);
  for (const ParticleEmitter* e : ParticleEmitter::Active()) {
    for (const ParticleEmitter::Particle& p : e->particles()) {
      // Shrinks the square over its last third of a second: 0.1 seconds before the end it has 0.3
      // of its size.
      float fade = std::clamp((p.lifetime - p.age) * 3.0f, 0.0f, 1.0f);
      float h = p.size * 0.5f * fade;
      float c = std::cos(p.spin) * h, s = std::sin(p.spin) * h;
      // Confetti: a flat square that turns (its height shrinks as it flips over).
      float flip = std::cos(p.spin * 1.7f);
      Vec3 a = right * c + up * (s * flip);
      Vec3 b = -right * s + up * (c * flip);
      Vertex v;
      v.color = Pack(p.color);
      // Two triangles written out as six vertices, since this buffer is drawn without indices.
      const Vec3 corners[6] = {p.position - a - b, p.position + a - b, p.position + a + b,
                               p.position - a - b, p.position + a + b, p.position - a + b};
      for (const Vec3& corner : corners) {
        v.position = corner;
        particleVertices_.push_back(v);
      }
    }
  }
}

void SceneRenderer::DrawLinesAndParticles(const Mat4& view, TextureCache& textures, double time,
                                          FrameStats& stats) {
  // Strips and flipping squares show either side to the camera, so neither may be culled.
  glDisable(GL_CULL_FACE);
  // The vertices of lines and particles are already in world space.
  const Mat4 identity(1);
  BuildLines(frame_.cameraPosition);
  if (!lineRanges_.empty()) {
    lineBuffer_.Upload(lineVertices_);
    glBindVertexArray(lineBuffer_.vao);
    for (const LineRange& range : lineRanges_) {
      const Material* m =
          range.line->sharedMaterial() ? range.line->sharedMaterial().get() : &DefaultMaterial();
      const GLuint texture = textures.ForName(m->GetTexture(Material::kMainTex));
      const Program* p = Use(kUnlit | (texture ? kTextured : 0) | (frame_.fogOn ? kFogged : 0));
      if (!p) continue;
      glUniformMatrix4fv(p->u.model, 1, GL_FALSE, glm::value_ptr(identity));
      const bool blend = m->transparent || m->color.a < 1;
      if (blend) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
      }
      BindMaterial(*p, *m, texture, false, time);
      glDrawArrays(GL_TRIANGLE_STRIP, range.first, range.count);
      ++stats.drawCalls;
      // Put back after each line, as the next one may be opaque and needs its depth written.
      if (blend) {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
      }
    }
  }
  BuildParticles(view);
  if (!particleVertices_.empty()) {
    particleBuffer_.Upload(particleVertices_);
    glBindVertexArray(particleBuffer_.vao);
    if (const Program* p = Use(kUnlit | (frame_.fogOn ? kFogged : 0))) {
      glUniformMatrix4fv(p->u.model, 1, GL_FALSE, glm::value_ptr(identity));
      // The colours are in the vertices, so the uniform stays white.
      glUniform4f(p->u.color, 1, 1, 1, 1);
      glUniform3f(p->u.emission, 0.1f, 0.1f, 0.1f);
      glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(particleVertices_.size()));
      ++stats.drawCalls;
    }
  }
}

void SceneRenderer::Render(int width, int height, double time, TextureCache& textures,
                           FrameStats& stats) {
  stats = FrameStats();
  glViewport(0, 0, width, height);
  Camera* camera = ready_ ? Camera::main() : nullptr;
  if (!camera) {
    glClearColor(0.08f, 0.09f, 0.1f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return;
  }
  // The new number makes each program's next Use send the frame's values again.
  ++frameNumber_;
  const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1;
  const Mat4 view = camera->viewMatrix();
  FrameValues& f = frame_;
  f.viewProjection = camera->projectionMatrix(aspect) * view;
  f.cameraPosition = camera->transform().position();
  const Vec3 cameraForward = camera->transform().forward();

  // Sun, ambient, fog and sky of this frame.
  Light* sun = Light::sun();
  // Points towards the sun, against the light's direction. Without a sun, lit things still get a
  // fixed light from above, but no shadows.
  f.toSun = sun ? -sun->direction() : glm::normalize(Vec3(0.3f, 1, 0.2f));
  f.sunColor = sun ? sun->color * sun->intensity : Vec3(0.9f);
  const Vec3 ambient = sun ? sun->ambientColor * sun->ambientIntensity : Vec3(0.45f);
  f.skyAmbient = ambient;
  f.groundAmbient = ambient * Vec3(0.55f, 0.5f, 0.45f);
  const MaterialPtr& sky = RenderSettings::skybox();
  const RenderSettings::Fog& fog = RenderSettings::fog();
  f.fogColor = fog.colorFromSky && sky ? Vec3(sky->horizonColor) : fog.color;
  // The second value is one over the fog's length: a start of 50 and an end of 150 give (50,
  // 0.01), and at distance 100 (100 - 50) * 0.01 is 0.5. The lower bound of 0.01 keeps an end at
  // or before the start from dividing by zero.
  f.fog = Vec2(fog.start, 1.0f / std::max(fog.end - fog.start, 0.01f));
  f.fogOn = fog.enabled;
  // Beyond the end of the fog nothing can be seen: it is not drawn.
  const float cullDistance = fog.enabled ? std::min(camera->farClip, fog.end) : camera->farClip;

  // The shadow map covers the ground in front of the camera, where the vehicles are.
  Vec3 ahead(cameraForward.x, 0, cameraForward.z);
  // A camera that looks straight up or down has no direction along the ground; z takes its place.
  ahead = glm::length(ahead) > 1e-4f ? glm::normalize(ahead) : Vec3(0, 0, 1);
  // Moved ahead by 0.6 of the radius, so most of the map lies in front of the camera and some is
  // left for what stands beside and behind it.
  Vec3 shadowCentre = f.cameraPosition + ahead * (kShadowRadius * 0.6f);
  shadowCentre.y = 0;
  const bool wantShadows = sun && sun->shadows;
  Mat4 lightViewProjection(1);
  if (wantShadows) {
    // Looks from 150 towards the sun at the centre; with the depth range of 1 to 400 below, the
    // map reaches 250 past the centre. The up vector must not run along the line of sight, so a
    // sun almost overhead uses z instead of y.
    Mat4 lightView = glm::lookAt(shadowCentre + f.toSun * 150.0f, shadowCentre,
                                 std::abs(f.toSun.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0));
    // Snap to whole texels so the shadows do not shimmer as the camera moves.
    const float texel = 2 * kShadowRadius / static_cast<float>(shadowSize_);
    const Vec4 origin = lightView * Vec4(0, 0, 0, 1);
    // The shift that puts the world's origin on a whole texel: with texels of 0.1 and the origin
    // at 3.14, it is 3.1 - 3.14 = -0.04.
    const Vec2 snap = glm::round(Vec2(origin) / texel) * texel - Vec2(origin);
    lightView = glm::translate(Mat4(1), Vec3(snap, 0)) * lightView;
    const Mat4 lightProjection =
        glm::ortho(-kShadowRadius, kShadowRadius, -kShadowRadius, kShadowRadius, 1.0f, 400.0f);
    lightViewProjection = lightProjection * lightView;
  }
  Gather(f.viewProjection, f.cameraPosition, wantShadows ? &lightViewProjection : nullptr,
         cullDistance, textures, stats);
  // Known only after Gather has filled casters_; without casters the shadow pass is skipped.
  f.shadowsOn = wantShadows && !casters_.empty();
  f.shadowMatrix = Mat4(1);
  if (f.shadowsOn) {
    ShadowPass(lightViewProjection, stats);
    // Takes clip coordinates from -1..1 to the 0..1 of texture coordinates and stored depth: -1
    // becomes 0, and 1 becomes 1. GLM fills matrices by column, so the offsets stand in the last
    // four values.
    const Mat4 bias(0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 0.5f, 0, 0.5f, 0.5f, 0.5f, 1);
    f.shadowMatrix = bias * lightViewProjection;
  }

  // Main pass.
  glViewport(0, 0, width, height);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CCW);
  glDisable(GL_BLEND);
  const bool drawSky = camera->clearWithSky && sky;
  // The colour need not be cleared here, because the sky later fills the pixels that nothing else
  // covered.
  if (drawSky) {
    glClear(GL_DEPTH_BUFFER_BIT);
  } else {
    const Vec4& c = camera->clearColor;
    glClearColor(c.r, c.g, c.b, c.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  glBindSampler(0, repeatSampler_);
  // The shadow map stays on unit 1 for the whole frame. Unit 0 is made active again so that later
  // texture binds do not replace it.
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadowTexture_);
  glActiveTexture(GL_TEXTURE0);

  // No set of flags equals -1, so the first item picks its program; after that a switch happens
  // only when the flags change.
  int current = -1;
  const Program* p = nullptr;
  for (const DrawItem& item : opaque_) {
    if (item.program != current) {
      current = item.program;
      p = Use(current);
    }
    if (!p) continue;
    BindMaterial(*p, *item.material, item.texture, false, time);
    DrawMesh(*p, item, stats);
  }
  DrawLinesAndParticles(view, textures, time, stats);
  // The sky behind everything drawn so far: the depth test leaves only its own pixels.
  if (drawSky) DrawSky(*sky, camera->farClip, stats);

  // Glowing and transparent things, far to near, without depth writes.
  if (!blended_.empty()) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    // The line pass and the sky turned culling off.
    glEnable(GL_CULL_FACE);
    for (const DrawItem& item : blended_) {
      const Program* blendedProgram = Use(item.program);
      if (!blendedProgram) continue;
      BindMaterial(*blendedProgram, *item.material, item.texture, item.renderer->glow, time);
      DrawMesh(*blendedProgram, item, stats);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  glBindVertexArray(0);
  // A sampler left on unit 0 would override the settings of textures that the interface draws
  // next.
  glBindSampler(0, 0);
  glUseProgram(0);
}

}  // namespace engine::desktop
