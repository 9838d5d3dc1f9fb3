#pragma once
// GLSL 3.30 sources of the scene renderer.

namespace engine::desktop::shaders {

// The mesh programs are made from these bodies with a "#version" line and defines in front:
// TEXTURED samples the material's main texture, UNLIT skips the sun, SHADOWED takes the shadow
// tap and FOGGED blends in the fog. A software rasterizer runs both sides of a branch, so what a
// draw cannot need (the tap outside the shadow map, the fog nearer than its start) is left out of
// its program rather than switched off by a uniform.
// Low-poly faces are flat, so light is worked out per vertex (a software rasterizer pays for
// every pixel and every interpolated value); the fragment step adds the shadow tap, the texture
// and the fog, which depends on each pixel's distance (roads and grounds have long triangles).
inline constexpr const char* kMeshVertexBody = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;
uniform vec4 uUvTransform;  // scale xy, offset zw
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uCameraPosition;
out vec4 vAmbient;  // ambient-lit colour with emission, and alpha
#ifdef FOGGED
out vec3 vFromCamera;
#endif
#ifndef UNLIT
out vec3 vSun;  // what the sun adds on an unshadowed point
#endif
#ifdef SHADOWED
out vec3 vShadow;
#endif
#ifdef TEXTURED
out vec2 vUv;
#endif
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vec4 base = uColor * aColor;
#ifdef UNLIT
  vec3 ambient = base.rgb;
#else
  vec3 n = normalize(uNormalMatrix * aNormal);
  // Wrapped Lambert: faces turned a little away still catch some sun, for a soft look.
  float sun = clamp(dot(n, uToSun) * 0.8 + 0.2, 0.0, 1.0);
  vec3 ambient = base.rgb * mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
  vSun = base.rgb * uSunColor * sun;
#endif
#ifdef SHADOWED
  vShadow = (uShadowMatrix * world).xyz;
#endif
#ifdef TEXTURED
  vAmbient = vec4(ambient, base.a);
  vUv = aUv * uUvTransform.xy + uUvTransform.zw;
#else
  vAmbient = vec4(ambient + uEmission, base.a);
#endif
#ifdef FOGGED
  vFromCamera = world.xyz - uCameraPosition;
#endif
  gl_Position = uViewProjection * world;
}
)";

inline constexpr const char* kMeshFragmentBody = R"(
in vec4 vAmbient;
#ifdef FOGGED
in vec3 vFromCamera;
uniform vec3 uFogColor;
uniform vec2 uFog;  // start, 1 / (end - start)
#endif
#ifndef UNLIT
in vec3 vSun;
#endif
#ifdef SHADOWED
in vec3 vShadow;
uniform sampler2DShadow uShadowMap;
#endif
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uTexture;
uniform vec3 uEmission;
#endif
out vec4 fragColor;
void main() {
  vec3 color = vAmbient.rgb;
  float alpha = vAmbient.a;
#if defined(SHADOWED)  // the map's border (and the depth clamp) leave the outside lit
  color += vSun * mix(0.35, 1.0, texture(uShadowMap, vec3(vShadow.xy, min(vShadow.z, 1.0) - 0.0015)));
#elif !defined(UNLIT)
  color += vSun;
#endif
#ifdef TEXTURED
  vec4 t = texture(uTexture, vUv);
  color = color * t.rgb + uEmission;
  alpha *= t.a;
#endif
#ifdef FOGGED
  float f = clamp((length(vFromCamera) - uFog.x) * uFog.y, 0.0, 1.0);
  color = mix(color, uFogColor, f * f * (3.0 - 2.0 * f));
#endif
  fragColor = vec4(color, alpha);
}
)";

// The sky dome: vertex colours, drawn at the far plane behind everything else.
inline constexpr const char* kSkyVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform float uRadius;
out vec3 vColor;
void main() {
  vColor = aColor.rgb;
  vec4 p = uViewProjection * vec4(uCameraPosition + aPosition * uRadius, 1.0);
  gl_Position = p.xyww;
}
)";

inline constexpr const char* kSkyFragment = R"(#version 330 core
in vec3 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor, 1.0); }
)";

inline constexpr const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uLightModel;  // light view-projection x model
void main() { gl_Position = uLightModel * vec4(aPosition, 1.0); }
)";

inline constexpr const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

}  // namespace engine::desktop::shaders
