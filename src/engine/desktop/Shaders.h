/*
 * Supplies the GLSL for four programs: lit and unlit meshes, depth from the sun, and the sky. The
 * depth pass fills the map the lit shader samples, so it must run first. vShadow drops w and is
 * tested against 0 to 1, so uShadowMatrix must be affine and already end in texture space. That
 * map's lookup needs depth comparison switched on. Lit and unlit share a fog curve: with start 50
 * and end 150, distance 100 gives f = 0.5, a half mix when lit and 0.35 when unlit.
 */
#pragma once
// GLSL 3.30 sources of the scene renderer.

namespace engine::desktop::shaders {

// Shared by the lit and unlit programs: world position, normal, uv (with the material's
// texture scale and offset), vertex colour and the position in the sun's shadow map.
inline constexpr const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;
uniform vec4 uUvTransform;  // scale xy, offset zw
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec3 vShadow;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = uNormalMatrix * aNormal;
  vUv = aUv * uUvTransform.xy + uUvTransform.zw;
  vColor = aColor;
  vShadow = (uShadowMatrix * world).xyz;
  gl_Position = uViewProjection * world;
}
)";

// Sun (wrapped Lambert for a soft low-poly look), sky/ground ambient, one hardware-filtered
// shadow tap, emission and linear distance fog.
inline constexpr const char* kLitFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec3 vShadow;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform int uHasTexture;
uniform int uReceiveShadow;
uniform int uShadowsOn;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec3 uFog;  // start, 1 / (end - start), enabled
out vec4 fragColor;
void main() {
  vec4 base = uColor * vColor;
  if (uHasTexture != 0) base *= texture(uTexture, vUv);
  vec3 n = normalize(vNormal);
  float facing = dot(n, uToSun);
  float sun = clamp(facing * 0.8 + 0.2, 0.0, 1.0);
  if (uShadowsOn != 0 && uReceiveShadow != 0 && facing > 0.0) {
    vec3 s = vShadow;
    if (s.x > 0.0 && s.x < 1.0 && s.y > 0.0 && s.y < 1.0 && s.z < 1.0) {
      float lit = texture(uShadowMap, vec3(s.xy, s.z - 0.0015));
      sun *= mix(0.35, 1.0, lit);
    }
  }
  vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
  vec3 color = base.rgb * (ambient + uSunColor * sun) + uEmission;
  if (uFog.z > 0.0) {
    float f = clamp((length(vWorld - uCameraPosition) - uFog.x) * uFog.y, 0.0, 1.0);
    color = mix(color, uFogColor, f * f * (3.0 - 2.0 * f));
  }
  fragColor = vec4(color, base.a);
}
)";

// Flat colour: lines, particles and glowing markers (which pulse through uColor's alpha).
inline constexpr const char* kUnlitFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec3 vShadow;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform sampler2D uTexture;
uniform int uHasTexture;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec3 uFog;
out vec4 fragColor;
void main() {
  vec4 base = uColor * vColor;
  if (uHasTexture != 0) base *= texture(uTexture, vUv);
  vec3 color = base.rgb + uEmission;
  if (uFog.z > 0.0) {
    float f = clamp((length(vWorld - uCameraPosition) - uFog.x) * uFog.y, 0.0, 1.0);
    color = mix(color, uFogColor, f * f * (3.0 - 2.0 * f) * 0.7);
  }
  fragColor = vec4(color, base.a);
}
)";

// Position sits at location 0 as in kMeshVertex, so the same vertex arrays can be drawn here; the
// other attributes are ignored. The matrix must be set again for each model.
inline constexpr const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uLightModel;  // light view-projection x model
void main() { gl_Position = uLightModel * vec4(aPosition, 1.0); }
)";

// The body is empty because the depth value is written without it, so no colour target is needed.
// No texture or alpha is read, so a see-through texel still casts a solid shadow.
inline constexpr const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

// A full-screen triangle at the far plane; the sky shows wherever nothing was drawn.
inline constexpr const char* kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
  vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
  vNdc = p;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Each pixel is taken back to a world point on the far plane; the divide by w must come before the
// camera is subtracted. Both branches give uHorizon at dir.y = 0, so no seam shows. Exponents
// below 1 leave the horizon colour quickly: dir.y = 0.1 is already about 28% zenith. uToSun must
// have unit length, and the max keeps pow from getting a negative base. Straight at the sun the
// two terms add 1.38 times uSunColor.
inline constexpr const char* kSkyFragment = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uToSun;
uniform vec3 uSunColor;
out vec4 fragColor;
void main() {
  vec4 far = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
  vec3 dir = normalize(far.xyz / far.w - uCameraPosition);
  vec3 color;
  if (dir.y >= 0.0)
    color = mix(uHorizon, uZenith, pow(dir.y, 0.55));
  else
    color = mix(uHorizon, uGround, clamp(pow(-dir.y, 0.35) * 1.2, 0.0, 1.0));
  float sun = max(dot(dir, uToSun), 0.0);
  color += uSunColor * (pow(sun, 900.0) * 1.2 + pow(sun, 12.0) * 0.18);
  fragColor = vec4(color, 1.0);
}
)";

}  // namespace engine::desktop::shaders
