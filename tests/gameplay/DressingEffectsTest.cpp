// The scene's small effects: the sky switcher (and a dropdown with more entries than skies),
// texture scrolling in game time, a texture swap that stays on its own renderer, and the
// face-the-camera behaviour on its timetable.
#include <gtest/gtest.h>

#include "engine_core/WorldFixture.h"
#include "gameplay/ChangeTexture.h"
#include "gameplay/LookAt.h"
#include "gameplay/ScrollMainOffsets.h"
#include "gameplay/SkyboxChanger.h"
#include "platform/engine/Log.h"
#include "platform/engine/LogCapture.h"
#include "platform/engine/MeshBuilder.h"
#include "platform/engine/Render.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/ui/Dropdown.h"

namespace {

using engine::SceneObject;
using engine::Vec3;

// Render settings are global, so they are reset on both sides of each test to keep a sky from
// carrying over. Logging is switched on because the sky test counts captured lines.
class DressingEffectsTest : public engine::testing::WorldFixture {
 protected:
  DressingEffectsTest() {
    engine::Log::SetEnabled(true);
    engine::RenderSettings::Reset();
  }
  ~DressingEffectsTest() override { engine::RenderSettings::Reset(); }
};

TEST_F(DressingEffectsTest, TheDropdownPicksTheSkyAndAnEntryPastTheSkiesChangesNothing) {
  const auto day = engine::Material::MakeSky("Day", engine::Vec4(0.3f, 0.3f, 0.3f, 1),
                                             engine::Vec4(0.8f, 0.8f, 0.8f, 1),
                                             engine::Vec4(0.4f, 0.4f, 0.4f, 1));
  const auto dusk = engine::Material::MakeSky("Dusk", engine::Vec4(0.2f, 0.2f, 0.2f, 1),
                                              engine::Vec4(1.0f, 1.0f, 1.0f, 1),
                                              engine::Vec4(0.3f, 0.3f, 0.3f, 1));
  SceneObject* object = engine::CreateObject("skyDropdown");
  auto* dropdown = object->AddComponent<engine::Dropdown>();
  // The extra entry makes index 2 valid for the dropdown but out of range for Skyboxes.
  dropdown->AddOptions({"Day", "Dusk", "Night"});  // one entry more than there are skies
  auto* changer = object->AddComponent<SkyboxChanger>();
  changer->Skyboxes = {day, dusk};
  // The listener drops the index it is given, so ChangeSkybox has to find the current choice by
  // itself; the changer sits on the same object as the dropdown.
  dropdown->onValueChanged.Add([changer](int) { changer->ChangeSkybox(); });

  ASSERT_TRUE(dropdown->Select(1));
  EXPECT_EQ(engine::RenderSettings::skybox(), dusk);
  // Marked right before the selection, so that the count below covers this one choice: the
  // out-of-range entry must write exactly one line.
  const uint64_t mark = engine::Log::Capture().NextSeq();
  ASSERT_TRUE(dropdown->Select(2));
  EXPECT_EQ(engine::RenderSettings::skybox(), dusk) << "no sky 2: the sky stays";
  EXPECT_EQ(engine::Log::Capture().Since(mark).lines.size(), 1u);
  // A valid choice after the out-of-range one must still work, which shows that the changer was
  // not left stuck.
  ASSERT_TRUE(dropdown->Select(0));
  EXPECT_EQ(engine::RenderSettings::skybox(), day);
}

TEST_F(DressingEffectsTest, ScrollingFollowsGameTimeAndRestsWhilePaused) {
  auto shared = engine::Material::Make("Water", engine::Vec4(1, 1, 1, 1));
  SceneObject* water = engine::CreateObject("Water");
  water->AddComponent<engine::MeshRenderer>(engine::MeshBuilder::MakePlane({10, 10}), shared);
  water->AddComponent<ScrollMainOffsets>()->scrollSpeed = 0.25f;
  Seconds(2);
  auto* renderer = water->GetComponent<engine::MeshRenderer>();
  const float offset = renderer->material().GetTextureOffset(engine::Material::kMainTex).x;
  // The offset is compared with total game time times the speed, about 2 * 0.25 = 0.5 here. The
  // lower bound that follows keeps the test from passing when both sides are near zero.
  EXPECT_NEAR(offset, engine::Time::time() * 0.25, 1e-4);
  EXPECT_GT(offset, 0.45f);
  EXPECT_EQ(shared->GetTextureOffset(engine::Material::kMainTex).x, 0) << "its own copy scrolls";
  // Frames go on at time scale 0 but game time does not advance, so the offset must stay where it
  // was.
  world.setTimeScale(0);
  Seconds(1);
  EXPECT_FLOAT_EQ(renderer->material().GetTextureOffset(engine::Material::kMainTex).x, offset);
}

TEST_F(DressingEffectsTest, ATextureSwapChangesOnlyItsOwnRenderer) {
  auto shared = engine::Material::Make("Board", engine::Vec4(1, 1, 1, 1));
  SceneObject* a = engine::CreateObject("a");
  SceneObject* b = engine::CreateObject("b");
  a->AddComponent<engine::MeshRenderer>(engine::MeshBuilder::MakeBox(Vec3(1)), shared);
  b->AddComponent<engine::MeshRenderer>(engine::MeshBuilder::MakeBox(Vec3(1)), shared);
  // The swap is asked for before the component has had a frame, so it cannot depend on anything
  // set up in one, and the frame that follows must not undo it.
  a->AddComponent<ChangeTexture>()->Change_Image("signs/parking");  // before its first frame
  Frames(1);
  EXPECT_EQ(
      a->GetComponent<engine::MeshRenderer>()->material().GetTexture(engine::Material::kMainTex),
      "signs/parking");
  // Both renderers were given the same material. Looking at b's shared one shows that the swap
  // went into a's own copy; a write to the shared material would have changed both boards.
  EXPECT_FALSE(b->GetComponent<engine::MeshRenderer>()->sharedMaterial()->HasTexture(
      engine::Material::kMainTex));
}

TEST_F(DressingEffectsTest, ASignFacesTheCameraAfterASecondAndThenEveryTwo) {
  SceneObject* camera = engine::CreateObject("camera");
  camera->setTag("MainCamera");
  camera->AddComponent<engine::Camera>();
  camera->transform().setPosition({0, 0, 10});
  SceneObject* sign = engine::CreateObject("sign");
  sign->AddComponent<LookAt>();
  // True when the sign's forward axis is within about 2.6 degrees of the direction to the camera,
  // as the cosine of that angle is 0.999.
  const auto facing = [&] {
    const Vec3 way = glm::normalize(camera->transform().position() - sign->transform().position());
    return glm::dot(sign->transform().forward(), way) > 0.999f;
  };
  Seconds(0.9);
  EXPECT_TRUE(facing()) << "it starts facing +z, where the camera already is";
  // The camera moves a quarter turn round the sign, so the check can pass only if the sign has
  // turned since.
  camera->transform().setPosition({10, 0, 0});
  Seconds(0.3);  // 1.2 s: turned at 1 s
  EXPECT_TRUE(facing());
  // Now the camera is directly opposite. Until the turn at 3 s the sign still looks along +x and
  // the dot product is -1, so the check at 2.7 s fails clearly instead of by a small margin.
  camera->transform().setPosition({-10, 0, 0});
  Seconds(1.5);  // 2.7 s: not yet
  EXPECT_FALSE(facing());
  Seconds(0.5);  // 3.2 s: turned at 3 s
  EXPECT_TRUE(facing());
}

}  // namespace
