#pragma once
// What the renderer did in the latest frame drawn.

namespace engine::desktop {

struct FrameStats {
  int drawCalls = 0;  // scene, shadow and interface draws together
  int triangles = 0;  // of the scene's meshes
  int meshesDrawn = 0;
  int meshesCulled = 0;  // outside the camera's view
  int shadowCasters = 0;
  int uiDrawCalls = 0;
};

}  // namespace engine::desktop
