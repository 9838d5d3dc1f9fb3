#include "content/ParkingSignBuilder.h"

#include <string>

#include "content/looks/VehicleLooks.h"
#include "gameplay/ChangeTexture.h"
#include "gameplay/LookAt.h"
#include "platform/engine/MeshBuilder.h"
#include "platform/engine/Render.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Pictures.h"

namespace content {

namespace {

using engine::Vec3;

constexpr const char* kParkingPicture = "signs/parking";
constexpr float kBoard = 1.4f;     // metres a side
constexpr float kBoardTop = 4.2f;  // above the ground

// A white "P" on blue with a white rim, as parking signs are.
void RegisterParkingPicture() {
  if (engine::Pictures::Has(kParkingPicture)) return;
  const int n = 64;
  const engine::Color blue{0.1f, 0.35f, 0.8f, 1}, white = engine::colors::kWhite;
  engine::Picture sign(n, n, blue);
  const auto fill = [&](int x0, int y0, int x1, int y1) {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) sign.SetPixel(n - 1 - x, n - 1 - y, white);
  };
  fill(0, 0, n, 3), fill(0, n - 3, n, n), fill(0, 0, 3, n), fill(n - 3, 0, n, n);
  // The letter, laid out from its top left corner (the board shows the picture's last row at
  // the top, hence the turn in `fill`).
  fill(20, 12, 28, 52);  // stem
  fill(20, 12, 40, 19);  // top of the bowl
  fill(20, 30, 40, 37);  // bottom of the bowl
  fill(38, 15, 45, 34);  // round side of the bowl
  engine::Pictures::Register(kParkingPicture, std::move(sign));
}

// The board faces +z (its forward axis), so that turning it to the camera shows the picture.
engine::MeshPtr BoardMesh() {
  static const engine::MeshPtr mesh = [] {
    engine::MeshBuilder b;
    const float h = kBoard * 0.5f;
    b.Quad({-h, h, 0.02f}, {-h, -h, 0.02f}, {h, -h, 0.02f}, {h, h, 0.02f});
    b.SetColor({0.85f, 0.85f, 0.88f, 1}).Box({0, 0, -0.03f}, {kBoard + 0.1f, kBoard + 0.1f, 0.06f});
    return b.Build("ParkingSignBoard");
  }();
  return mesh;
}

}  // namespace

engine::SceneObject* AddParkingSign(engine::SceneObject* marker, engine::Vec2 bay) {
  RegisterParkingPicture();
  engine::SceneObject* post = engine::CreateObject("sign", marker);
  post->transform().setLocalPosition({bay.x * 0.5f + 0.8f, 0, bay.y * 0.5f - 0.5f});
  post->AddComponent<engine::MeshRenderer>(
      engine::MeshBuilder::MakeBox({0.12f, kBoardTop, 0.12f}, {0.5f, 0.52f, 0.55f, 1}),
      looks::PaintMaterial());
  post->GetComponent<engine::MeshRenderer>()->castShadows = false;
  // The mesh box stands on its centre: lift it half its height.
  post->transform().setLocalPosition(post->transform().localPosition() +
                                     Vec3(0, kBoardTop * 0.5f, 0));

  engine::SceneObject* board = engine::CreateObject("board", post);
  board->transform().setLocalPosition({0, kBoardTop * 0.5f, 0});
  auto* look = board->AddComponent<engine::MeshRenderer>(
      BoardMesh(), engine::Material::Make("ParkingSign", engine::Vec4(1), engine::Shading::Unlit));
  look->castShadows = false;
  board->AddComponent<ChangeTexture>()->Change_Image(kParkingPicture);
  board->AddComponent<LookAt>();
  return post;
}

}  // namespace content
