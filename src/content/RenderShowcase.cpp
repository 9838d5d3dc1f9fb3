#include "content/RenderShowcase.h"

#include <cmath>
#include <string>
#include <vector>

#include "content/PictureArt.h"
#include "content/art/TownArt.h"
#include "content/art/VehicleArt.h"
#include "platform/engine/Input.h"
#include "platform/engine/Render.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/Time.h"
#include "platform/engine/Ui.h"

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;
namespace pn = engine::picture_names;

// ---- showcase behaviours ----

// Drives its object along +z at a steady speed, back to the start after `length` metres, and
// turns the wheels below it.
class ShowcaseDrive final : public engine::Component {
 public:
  float speed = 2.5f;
  float length = 30;
  float wheelRadius = 0.55f;

 protected:
  void OnCreate() override { start_ = transform().position(); }
  void OnUpdate() override {
    travelled_ += speed * engine::Time::deltaTime();
    if (travelled_ > length) travelled_ = 0;
    transform().setPosition(start_ + Vec3(0, 0, travelled_));
    float turn = travelled_ / wheelRadius;
    for (SceneObject* child : gameObject()->FindChild("TruckModel")->children())
      if (child->name().rfind("Wheel", 0) == 0)
        child->transform().setLocalRotation(glm::angleAxis(turn, Vec3(1, 0, 0)));
  }

 private:
  Vec3 start_{0};
  float travelled_ = 0;
};

// Opens and closes the ramp gate in turn (the look of the "OpenTrunk" animation).
class RampSwing final : public engine::Component {
 public:
  float openAngle = -120;
  float period = 6;

 protected:
  void OnUpdate() override {
    float phase = std::fmod(static_cast<float>(engine::Time::time()), period) / period;
    // Closed, opening, open, closing: a smooth step each way.
    float open = phase < 0.25f   ? 0
                 : phase < 0.4f  ? (phase - 0.25f) / 0.15f
                 : phase < 0.8f  ? 1
                 : phase < 0.95f ? 1 - (phase - 0.8f) / 0.15f
                                 : 0;
    open = open * open * (3 - 2 * open);
    transform().setLocalRotation(engine::EulerDegrees(openAngle * open, 0, 0));
  }
};

// Scrolls the main texture of its renderer along v (the route line's chevrons move on).
class TextureScroll final : public engine::Component {
 public:
  float speed = -1.5f;

 protected:
  void OnStart() override { renderer_ = gameObject()->GetComponent<engine::Renderer>(); }
  void OnUpdate() override {
    if (renderer_)
      renderer_->material().SetTextureOffset(
          "_MainTex", Vec2(0, static_cast<float>(engine::Time::time()) * speed));
  }

 private:
  engine::Ref<engine::Renderer> renderer_;
};

// Re-plays a confetti burst every few seconds by switching its object off and on.
class BurstRepeater final : public engine::Component {
 public:
  engine::Ref<SceneObject> burst;

 protected:
  void OnStart() override {
    InvokeRepeating(
        "burst",
        [this] {
          if (!burst) return;
          burst->SetActive(false);
          burst->SetActive(true);
        },
        0.5f, 3.0f);
  }
};

// Keeps the route line running from the truck to the marker.
class RouteFollow final : public engine::Component {
 public:
  engine::Ref<SceneObject> from;
  engine::Ref<SceneObject> to;

 protected:
  void OnLateStep() override {
    auto* line = gameObject()->GetComponent<engine::LineRenderer>();
    if (!line || !from || !to) return;
    Vec3 a = from->transform().position() + Vec3(0, 0, 7.5f), b = to->transform().position();
    const int n = 8;
    line->setPositionCount(n);
    for (int i = 0; i < n; ++i) {
      float t = static_cast<float>(i) / (n - 1);
      line->SetPosition(i, glm::mix(a, b, t) + Vec3(std::sin(t * 3.14159f) * 1.2f, 0, 0));
    }
  }
};

// Turns the steering wheel picture with the arrow keys or the on-screen arrows.
class WheelTurn final : public engine::Component {
 public:
  engine::Ref<engine::Button> left, right;

 protected:
  void OnUpdate() override {
    float want = 0;
    if (engine::Input::GetKey(engine::Key::Left) || (left && left->isHeld())) want += 1;
    if (engine::Input::GetKey(engine::Key::Right) || (right && right->isHeld())) want -= 1;
    angle_ += (want * 90 - angle_) * std::min(1.0f, engine::Time::deltaTime() * 6);
    transform().setLocalEulerAngles(Vec3(0, 0, angle_));
  }

 private:
  float angle_ = 0;
};

// The immediate-mode pass: a banner strip stretched across the top middle of the screen.
class BannerPainter final : public engine::Component {
 public:
  std::shared_ptr<const engine::Picture> picture;

 protected:
  void OnGui() override {
    if (!picture) return;
    const int w = engine::Gui::screenWidth();
    const float width = w * 0.3f, height = engine::Gui::screenHeight() * 0.06f;
    engine::Gui::DrawTexture(engine::Rect{w / 2 - width * 0.5f, 8, width, height}, *picture);
  }
};

// ---- interface helpers ----

constexpr Vec2 kCenter{0.5f, 0.5f};
constexpr Vec2 kTopLeft{0, 1}, kTopRight{1, 1}, kBottomLeft{0, 0}, kBottomRight{1, 0},
    kBottom{0.5f, 0};

SceneObject* Rect(SceneObject* parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size) {
  SceneObject* o = engine::CreateObject(std::move(name), parent);
  auto* rt = o->AddComponent<engine::RectTransform>();
  rt->SetAnchor(anchor);
  rt->anchoredPosition = position;
  rt->sizeDelta = size;
  return o;
}

engine::Image* Picture(SceneObject* o, std::string_view picture,
                       Color color = engine::colors::kWhite) {
  auto* image = o->AddComponent<engine::Image>();
  image->SetPicture(picture);
  image->color = color;
  return image;
}

engine::Text* Label(SceneObject* parent, std::string text, float size,
                    Color color = engine::colors::kWhite,
                    engine::TextAlignment alignment = engine::TextAlignment::MiddleCenter) {
  SceneObject* o = engine::CreateObject("label", parent);
  auto* rt = o->AddComponent<engine::RectTransform>();
  rt->anchorMin = {0, 0};
  rt->anchorMax = {1, 1};
  rt->sizeDelta = {0, 0};
  auto* t = o->AddComponent<engine::Text>();
  t->text = std::move(text);
  t->fontSize = size;
  t->color = color;
  t->alignment = alignment;
  t->bold = true;
  return t;
}

engine::Button* MakeButton(SceneObject* parent, std::string name, Vec2 anchor, Vec2 position,
                           Vec2 size, std::string_view picture, std::string text = {}) {
  SceneObject* o = Rect(parent, std::move(name), anchor, position, size);
  Picture(o, picture);
  auto* button = o->AddComponent<engine::Button>();
  if (!text.empty()) Label(o, std::move(text), size.y * 0.42f);
  return button;
}

void BuildInterface(SceneObject* truck) {
  SceneObject* canvasObject = engine::CreateObject("ShowcaseUI");
  canvasObject->AddComponent<engine::Canvas>();

  // Coin counter.
  SceneObject* coins = Rect(canvasObject, "coins", kTopLeft, {190, -70}, {300, 90});
  Picture(coins, pn::kPanel, Color(1, 1, 1, 0.9f));
  Picture(Rect(coins, "coinIcon", {0, 0.5f}, {50, 0}, {70, 70}), pn::kCoin);
  Label(coins, "1250", 48, Color(1, 0.9f, 0.4f, 1))->alignment =
      engine::TextAlignment::MiddleCenter;

  // Pause button and its panel.
  SceneObject* pausePanel = nullptr;
  engine::Button* pause =
      MakeButton(canvasObject, "PauseBtn", kTopRight, {-80, -80}, {110, 110}, pn::kPause);
  pausePanel = Rect(canvasObject, "pauseDialog", kCenter, {0, 40}, {640, 420});
  Picture(pausePanel, pn::kPanel);
  SceneObject* pauseTitle = Rect(pausePanel, "title", {0.5f, 1}, {0, -80}, {600, 100});
  Label(pauseTitle, "Paused", 72);
  engine::Button* resume = MakeButton(pausePanel, "ResumeBtn", kCenter, {0, -60}, {360, 120},
                                      pn::kButtonGreen, "Resume");
  pausePanel->SetActive(false);
  engine::Ref<SceneObject> pauseRef = pausePanel;
  pause->onClick.Add([pauseRef] {
    if (pauseRef) pauseRef->SetActive(true);
    engine::Time::setTimeScale(0);
  });
  resume->onClick.Add([pauseRef] {
    if (pauseRef) pauseRef->SetActive(false);
    engine::Time::setTimeScale(1);
  });

  // On-screen driving controls: pedals bottom right, arrows and wheel bottom left.
  MakeButton(canvasObject, "raceBtn", kBottomRight, {-150, 190}, {170, 280}, pn::kPedalGas);
  MakeButton(canvasObject, "brakeBtn", kBottomRight, {-360, 150}, {200, 200}, pn::kPedalBrake);
  engine::Button* left =
      MakeButton(canvasObject, "leftBtn", kBottomLeft, {120, 130}, {150, 150}, pn::kArrowLeft);
  engine::Button* right =
      MakeButton(canvasObject, "rightBtn", kBottomLeft, {560, 130}, {150, 150}, pn::kArrowRight);
  SceneObject* wheel = Rect(canvasObject, "steering", kBottomLeft, {340, 230}, {300, 300});
  Picture(wheel, pn::kSteeringWheel);
  auto* turn = wheel->AddComponent<WheelTurn>();
  turn->left = left;
  turn->right = right;

  // Settings strip: sky dropdown, a slider and a toggle.
  SceneObject* strip = Rect(canvasObject, "settings", {1, 0.5f}, {-230, 160}, {400, 330});
  Picture(strip, pn::kPanel, Color(1, 1, 1, 0.85f));
  SceneObject* skyObject = Rect(strip, "skyDropdown", {0.5f, 1}, {0, -60}, {340, 70});
  Picture(skyObject, pn::kButtonGrey);
  auto* dropdown = skyObject->AddComponent<engine::Dropdown>();
  engine::Text* caption = Label(skyObject, "", 34, Color(1, 1, 1, 1));
  dropdown->captionText = caption;
  dropdown->AddOptions({"Clear day", "Sunset", "Overcast"});
  std::vector<engine::MaterialPtr> skies = {
      engine::Material::MakeSky("Clear day", {0.25f, 0.5f, 0.92f, 1}, {0.78f, 0.87f, 0.97f, 1},
                                {0.5f, 0.55f, 0.52f, 1}),
      engine::Material::MakeSky("Sunset", {0.28f, 0.25f, 0.55f, 1}, {1.0f, 0.62f, 0.38f, 1},
                                {0.4f, 0.32f, 0.3f, 1}),
      engine::Material::MakeSky("Overcast", {0.55f, 0.6f, 0.66f, 1}, {0.8f, 0.82f, 0.84f, 1},
                                {0.45f, 0.47f, 0.47f, 1})};
  engine::RenderSettings::setSkybox(skies[0]);
  dropdown->onValueChanged.Add([skies](int i) {
    if (i >= 0 && i < static_cast<int>(skies.size())) engine::RenderSettings::setSkybox(skies[i]);
  });
  SceneObject* sliderObject = Rect(strip, "volumeSlider", kCenter, {0, -20}, {320, 44});
  sliderObject->AddComponent<engine::Slider>()->SetValue(0.7f);
  SceneObject* toggleObject = Rect(strip, "shadowsToggle", {0.5f, 0}, {0, 70}, {320, 60});
  auto* toggle = toggleObject->AddComponent<engine::Toggle>();
  toggle->SetIsOnWithoutNotify(true);
  Label(toggleObject, "Shadows", 32, engine::colors::kWhite, engine::TextAlignment::MiddleRight);
  toggle->onValueChanged.Add([](bool on) {
    if (engine::Light* sun = engine::Light::sun()) sun->shadows = on;
  });

  // Finish button and the level-complete panel.
  SceneObject* complete = Rect(canvasObject, "levelCompleteDialog", kCenter, {0, 20}, {900, 640});
  Picture(complete, pn::kPanel);
  Label(Rect(complete, "title", {0.5f, 1}, {0, -90}, {860, 110}), "Level Complete!", 76,
        Color(1, 0.88f, 0.3f, 1));
  for (int i = 0; i < 3; ++i)
    Picture(Rect(complete, "levelStar" + std::to_string(i), kCenter,
                 {-180.0f + 180 * i, i == 1 ? 90.0f : 60.0f}, {150, 150}),
            pn::kStar);
  SceneObject* reward = Rect(complete, "reward", kCenter, {0, -70}, {600, 90});
  Picture(Rect(reward, "coin", {0, 0.5f}, {120, 0}, {80, 80}), pn::kCoin);
  Label(reward, "+ 250", 60, engine::colors::kWhite);
  engine::Button* next =
      MakeButton(complete, "NextBtn", {0.5f, 0}, {170, 110}, {300, 110}, pn::kButtonGreen, "Next");
  MakeButton(complete, "HomeBtn", {0.5f, 0}, {-170, 110}, {300, 110}, pn::kButtonBlue, "Home");
  complete->SetActive(false);
  engine::Ref<SceneObject> completeRef = complete;
  next->onClick.Add([completeRef] {
    if (completeRef) completeRef->SetActive(false);
  });
  engine::Button* finish = MakeButton(canvasObject, "FinishBtn", kBottom, {0, 90}, {340, 110},
                                      pn::kButtonOrange, "Finish");
  finish->onClick.Add([completeRef] {
    if (completeRef) completeRef->SetActive(true);
  });

  // The GUI pass banner.
  auto* banner = canvasObject->AddComponent<BannerPainter>();
  banner->picture = engine::Pictures::Get(pn::kButtonBlue);
  (void)truck;
}

// ---- the world ----

void BuildWorld() {
  engine::RenderSettings::Reset();
  auto& fog = engine::RenderSettings::fog();
  fog.start = 70;
  fog.end = 260;

  SceneObject* sun = engine::CreateObject("Sun");
  sun->transform().setRotation(engine::EulerDegrees(48, -35, 0));
  sun->AddComponent<engine::Light>();

  // Ground with the crossing's roads.
  engine::MeshBuilder ground;
  ground.TerrainPatch(
      {-160, -160}, {320, 320}, 48, 48,
      [](float x, float z) { return art::GroundHeight(x, z, 14); }, art::GroundColor);
  engine::CreateObject("Ground")
      ->AddComponent<engine::MeshRenderer>(ground.Build("Ground"), art::PaintedMaterial())
      ->castShadows = false;
  engine::MeshBuilder roads;
  engine::RoadStyle main;
  main.width = 9;
  roads.RoadStrip({{0, 0.02f, -160}, {0, 0.02f, 160}}, main);
  engine::RoadStyle side = main;
  side.width = 8;
  roads.RoadStrip({{-160, 0.03f, 40}, {-5, 0.03f, 40}}, side);
  roads.RoadStrip(
      {{5, 0.03f, 40}, {60, 0.03f, 40}, {90, 0.03f, 55}, {110, 0.03f, 85}, {118, 0.03f, 160}},
      side);
  // Pavements along the main road.
  roads.SetColor({0.7f, 0.7f, 0.68f, 1}).Box({-6.5f, 0.08f, 0}, {3.5f, 0.16f, 320});
  roads.SetColor({0.7f, 0.7f, 0.68f, 1}).Box({6.5f, 0.08f, 0}, {3.5f, 0.16f, 320});
  auto* roadRenderer = engine::CreateObject("Roads")->AddComponent<engine::MeshRenderer>(
      roads.Build("Roads"), art::PaintedMaterial());
  roadRenderer->castShadows = false;

  // Town blocks both sides of the main road, merged in chunks of two buildings so that what is
  // out of view or past the fog is skipped. Static town parts cast no shadows (the shadow map
  // is for the vehicles): that keeps the shadow pass small.
  int chunk = 0;
  for (int side = -1; side <= 1; side += 2) {
    int i = side < 0 ? 0 : 2;
    engine::MeshBuilder block;
    int inBlock = 0;
    auto flush = [&] {
      if (block.vertexCount() == 0) return;
      auto* r =
          engine::CreateObject("Block" + std::to_string(chunk++))
              ->AddComponent<engine::MeshRenderer>(block.Build("Block"), art::PaintedMaterial());
      r->castShadows = false;
      block = engine::MeshBuilder();
      inBlock = 0;
    };
    for (float z = -120; z < 130; z += 22, ++i) {
      if (std::abs(z - 40) < 14) continue;  // the side road
      art::BuildingStyle style = art::HouseStyle(i);
      Vec3 size(12 + (i % 3) * 2.0f, 5.0f + style.floors * 3.0f, 14);
      if (style.gable) size.y = style.floors * 3.2f;
      art::AddBuilding(block, {side * (size.x * 0.5f + 10), 0, z}, size, style);
      art::AddTree(block, {side * 8.8f, 0.16f, z + 11}, 6);
      art::AddLamp(block, {side * 8.5f, 0.16f, z + 4}, -static_cast<float>(side));
      if (++inBlock == 2) flush();
    }
    flush();
  }
  // Trees on the hills, in cells of 60 m.
  for (float cx = -150; cx < 150; cx += 60) {
    for (float cz = -150; cz < 150; cz += 60) {
      engine::MeshBuilder woods;
      for (int k = 0; k < 6; ++k) {
        float x = cx + std::fmod((k + 1) * 37.7f + cz * 0.31f, 60.0f);
        float z = cz + std::fmod((k + 1) * 23.3f + cx * 0.17f, 60.0f);
        if (std::abs(x) < 45 || std::abs(z - 40) < 12) continue;
        art::AddTree(woods, {x, art::GroundHeight(x, z, 14), z}, 7 + std::fmod(k * 1.7f, 4.0f));
      }
      if (woods.vertexCount() == 0) continue;
      engine::CreateObject("Woods")
          ->AddComponent<engine::MeshRenderer>(woods.Build("Woods"), art::PaintedMaterial())
          ->castShadows = false;
    }
  }

  // The truck with its camera behind.
  SceneObject* truck = engine::CreateObject("Truck");
  truck->transform().setPosition({1.8f, 0, -22});
  SceneObject* model = art::BuildTruckModel(truck, 0);
  art::TruckMeshes truckMeshes = art::MakeTruckMeshes(0);
  auto* swing = model->FindChild("Ramp")->AddComponent<RampSwing>();
  swing->openAngle = art::RampOpenAngle(truckMeshes);
  auto* drive = truck->AddComponent<ShowcaseDrive>();
  drive->length = 14;
  SceneObject* carried = art::BuildCarModel(model, 1);
  carried->transform().setLocalPosition(truckMeshes.deckCentre + Vec3(0, 0, -0.5f));

  SceneObject* cameraObject = engine::CreateObject("Main Camera", truck);
  cameraObject->setTag("MainCamera");
  cameraObject->transform().setLocalPosition({-3.5f, 9, -18});
  cameraObject->transform().LookAt(truck->transform().position() + Vec3(0, 1.5f, 12));
  cameraObject->AddComponent<engine::Camera>()->fieldOfView = 55;

  // Cars by the side road.
  for (int c = 0; c < art::kCarLooks; ++c) {
    SceneObject* car = art::BuildCarModel(nullptr, c);
    car->setName("Car" + std::to_string(c));
    car->transform().setPosition({-12.0f - c * 6.5f, 0, 46});
    car->transform().setRotation(engine::EulerDegrees(0, 160 + c * 9.0f, 0));
  }

  // The parking marker with its effects.
  SceneObject* marker = engine::CreateObject("Marker");
  marker->transform().setPosition({1.8f, 0.02f, 22});
  marker
      ->AddComponent<engine::MeshRenderer>(art::MarkerFrameMesh({4.2f, 13}), art::PaintedMaterial())
      ->castShadows = false;
  auto* glow = engine::CreateObject("Glow", marker)
                   ->AddComponent<engine::MeshRenderer>(art::MarkerGlowMesh({4.2f, 13}, 3.0f),
                                                        art::MarkerGlowMaterial());
  glow->glow = true;
  glow->castShadows = false;
  SceneObject* fountainObject = engine::CreateObject("ConfettiFountain", marker);
  fountainObject->transform().setLocalPosition({3.2f, 0, 6});
  auto* fountain = fountainObject->AddComponent<engine::ParticleEmitter>();
  fountain->rate = 45;
  fountain->speed = 9;
  fountain->spreadDegrees = 18;
  SceneObject* burstObject = engine::CreateObject("ConfettiBurst", marker);
  burstObject->transform().setLocalPosition({0, 1, 0});
  auto* burst = burstObject->AddComponent<engine::ParticleEmitter>();
  burst->kind = engine::ParticleEmitter::Kind::Burst;
  burst->speed = 10;
  burst->lifetime = 1.9f;
  marker->AddComponent<BurstRepeater>()->burst = burstObject;

  // Coins along the way, and the guidance arrow over the truck.
  for (int k = 0; k < 4; ++k) {
    SceneObject* coin = engine::CreateObject("Coin" + std::to_string(k));
    coin->transform().setPosition({-1.8f, 1.2f, -2.0f + k * 4.0f});
    coin->AddComponent<engine::MeshRenderer>(art::CoinMesh(), art::PaintedMaterial());
    coin->AddComponent<engine::Spinner>()->degreesPerSecond = 150;
  }
  SceneObject* arrow = engine::CreateObject("GuideArrow", truck);
  arrow->transform().setLocalPosition({0, 6.2f, 2});
  arrow->AddComponent<engine::MeshRenderer>(art::GuideArrowMesh(), art::PaintedMaterial());

  // Route line from the truck to the marker, chevrons scrolling along it.
  SceneObject* route = engine::CreateObject("RouteLine");
  auto* line = route->AddComponent<engine::LineRenderer>();
  line->startWidth = line->endWidth = 2;
  line->alignment = engine::LineRenderer::Alignment::Ground;
  auto lineMaterial =
      engine::Material::Make("Route", Vec4(0.3f, 0.85f, 1.0f, 0.85f), engine::Shading::Unlit);
  lineMaterial->SetTexture("_MainTex", std::string(pn::kChevrons));
  lineMaterial->SetTextureScale("_MainTex", {1, 1});
  lineMaterial->transparent = true;
  line->setSharedMaterial(lineMaterial);
  route->AddComponent<TextureScroll>();
  auto* follow = route->AddComponent<RouteFollow>();
  follow->from = truck;
  follow->to = marker;

  BuildInterface(truck);
}

}  // namespace

void RegisterRenderShowcase() {
  engine::RegisterPictureArt();
  engine::Scenes::Register(std::string(kRenderShowcaseScene), [](engine::Scene&) { BuildWorld(); });
}
