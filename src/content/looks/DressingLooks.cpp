/*
 * Builds a striped board between two posts from plain boxes, coloured per vertex and sized to the
 * requested width.
 */
#include "content/looks/DressingLooks.h"

#include "platform/engine/MeshBuilder.h"

namespace looks {

using engine::MeshBuilder;
using engine::Vec3;

engine::MeshPtr TrailBarrierMesh(float width) {
  MeshBuilder b;
  constexpr float kPost = 0.3f, kHeight = 1.1f, kBoard = 0.35f;
  b.SetColor({0.35f, 0.35f, 0.38f, 1});
  b.Box({-width * 0.5f, kHeight * 0.5f, 0}, {kPost, kHeight, kPost});
  b.Box({width * 0.5f, kHeight * 0.5f, 0}, {kPost, kHeight, kPost});
  // Stripes of the board, alternating red and white.
  const int stripes = 7;
  const float stripe = width / stripes;
  for (int i = 0; i < stripes; ++i) {
    b.SetColor(i % 2 ? engine::Vec4(0.95f, 0.95f, 0.95f, 1) : engine::Vec4(0.85f, 0.1f, 0.1f, 1));
    // At width 7 each stripe is 1 wide, with centres from -3 to 3; the odd count makes both end
    // stripes red.
    b.Box({-width * 0.5f + stripe * (i + 0.5f), kHeight - kBoard * 0.5f, 0},
          {stripe, kBoard, 0.12f});
  }
  return b.Build("TrailBarrier");
}

}  // namespace looks
