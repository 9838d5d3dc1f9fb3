// Render components as the game and the renderer see them, on a headless world.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine_core/WorldFixture.h"
#include "platform/engine/Input.h"
#include "platform/engine/MeshBuilder.h"
#include "platform/engine/Render.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/ui/Pictures.h"

namespace engine {
namespace {

using RenderComponents = testing::WorldFixture;

// Looks through the whole list, because the active lists promise no order: a removal moves the
// last entry into the gap.
template <class T>
bool Listed(const std::vector<T*>& list, T* item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

TEST_F(RenderComponents, ActiveListsFollowEnabledStateHierarchyAndDestruction) {
  SceneObject* parent = CreateObject("Parent");
  SceneObject* child = CreateObject("Child", parent);
  auto* mesh = child->AddComponent<MeshRenderer>(MeshBuilder::MakeBox(Vec3(1)),
                                                 Material::Make("Grey", Vec4(0.5f)));
  auto* line = child->AddComponent<LineRenderer>();
  auto* emitter = child->AddComponent<ParticleEmitter>();
  EXPECT_TRUE(Listed(MeshRenderer::Active(), mesh));
  EXPECT_TRUE(Listed(LineRenderer::Active(), line));
  EXPECT_TRUE(Listed(ParticleEmitter::Active(), emitter));

  // Only the parent is switched off. The child's components must leave the lists although nothing
  // was changed on the child or on them.
  parent->SetActive(false);
  EXPECT_FALSE(Listed(MeshRenderer::Active(), mesh));
  EXPECT_FALSE(Listed(LineRenderer::Active(), line));
  parent->SetActive(true);
  // Disabling one component affects that one alone; the line on the same object stays listed.
  mesh->setEnabled(false);
  EXPECT_FALSE(Listed(MeshRenderer::Active(), mesh));
  EXPECT_TRUE(Listed(LineRenderer::Active(), line));
  // Enabled again so that the destruction below starts from a listed renderer.
  mesh->setEnabled(true);

  // Removal swaps with the last entry: the others stay listed.
  auto* other = CreateObject("Other")->AddComponent<MeshRenderer>();
  // The renderer must be out of the list as soon as Destroy returns, before the next frame, so
  // that nothing draws an object on its way out.
  Destroy(child);
  EXPECT_FALSE(Listed(MeshRenderer::Active(), mesh));
  EXPECT_TRUE(Listed(MeshRenderer::Active(), other));
  Frames(1);
  EXPECT_EQ(MeshRenderer::Active().size(), 1u);
  EXPECT_TRUE(LineRenderer::Active().empty());
}

// The tag wins over the order of creation, since the plain camera was there first. Once the tagged
// camera's object is inactive the plain one takes over again, and with no camera at all the result
// is null.
TEST_F(RenderComponents, MainCameraIsTheTaggedOneElseAnyActiveCamera) {
  EXPECT_EQ(Camera::main(), nullptr);
  auto* plain = CreateObject("Plain")->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), plain);
  SceneObject* mainObject = CreateObject("Main");
  mainObject->setTag("MainCamera");
  auto* tagged = mainObject->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), tagged);
  mainObject->SetActive(false);
  EXPECT_EQ(Camera::main(), plain);
}

TEST_F(RenderComponents, CameraPutsWhatIsAheadInTheMiddleOfTheScreen) {
  // The expected centre, 640 by 360, is half of this size, so the size is set before any
  // projection.
  InputState::Current().SetScreenSize({1280, 720});
  SceneObject* o = CreateObject("Camera");
  auto* camera = o->AddComponent<Camera>();
  o->transform().setPosition({0, 2, -10});
  Vec3 ahead = camera->WorldToScreenPoint({0, 2, 0});
  EXPECT_NEAR(ahead.x, 640, 0.01);
  EXPECT_NEAR(ahead.y, 360, 0.01);
  // The z value is the distance ahead of the camera: from z = -10 to 0 is 10. A point behind gives
  // a negative z, as the last check shows, and callers can use that to reject it.
  EXPECT_NEAR(ahead.z, 10, 1e-4);
  // +x is to the right on screen and +y up, as the world's own axes.
  Vec3 rightUp = camera->WorldToScreenPoint({1, 3, 0});
  EXPECT_GT(rightUp.x, 640);
  EXPECT_GT(rightUp.y, 360);
  EXPECT_LT(camera->WorldToScreenPoint({0, 2, -20}).z, 0);
}

// The first call to material() gives the renderer a copy of its own, so changes made through it do
// not reach other users of the shared material. Code that means to change every user has to go
// through the shared one.
TEST_F(RenderComponents, ARenderersOwnMaterialLeavesTheSharedOneAlone) {
  MaterialPtr shared = Material::Make("Road", Vec4(1));
  shared->SetTexture(Material::kMainTex, "Stripes");
  auto* a = CreateObject("A")->AddComponent<MeshRenderer>(MeshBuilder::MakeBox(Vec3(1)), shared);
  auto* b = CreateObject("B")->AddComponent<MeshRenderer>(MeshBuilder::MakeBox(Vec3(1)), shared);

  a->material().SetTextureOffset("_MainTex", {0.75f, 0});
  EXPECT_EQ(a->material().GetTextureOffset("_MainTex"), Vec2(0.75f, 0));
  EXPECT_EQ(a->material().GetTexture("_MainTex"), "Stripes");  // copied with the rest
  EXPECT_EQ(shared->GetTextureOffset("_MainTex"), Vec2(0));
  EXPECT_EQ(b->sharedMaterial(), shared);
  // Once owned, later changes go to the same copy.
  Material* own = &a->material();
  // A second copy here would lose the earlier changes and leave the pointer kept above pointing at
  // the wrong material.
  a->material().SetTextureOffset("_MainTex", {1.5f, 0});
  EXPECT_EQ(&a->material(), own);
  // Once the copy exists, sharedMaterial() returns it too, so for this renderer it no longer gives
  // the original.
  EXPECT_EQ(a->sharedMaterial()->GetTextureOffset("_MainTex"), Vec2(1.5f, 0));
  // Unknown properties read as defaults.
  EXPECT_EQ(shared->GetTextureScale("_DetailTex"), Vec2(1));
  EXPECT_FALSE(shared->HasTexture("_DetailTex"));
}

TEST_F(RenderComponents, LinePointsKeepTheirCapacityAndIgnoreOutOfRangeIndices) {
  auto* line = CreateObject("Line")->AddComponent<LineRenderer>();
  line->setPositionCount(3);
  for (int i = 0; i < 3; ++i) line->SetPosition(i, Vec3(i, 0, 0));
  // With three points the valid indices are 0 to 2. Writing to 3 or -1 must change nothing, and
  // reading outside the range gives the zero vector.
  line->SetPosition(3, Vec3(9));
  line->SetPosition(-1, Vec3(9));
  EXPECT_EQ(line->GetPosition(2), Vec3(2, 0, 0));
  EXPECT_EQ(line->GetPosition(3), Vec3(0));
  // The address is kept to show that dropping to no points and growing back to two reuses the same
  // memory, so a line rebuilt often does not allocate each time.
  const Vec3* storage = line->positions();
  line->setPositionCount(0);
  EXPECT_EQ(line->GetPosition(0), Vec3(0));
  line->setPositionCount(2);
  EXPECT_EQ(line->positions(), storage);
  // A negative count is treated as zero.
  line->setPositionCount(-4);
  EXPECT_EQ(line->positionCount(), 0);
}

TEST_F(RenderComponents, ParticlesPlayWhileTheirObjectIsActiveAndPauseWithTheGame) {
  SceneObject* marker = CreateObject("Marker");
  SceneObject* burstObject = CreateObject("Burst", marker);
  // The object is switched off before the emitter is added, so the burst waits for the activation
  // below.
  burstObject->SetActive(false);
  auto* burst = burstObject->AddComponent<ParticleEmitter>();
  burst->kind = ParticleEmitter::Kind::Burst;
  burst->burstCount = 50;
  burst->lifetime = 1;
  auto* fountain = CreateObject("Fountain", marker)->AddComponent<ParticleEmitter>();
  fountain->rate = 30;
  fountain->lifetime = 10;
  EXPECT_EQ(burst->particleCount(), 0);

  // Activation fires the whole burst at once, without waiting for a frame.
  burstObject->SetActive(true);
  EXPECT_EQ(burst->particleCount(), 50);
  EXPECT_TRUE(burst->isPlaying());
  Seconds(1.0);
  // At 30 a second one second gives about 30, and with a lifetime of 10 none has died yet. The
  // margin of one allows for how the rate falls on the frames.
  EXPECT_NEAR(fountain->particleCount(), 30, 1);
  // These frames carry the burst past its lifetime of one second.
  Frames(10);
  EXPECT_EQ(burst->particleCount(), 0);  // a burst flies once per play

  // A time scale of 0 must stop both emission and movement, so the count and the first particle's
  // position are compared.
  Time::setTimeScale(0);
  int before = fountain->particleCount();
  Vec3 where = fountain->particles().front().position;
  Seconds(1.0);
  EXPECT_EQ(fountain->particleCount(), before);
  EXPECT_EQ(fountain->particles().front().position, where);
  Time::setTimeScale(1);

  // Two seconds would add about 60 particles, but the limit leaves room for 5. All are still well
  // within their lifetime, so the count stays exactly at the limit.
  fountain->maxParticles = before + 5;
  Seconds(2.0);
  EXPECT_EQ(fountain->particleCount(), before + 5);

  // Deactivating a parent clears the particles as well as stopping them, so the fountain starts
  // empty when it plays again.
  marker->SetActive(false);
  EXPECT_EQ(fountain->particleCount(), 0);
  EXPECT_FALSE(fountain->isPlaying());
  marker->SetActive(true);
  EXPECT_TRUE(fountain->isPlaying());
  EXPECT_EQ(burst->particleCount(), 50);  // reactivation bursts again
}

// Draws one picture per GUI pass while draw is true. The picture is handed over by reference, so
// the draw call itself receives no shared ownership.
class GuiDrawer final : public Component {
 public:
  std::shared_ptr<const Picture> picture;
  bool draw = true;

 protected:
  void OnGui() override {
    if (draw) Gui::DrawTexture(Rect{10, 20, 30, 40}, *picture);
  }
};

TEST_F(RenderComponents, GuiCommandsBelongToTheFrameThatDrewThem) {
  // Registering first is what lets the drawn command refer to this very picture, as the pointer
  // comparison below checks.
  auto registered = Pictures::Register("GuiTestPicture", Picture(2, 2, colors::kWhite));
  auto* drawer = CreateObject("Drawer")->AddComponent<GuiDrawer>();
  drawer->picture = registered;
  Frames(1);
  const auto& commands = Gui::Commands(Time::frameCount());
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].picture, registered);  // shared, not copied
  EXPECT_EQ(commands[0].rect, (Rect{10, 20, 30, 40}));

  // This picture is not registered, so the command must hold a copy of its own, which stays valid
  // even if the drawer lets its picture go.
  drawer->picture = std::make_shared<const Picture>(Picture(1, 1, colors::kBlack));
  Frames(1);
  ASSERT_EQ(Gui::Commands(Time::frameCount()).size(), 1u);
  EXPECT_NE(Gui::Commands(Time::frameCount())[0].picture, drawer->picture);  // a copy

  // With nothing drawn, the new frame's list must be empty and must not repeat the commands of the
  // frame before.
  drawer->draw = false;
  Frames(1);
  EXPECT_TRUE(Gui::Commands(Time::frameCount()).empty());
  // The register is shared beyond this test, so its entry is removed at the end.
  Pictures::Clear();
}

}  // namespace
}  // namespace engine
