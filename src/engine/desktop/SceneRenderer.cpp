/*
 * Draws a frame of the world with OpenGL: a shadow map from the sun, then solid meshes, lines,
 * particles, the sky and finally blended meshes. Init must succeed on a current GL context before
 * Render does more than clear the screen. Render fills the light, fog and sky values, and Gather
 * sorts the active mesh renderers into opaque, blended and shadow-caster lists that the later
 * passes read. SetFrameUniforms makes a program current, and BindMaterial and DrawMesh then write
 * to that program, so they must follow it. The passes share GL state such as depth writes,
 * blending and culling, so their order matters.
 */
#include "engine/desktop/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/desktop/GpuMesh.h"
#include "engine/desktop/Shaders.h"
#include "platform/engine/SceneObject.h"

namespace engine::desktop {

namespace {

// The product applies scale first, then rotation, then translation. With another order the
// object's position would itself be scaled or turned.
Mat4 WorldMatrix(const Transform& t) {
  return glm::translate(Mat4(1), t.position()) * glm::mat4_cast(t.rotation()) *
         glm::scale(Mat4(1), t.lossyScale());
}

// The six planes of the view volume (normals inwards), from the view-projection matrix.
struct Frustum {
  // The xyz part is the plane's normal and w its offset, so dot(xyz, point) + w is the signed
  // distance, positive inside.
  Vec4 planes[6];
  // A point is inside when its clip x, y and z lie between -w and w, so each plane is the fourth
  // matrix row plus or minus another row. GLM indexes by column, hence the transpose to reach the
  // rows.
  explicit Frustum(const Mat4& m) {
    Mat4 t = glm::transpose(m);
    planes[0] = t[3] + t[0];
    planes[1] = t[3] - t[0];
    planes[2] = t[3] + t[1];
    planes[3] = t[3] - t[1];
    planes[4] = t[3] + t[2];
    planes[5] = t[3] - t[2];
    // Unit normals make the plane values true world distances, which Sees needs to compare them
    // with a radius.
    for (Vec4& p : planes) p /= glm::length(Vec3(p));
  }
  // Rejects a sphere that lies wholly outside one plane. With radius 2, a signed distance of -1.5
  // passes and -2.5 fails. A sphere near a corner of the volume may pass though it is out of view,
  // which costs a draw but loses nothing visible.
  bool Sees(const Vec3& centre, float radius) const {
    for (const Vec4& p : planes)
      if (glm::dot(Vec3(p), centre) + p.w < -radius) return false;
    return true;
  }
};

// The conversion to bytes truncates, so adding 0.5 rounds to nearest: 0.5 becomes 127.5 + 0.5 =
// 128. Clamping first keeps bright colours from overflowing a byte.
glm::u8vec4 Pack(const Vec4& c) {
  return glm::u8vec4(glm::clamp(c, Vec4(0), Vec4(1)) * 255.0f + 0.5f);
}

// Built on first use and kept until the program ends, so draw items can hold a plain pointer to
// it.
const Material& DefaultMaterial() {
  static const Material material("Default", Vec4(0.8f, 0.8f, 0.8f, 1));
  return material;
}

}  // namespace

// ---- dynamic buffers ----

void SceneRenderer::DynamicBuffer::Init() {
  // The vertex array records the buffer bound while the layout is set, so the buffer must be bound
  // before BindVertexLayout. No vertex storage is made here; Upload does that.
  glGenVertexArrays(1, &vao);
  glGenBuffers(1, &vbo);
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  BindVertexLayout();
  glBindVertexArray(0);
}

// Replaces the contents from the start of the buffer. Older vertices may remain beyond the new
// ones, so draw counts must come from the vector just uploaded, not from capacity.
void SceneRenderer::DynamicBuffer::Upload(const std::vector<Vertex>& vertices) {
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  if (vertices.size() > capacity) {
    // Capacity counts vertices, not bytes. Growing by half again avoids a reallocation whenever
    // the count creeps up: 300 vertices reserve 450, and 100 reserve the minimum of 256.
    capacity = std::max<size_t>(vertices.size() * 3 / 2, 256);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity * sizeof(Vertex)), nullptr,
                 GL_DYNAMIC_DRAW);
  }
  if (!vertices.empty())
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)),
                    vertices.data());
}

// Clearing the names makes a second call harmless.
void SceneRenderer::DynamicBuffer::Free() {
  if (vao) glDeleteVertexArrays(1, &vao);
  if (vbo) glDeleteBuffers(1, &vbo);
  vao = vbo = 0;
}

// ---- set-up ----

SceneRenderer::~SceneRenderer() {
  // Init sets ready_ as its last step, so a renderer that was never set up makes no GL calls here.
  // One that was needs its context still current.
  if (!ready_) return;
  lineBuffer_.Free();
  particleBuffer_.Free();
  glDeleteFramebuffers(1, &shadowFbo_);
  glDeleteTextures(1, &shadowTexture_);
  glDeleteVertexArrays(1, &skyVao_);
  glDeleteSamplers(1, &repeatSampler_);
}

// Locations stay fixed once a program is linked, so they are looked up once. The lit and unlit
// programs share this struct, which lets the same drawing code serve both.
SceneRenderer::Uniforms SceneRenderer::Locate(const GlProgram& p) {
  Uniforms u;
  u.model = p.Uniform("uModel");
  u.normalMatrix = p.Uniform("uNormalMatrix");
  u.viewProjection = p.Uniform("uViewProjection");
  u.shadowMatrix = p.Uniform("uShadowMatrix");
  u.uvTransform = p.Uniform("uUvTransform");
  u.color = p.Uniform("uColor");
  u.emission = p.Uniform("uEmission");
  u.hasTexture = p.Uniform("uHasTexture");
  u.receiveShadow = p.Uniform("uReceiveShadow");
  u.shadowsOn = p.Uniform("uShadowsOn");
  u.toSun = p.Uniform("uToSun");
  u.sunColor = p.Uniform("uSunColor");
  u.skyAmbient = p.Uniform("uSkyAmbient");
  u.groundAmbient = p.Uniform("uGroundAmbient");
  u.cameraPosition = p.Uniform("uCameraPosition");
  u.fogColor = p.Uniform("uFogColor");
  u.fog = p.Uniform("uFog");
  return u;
}

// Returns false if a shader fails to build or the shadow framebuffer is incomplete. ready_ is then
// not set, and Render just clears to a plain background.
bool SceneRenderer::Init() {
  if (!lit_.Build("lit", shaders::kMeshVertex, shaders::kLitFragment) ||
      !unlit_.Build("unlit", shaders::kMeshVertex, shaders::kUnlitFragment) ||
      !depth_.Build("depth", shaders::kDepthVertex, shaders::kDepthFragment) ||
      !sky_.Build("sky", shaders::kSkyVertex, shaders::kSkyFragment))
    return false;
  litU_ = Locate(lit_);
  unlitU_ = Locate(unlit_);
  // Sampler uniforms hold texture unit numbers and are kept by the program, so setting them once
  // is enough: unit 0 for the material's texture, unit 1 for the shadow map. Render must bind to
  // the same units.
  lit_.Use();
  glUniform1i(lit_.Uniform("uTexture"), 0);
  glUniform1i(lit_.Uniform("uShadowMap"), 1);
  unlit_.Use();
  glUniform1i(unlit_.Uniform("uTexture"), 0);
  depthLightModel_ = depth_.Uniform("uLightModel");
  skyInverse_ = sky_.Uniform("uInverseViewProjection");
  skyCamera_ = sky_.Uniform("uCameraPosition");
  skyZenith_ = sky_.Uniform("uZenith");
  skyHorizon_ = sky_.Uniform("uHorizon");
  skyGround_ = sky_.Uniform("uGround");
  skyToSun_ = sky_.Uniform("uToSun");
  skySunColor_ = sky_.Uniform("uSunColor");
  glUseProgram(0);

  glGenTextures(1, &shadowTexture_);
  glBindTexture(GL_TEXTURE_2D, shadowTexture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowSize, kShadowSize, 0,
               GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Lookups return the result of comparing a reference depth with the stored one, passing when the
  // reference is no farther from the light. With linear filtering the comparison results can be
  // blended, which softens shadow edges.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindTexture(GL_TEXTURE_2D, 0);
  glGenFramebuffers(1, &shadowFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
  // The framebuffer has depth but no colour attachment, so drawing and reading colour are turned
  // off; otherwise it could count as incomplete.
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) return false;

  // While bound to a unit, a sampler object overrides the texture's own filter and wrap settings,
  // so material textures tile. The mipmap filter means those textures need a full mip chain.
  glGenSamplers(1, &repeatSampler_);
  glSamplerParameteri(repeatSampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glSamplerParameteri(repeatSampler_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glSamplerParameteri(repeatSampler_, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glSamplerParameteri(repeatSampler_, GL_TEXTURE_WRAP_T, GL_REPEAT);

  // The sky is drawn without vertex buffers, but a core profile still wants a vertex array bound
  // for a draw.
  glGenVertexArrays(1, &skyVao_);
  lineBuffer_.Init();
  particleBuffer_.Init();
  opaque_.reserve(1024);
  blended_.reserve(256);
  casters_.reserve(256);
  ready_ = true;
  return true;
}

// ---- per frame ----

void SceneRenderer::Gather(const Mat4& viewProjection, const Vec3& cameraPosition,
                           const Vec3& shadowCentre, float shadowRadius, FrameStats& stats) {
  // The lists hold plain pointers to renderers, meshes and materials, so they are rebuilt here for
  // each frame. Clearing keeps their memory for reuse.
  opaque_.clear();
  blended_.clear();
  casters_.clear();
  const Frustum frustum(viewProjection);
  for (const MeshRenderer* r : MeshRenderer::Active()) {
    if (!r->mesh || r->mesh->indices.empty()) continue;
    const Mesh& mesh = *r->mesh;
    const Transform& t = r->gameObject()->transform();
    DrawItem item{r,     r->sharedMaterial() ? r->sharedMaterial().get() : &DefaultMaterial(),
                  &mesh, WorldMatrix(t),
                  0,     0};
    // The bounding sphere takes half the box diagonal times the largest scale, so it still
    // encloses a mesh stretched along one axis. A unit cube has 0.866; scaled by (2, 1, 1) it gets
    // 1.732. The absolute value handles mirrored objects with negative scale.
    Vec3 scale = glm::abs(t.lossyScale());
    float radius = glm::length(mesh.boundsMax() - mesh.boundsMin()) * 0.5f *
                   std::max({scale.x, scale.y, scale.z});
    Vec3 centre = Vec3(item.model * Vec4((mesh.boundsMin() + mesh.boundsMax()) * 0.5f, 1));
    // Glowing or transparent things go to the blended list and cast no shadow, whatever
    // castShadows says.
    bool transparentThing = r->glow || item.material->transparent;
    // Tested before the view culling, because an object off screen can still throw a shadow into
    // view. With a shadow radius of 45, an object of radius 2 counts while its centre is less than
    // 47 away.
    if (r->castShadows && !transparentThing &&
        glm::length(centre - shadowCentre) < shadowRadius + radius)
      casters_.push_back(item);
    // A mesh counted as culled here may already be in the caster list.
    if (!frustum.Sees(centre, radius)) {
      ++stats.meshesCulled;
      continue;
    }
    // Set after the caster copy was made, since the shadow pass does not use distance.
    item.distance = glm::length(centre - cameraPosition);
    (transparentThing ? blended_ : opaque_).push_back(item);
  }
  // Fewer state changes: group by texture, then mesh; transparent things far to near.
  std::sort(opaque_.begin(), opaque_.end(), [](const DrawItem& a, const DrawItem& b) {
    // This key only parts untextured items from textured ones, with the untextured first; it does
    // not group by which texture.
    if (a.material->HasTexture(Material::kMainTex) != b.material->HasTexture(Material::kMainTex))
      return !a.material->HasTexture(Material::kMainTex);
    // The address order means nothing in itself; it just brings items with the same mesh together.
    return a.mesh < b.mesh;
  });
  // Blending mixes with what is already on screen, so farther items must come first. The distance
  // is to the centre of the bounds, one value per item.
  std::sort(blended_.begin(), blended_.end(),
            [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });
  stats.shadowCasters = static_cast<int>(casters_.size());
}

// Draws the casters' depth as the light sees it. It leaves the viewport at the shadow map's size
// and culling off, so Render sets both again afterwards.
void SceneRenderer::ShadowPass(const Mat4& lightViewProjection, FrameStats& stats) {
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glViewport(0, 0, kShadowSize, kShadowSize);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // glClear leaves depth untouched while depth writes are off, so this must come before the clear.
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  // Both sides are drawn so that thin or open meshes cast a shadow from either direction.
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes the stored depths slightly away from the light, more on steep slopes, so that lit
  // surfaces do not shadow themselves in speckles.
  glPolygonOffset(1.5f, 2.0f);
  depth_.Use();
  for (const DrawItem& item : casters_) {
    const GpuMesh* gpu = GpuMesh::For(*item.mesh);
    if (!gpu) continue;
    Mat4 m = lightViewProjection * item.model;
    glUniformMatrix4fv(depthLightModel_, 1, GL_FALSE, glm::value_ptr(m));
    glBindVertexArray(gpu->vao);
    glDrawElements(GL_TRIANGLES, gpu->indexCount, GL_UNSIGNED_INT, nullptr);
    ++stats.drawCalls;
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Leaves the given program current. glUniform calls write to the current program, so u must hold
// that same program's locations.
void SceneRenderer::SetFrameUniforms(const Uniforms& u, const GlProgram& program,
                                     const Mat4& viewProjection, const Mat4& shadowMatrix,
                                     const Vec3& cameraPosition, bool shadowsOn) {
  program.Use();
  glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
  glUniformMatrix4fv(u.shadowMatrix, 1, GL_FALSE, glm::value_ptr(shadowMatrix));
  glUniform1i(u.shadowsOn, shadowsOn ? 1 : 0);
  glUniform3fv(u.toSun, 1, glm::value_ptr(toSun_));
  glUniform3fv(u.sunColor, 1, glm::value_ptr(sunColor_));
  glUniform3fv(u.skyAmbient, 1, glm::value_ptr(skyAmbient_));
  glUniform3fv(u.groundAmbient, 1, glm::value_ptr(groundAmbient_));
  glUniform3fv(u.cameraPosition, 1, glm::value_ptr(cameraPosition));
  glUniform3fv(u.fogColor, 1, glm::value_ptr(fogColor_));
  glUniform3fv(u.fog, 1, glm::value_ptr(fog_));
}

void SceneRenderer::BindMaterial(const Uniforms& u, const Material& m, GLuint texture,
                                 bool glowPulse, double time) {
  Vec4 color = m.color;
  // The alpha factor swings between 0.4 and 1.0, so an alpha of 0.5 pulses between 0.2 and 0.5.
  // One pulse takes about 1.57 units of time (2π / 4).
  if (glowPulse) color.a *= 0.7f + 0.3f * static_cast<float>(std::sin(time * 4.0));
  glUniform4fv(u.color, 1, glm::value_ptr(color));
  glUniform3fv(u.emission, 1, glm::value_ptr(m.emission));
  // A texture name of 0 means none, and the shader is told to do without.
  glUniform1i(u.hasTexture, texture ? 1 : 0);
  if (texture) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    Vec2 scale = m.GetTextureScale(Material::kMainTex);
    Vec2 offset = m.GetTextureOffset(Material::kMainTex);
    glUniform4f(u.uvTransform, scale.x, scale.y, offset.x, offset.y);
  } else {
    // Resets scale and offset, which would otherwise keep the previous material's values.
    glUniform4f(u.uvTransform, 1, 1, 0, 0);
  }
}

// Needs the program current and BindMaterial done for this item. A mesh without GPU data is
// skipped and not counted.
void SceneRenderer::DrawMesh(const Uniforms& u, const DrawItem& item, FrameStats& stats) {
  const GpuMesh* gpu = GpuMesh::For(*item.mesh);
  if (!gpu) return;
  glUniformMatrix4fv(u.model, 1, GL_FALSE, glm::value_ptr(item.model));
  // The inverse transpose keeps normals at right angles to the surface under uneven scale, where
  // the model matrix itself would tilt them.
  glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(item.model)));
  glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, glm::value_ptr(normal));
  if (u.receiveShadow >= 0) glUniform1i(u.receiveShadow, item.renderer->receiveShadows ? 1 : 0);
  glBindVertexArray(gpu->vao);
  glDrawElements(GL_TRIANGLES, gpu->indexCount, GL_UNSIGNED_INT, nullptr);
  ++stats.drawCalls;
  ++stats.meshesDrawn;
  stats.triangles += gpu->indexCount / 3;
}

// Turns each line into a triangle strip with two vertices per point, one on either side: 3 points
// give 6 vertices and 4 triangles. Fewer than two points make no strip.
void SceneRenderer::BuildLines(const Vec3& cameraPosition) {
  lineVertices_.clear();
  lineRanges_.clear();
  for (const LineRenderer* line : LineRenderer::Active()) {
    const int n = line->positionCount();
    if (n < 2) continue;
    const Vec3* p = line->positions();
    float total = 0;
    // The total length is needed first so that width and colour can change by distance, not by
    // point number. Points at 0, 1 and 4 along an axis get t = 0, 0.25 and 1.
    for (int i = 1; i < n; ++i) total += glm::length(p[i] - p[i - 1]);
    const GLint first = static_cast<GLint>(lineVertices_.size());
    float run = 0;
    for (int i = 0; i < n; ++i) {
      if (i > 0) run += glm::length(p[i] - p[i - 1]);
      // If the points all coincide the total is 0, and t stays 0 instead of dividing by it.
      float t = total > 0 ? run / total : 0;
      // Uses the neighbours on both sides, so the strip turns evenly at a bend. At the ends the
      // index is clamped and the single adjoining segment gives the direction.
      Vec3 dir = p[std::min(i + 1, n - 1)] - p[std::max(i - 1, 0)];
      Vec3 at = p[i] + Vec3(0, line->heightOffset, 0);
      // Ground lines lie flat: the direction is turned a quarter in the horizontal plane. Others
      // widen at right angles to both the line and the view, so they face the camera.
      Vec3 across = line->alignment == LineRenderer::Alignment::Ground
                        ? Vec3(dir.z, 0, -dir.x)
                        : glm::cross(dir, cameraPosition - at);
      float len = glm::length(across);
      // The length is near zero for coincident points, a vertical ground line or a line pointing
      // straight at the camera; a fixed axis then avoids a division by zero.
      across = len > 1e-6f ? across / len : Vec3(1, 0, 0);
      float half = glm::mix(line->startWidth, line->endWidth, t) * 0.5f;
      glm::u8vec4 color = Pack(glm::mix(line->startColor, line->endColor, t));
      Vertex v;
      v.normal = Vec3(0, 1, 0);
      v.color = color;
      v.position = at - across * half;
      // Texture length is measured in start widths, so the pattern keeps its proportions: at width
      // 0.5, a distance of 2 gives 4. The lower limit guards against a zero width.
      v.uv = Vec2(0, run / std::max(line->startWidth, 0.01f));
      lineVertices_.push_back(v);
      v.position = at + across * half;
      v.uv.x = 1;
      lineVertices_.push_back(v);
    }
    // Separate ranges keep neighbouring lines from being joined into one strip, and the line
    // pointer lets Render find the material.
    lineRanges_.push_back({line, first, static_cast<GLsizei>(n * 2)});
  }
}

void SceneRenderer::BuildParticles(const Mat4& view) {
  particleVertices_.clear();
  // The rows of the view matrix's rotation are the camera's axes in world space. Building the
  // squares from them turns them towards the camera.
  const Vec3 right(view[0][0], view[1][0], view[2][0]);
  const Vec3 up(view[0][1], view[1][1], view[2][1]);
  for (const ParticleEmitter* e : ParticleEmitter::Active()) {
    for (const ParticleEmitter::Particle& p : e->particles()) {
      // Shrinks the square to nothing over the last third of a time unit: with 0.1 left, the
      // factor is 0.3.
      float fade = std::clamp((p.lifetime - p.age) * 3.0f, 0.0f, 1.0f);
      float h = p.size * 0.5f * fade;
      float c = std::cos(p.spin) * h, s = std::sin(p.spin) * h;
      // Confetti: a flat square that turns (its height shrinks as it flips over).
      Vec3 a = right * c + up * (s * std::cos(p.spin * 1.7f));
      // The same flip factor scales the up part of both edges, so the square flattens as a whole.
      // The 1.7 keeps the flipping out of step with the spin.
      Vec3 b = -right * s + up * (c * std::cos(p.spin * 1.7f));
      Vertex v;
      v.color = Pack(p.color);
      v.normal = Vec3(0, 1, 0);
      // Two triangles sharing a diagonal, written out as six vertices because they are drawn
      // without indices.
      const Vec3 corners[6] = {p.position - a - b, p.position + a - b, p.position + a + b,
                               p.position - a - b, p.position + a + b, p.position - a + b};
      for (const Vec3& corner : corners) {
        v.position = corner;
        particleVertices_.push_back(v);
      }
    }
  }
}

// Draws one frame into the default framebuffer and fills stats from zero. Without a finished Init
// or a main camera it clears the screen and stops.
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
  // A window of zero height would divide by zero, so the aspect falls back to 1.
  const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1;
  const Mat4 view = camera->viewMatrix();
  const Mat4 viewProjection = camera->projectionMatrix(aspect) * view;
  const Vec3 cameraPosition = camera->transform().position();
  const Vec3 cameraForward = camera->transform().forward();

  // Sun, ambient, fog and sky of this frame.
  Light* sun = Light::sun();
  // Points from the scene towards the sun, the opposite of the light's own direction. Without a
  // sun, a fixed slanted direction and plain light keep the scene visible.
  toSun_ = sun ? -sun->direction() : glm::normalize(Vec3(0.3f, 1, 0.2f));
  sunColor_ = sun ? sun->color * sun->intensity : Vec3(0.9f);
  Vec3 ambient = sun ? sun->ambientColor * sun->ambientIntensity : Vec3(0.45f);
  skyAmbient_ = ambient;
  groundAmbient_ = ambient * Vec3(0.55f, 0.5f, 0.45f);
  const MaterialPtr& sky = RenderSettings::skybox();
  const RenderSettings::Fog& fog = RenderSettings::fog();
  // Taking the sky's horizon colour lets distant things fade into the sky without a visible edge.
  fogColor_ = fog.colorFromSky && sky ? Vec3(sky->horizonColor) : fog.color;
  // Packs the start, the inverse of the range and an on/off flag. A start of 50 and end of 150
  // give (50, 0.01, 1). The lower limit covers an end at or before the start.
  fog_ = Vec3(fog.start, 1.0f / std::max(fog.end - fog.start, 0.01f), fog.enabled ? 1.0f : 0.0f);

  // The shadow map covers the ground in front of the camera, where the vehicles are.
  const float shadowRadius = 45;
  // The centre lies 22.5 ahead of the camera, horizontally. The tiny upward part avoids
  // normalising a zero vector when the camera looks straight down; the height is overwritten next
  // anyway.
  Vec3 shadowCentre = cameraPosition + glm::normalize(Vec3(cameraForward.x, 0, cameraForward.z) +
                                                      Vec3(0, 1e-4f, 0)) *
                                           (shadowRadius * 0.5f);
  shadowCentre.y = cameraPosition.y - 10;
  Gather(viewProjection, cameraPosition, shadowCentre, shadowRadius, stats);

  // Must follow Gather, which fills the caster list. With no casters the shadow pass is skipped
  // and the shaders are told to ignore the map, which may hold an older frame.
  const bool shadowsOn = sun && sun->shadows && !casters_.empty();
  Mat4 shadowMatrix(1);
  if (shadowsOn) {
    // The up vector must not be parallel to the view direction, so it changes when the sun is
    // almost overhead.
    Mat4 lightView = glm::lookAt(shadowCentre + toSun_ * 150.0f, shadowCentre,
                                 std::abs(toSun_.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0));
    // Snap to whole texels so the shadows do not shimmer as the camera moves.
    float texel = 2 * shadowRadius / kShadowSize;
    // Measures how far the world origin is from the texel grid in light space and shifts the view
    // by that much. With a texel of 0.05, an origin at 1.23 moves by 0.02 to 1.25.
    Vec4 origin = lightView * Vec4(0, 0, 0, 1);
    Vec2 snap = glm::round(Vec2(origin) / texel) * texel - Vec2(origin);
    lightView = glm::translate(Mat4(1), Vec3(snap, 0)) * lightView;
    Mat4 lightProjection =
        glm::ortho(-shadowRadius, shadowRadius, -shadowRadius, shadowRadius, 1.0f, 400.0f);
    Mat4 lightViewProjection = lightProjection * lightView;
    ShadowPass(lightViewProjection, stats);
    // Maps clip coordinates from -1..1 to the 0..1 range of texture lookups and stored depth: -1
    // becomes 0 and 1 stays 1. GLM takes the values column by column, so the last four are the
    // offset.
    const Mat4 bias(0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 0.5f, 0, 0.5f, 0.5f, 0.5f, 1);
    shadowMatrix = bias * lightViewProjection;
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
  if (drawSky) {
    // Colour needs no clear because the sky will fill the pixels that nothing else covers.
    glClear(GL_DEPTH_BUFFER_BIT);
  } else {
    const Vec4& c = camera->clearColor;
    glClearColor(c.r, c.g, c.b, c.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  // Applies to unit 0 alone; the shadow map on unit 1 must keep its own comparison settings.
  glBindSampler(0, repeatSampler_);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadowTexture_);
  // Makes unit 0 active again, so later texture binds do not replace the shadow map.
  glActiveTexture(GL_TEXTURE0);

  SetFrameUniforms(litU_, lit_, viewProjection, shadowMatrix, cameraPosition, shadowsOn);
  // Solid meshes are drawn in two loops, one per program, so the program changes once and not per
  // item.
  for (const DrawItem& item : opaque_) {
    if (item.material->shading != Shading::Lit) continue;
    BindMaterial(litU_, *item.material,
                 textures.ForName(item.material->GetTexture(Material::kMainTex)), false, time);
    DrawMesh(litU_, item, stats);
  }
  SetFrameUniforms(unlitU_, unlit_, viewProjection, shadowMatrix, cameraPosition, false);
  for (const DrawItem& item : opaque_) {
    if (item.material->shading == Shading::Lit) continue;
    BindMaterial(unlitU_, *item.material,
                 textures.ForName(item.material->GetTexture(Material::kMainTex)), false, time);
    DrawMesh(unlitU_, item, stats);
  }

  // Lines and confetti: unlit, both sides.
  glDisable(GL_CULL_FACE);
  // Line and particle vertices are already in world space, so the model matrix left by the last
  // mesh must be replaced. The unlit program is still current here.
  const Mat4 identity(1);
  glUniformMatrix4fv(unlitU_.model, 1, GL_FALSE, glm::value_ptr(identity));
  glm::mat3 identity3(1);
  glUniformMatrix3fv(unlitU_.normalMatrix, 1, GL_FALSE, glm::value_ptr(identity3));
  BuildLines(cameraPosition);
  if (!lineRanges_.empty()) {
    lineBuffer_.Upload(lineVertices_);
    glBindVertexArray(lineBuffer_.vao);
    for (const LineRange& range : lineRanges_) {
      const Material* m =
          range.line->sharedMaterial() ? range.line->sharedMaterial().get() : &DefaultMaterial();
      bool blend = m->transparent || m->color.a < 1;
      if (blend) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
      }
      BindMaterial(unlitU_, *m, textures.ForName(m->GetTexture(Material::kMainTex)), false, time);
      glDrawArrays(GL_TRIANGLE_STRIP, range.first, range.count);
      ++stats.drawCalls;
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
    // Overwrites the last material's values with plain white, so the colour of a particle comes
    // from its vertices.
    glUniform4f(unlitU_.color, 1, 1, 1, 1);
    glUniform3f(unlitU_.emission, 0.1f, 0.1f, 0.1f);
    glUniform1i(unlitU_.hasTexture, 0);
    glUniform4f(unlitU_.uvTransform, 1, 1, 0, 0);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(particleVertices_.size()));
    ++stats.drawCalls;
  }

  // Sky behind everything drawn so far.
  if (drawSky) {
    sky_.Use();
    // Lets the sky shader turn screen positions back into world directions.
    Mat4 inverse = glm::inverse(viewProjection);
    glUniformMatrix4fv(skyInverse_, 1, GL_FALSE, glm::value_ptr(inverse));
    glUniform3fv(skyCamera_, 1, glm::value_ptr(cameraPosition));
    glUniform3fv(skyZenith_, 1, glm::value_ptr(Vec3(sky->color)));
    glUniform3fv(skyHorizon_, 1, glm::value_ptr(Vec3(sky->horizonColor)));
    glUniform3fv(skyGround_, 1, glm::value_ptr(Vec3(sky->groundColor)));
    glUniform3fv(skyToSun_, 1, glm::value_ptr(toSun_));
    glUniform3fv(skySunColor_, 1, glm::value_ptr(sunColor_));
    // The sky leaves depth alone, so the blended items drawn next are tested against the solid
    // scene.
    glDepthMask(GL_FALSE);
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
    glDepthMask(GL_TRUE);
  }

  // Glowing and transparent things, far to near, without depth writes.
  if (!blended_.empty()) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    // Culling was turned off for lines and particles.
    glEnable(GL_CULL_FACE);
    for (const DrawItem& item : blended_) {
      // Glowing things use the unlit program even if their material asks for lighting.
      bool lit = item.material->shading == Shading::Lit && !item.renderer->glow;
      const Uniforms& u = lit ? litU_ : unlitU_;
      // The far-to-near order can mix lit and unlit items, so the program and its frame values are
      // set for each one.
      SetFrameUniforms(u, lit ? lit_ : unlit_, viewProjection, shadowMatrix, cameraPosition,
                       shadowsOn && lit);
      BindMaterial(u, *item.material,
                   textures.ForName(item.material->GetTexture(Material::kMainTex)),
                   item.renderer->glow, time);
      DrawMesh(u, item, stats);
    }
    // Depth writes must be on again when the frame ends, or the next frame's clear would leave the
    // old depth in place.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  glBindVertexArray(0);
  glBindSampler(0, 0);
  glUseProgram(0);
}

}  // namespace engine::desktop
