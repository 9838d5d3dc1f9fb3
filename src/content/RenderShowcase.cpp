/*
 * Builds a self-running demonstration scene: a town crossing, a moving truck, a parking marker
 * with effects and an interface canvas. Registration only stores a callback; when it runs,
 * BuildWorld prepares pictures and render settings, draws the town, assembles the truck and
 * marker, and ends with BuildInterface. After that the small components keep things moving, each
 * changing its own object, while RouteFollow reads where the truck and marker stand. Some links go
 * by name: ShowcaseDrive finds the model and wheels through the names that BuildTruckModel and
 * AddWheels give them.
 */
#include "content/RenderShowcase.h"

#include <cmath>
#include <string>
#include <vector>

#include "content/LoadingGearBuilder.h"
#include "content/PictureArt.h"
#include "content/data/WorldLayout.h"
#include "content/looks/GuidanceLooks.h"
#include "content/looks/MarkerLooks.h"
#include "content/looks/TownLooks.h"
#include "content/looks/VehicleLooks.h"
#include "content/prefabs/VehiclePrefabs.h"
#include "platform/engine/Input.h"
#include "platform/engine/Render.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/Time.h"
#include "platform/engine/Ui.h"
#include "platform/vehicle/VehicleTuning.h"

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;
namespace pn = content::picture_names;

// ---- showcase behaviours ----

// Drives its object along +z at a steady speed, back to the start after `length` metres, and
// turns the wheels below it.
class ShowcaseDrive final : public engine::Component {
 public:
  float speed = 2.5f;
  float length = 30;
  // Must equal the radius of the drawn wheels, or they seem to slide over the road. BuildWorld
  // copies it from the truck's tuning.
  float wheelRadius = 0.55f;

 protected:
  // The start is wherever the object stands now, so BuildWorld places the truck before it adds
  // this component.
  void OnCreate() override { start_ = transform().position(); }
  void OnUpdate() override {
    travelled_ += speed * engine::Time::deltaTime();
    // The overshoot is dropped rather than carried over, so each run begins exactly at the start.
    if (travelled_ > length) travelled_ = 0;
    transform().setPosition(start_ + Vec3(0, 0, travelled_));
    // Distance over radius gives the angle in radians: 1.1 m on a 0.55 m wheel is 2 radians. As it
    // comes from the distance and not from a running sum, wheels and position return to zero
    // together.
    float turn = travelled_ / wheelRadius;
    // Needs a child called "TruckModel". The carried car's wheels hang one level deeper, under
    // "CarModel", so they do not turn with the truck's.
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
  // Degrees about the local x axis when fully open. BuildTruckModel replaces the default with the
  // angle from the gear layout.
  float openAngle = -120;
  float period = 6;

 protected:
  void OnUpdate() override {
    // The phase runs from 0 up to 1 in each period. With 6 s the gate is shut until 1.5 s, opens
    // until 2.4 s, stays open until 4.8 s and is shut again at 5.7 s.
    float phase = std::fmod(static_cast<float>(engine::Time::time()), period) / period;
    // Closed, opening, open, closing: a smooth step each way.
    float open = phase < 0.25f   ? 0
                 : phase < 0.4f  ? (phase - 0.25f) / 0.15f
                 : phase < 0.8f  ? 1
                 : phase < 0.95f ? 1 - (phase - 0.8f) / 0.15f
                                 : 0;
    // Eases both ends, so the gate starts and stops without a jerk: 0.25 becomes about 0.16, 0.5
    // stays 0.5, and 0 and 1 are unchanged.
    open = open * open * (3 - 2 * open);
    transform().setLocalRotation(engine::EulerDegrees(openAngle * open, 0, 0));
  }
};

// Scrolls the main texture of its renderer along v (the route line's chevrons move on).
class TextureScroll final : public engine::Component {
 public:
  // Change of the v offset per second; the sign sets the direction in which the chevrons run.
  float speed = -1.5f;

 protected:
  void OnStart() override { renderer_ = gameObject()->GetComponent<engine::Renderer>(); }
  // The offset is worked out from the clock instead of being added up, so it does not depend on
  // the frame rate: at 2 s it is -3.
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
    // The timer belongs to the marker, not to the burst object, so switching the burst off leaves
    // this component's own object alone. The 3 s gap is longer than the 1.9 s lifetime that
    // BuildWorld gives the burst.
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
  // Works in the late step, because ShowcaseDrive moves the truck in OnUpdate. Nothing is drawn
  // anew while the line or either end is missing.
  void OnLateStep() override {
    auto* line = gameObject()->GetComponent<engine::LineRenderer>();
    if (!line || !from || !to) return;
    // The line starts 7.5 m ahead of the truck's origin, not underneath its body.
    Vec3 a = from->transform().position() + Vec3(0, 0, 7.5f), b = to->transform().position();
    const int n = 8;
    line->setPositionCount(n);
    for (int i = 0; i < n; ++i) {
      // Dividing by n - 1 makes the last point land on the marker: i = 7 gives t = 1, so n must
      // stay above 1. The sine is zero at both ends and bows the line sideways by up to about 1.2
      // m between them.
      float t = static_cast<float>(i) / (n - 1);
      line->SetPosition(i, glm::mix(a, b, t) + Vec3(std::sin(t * 3.14159f) * 1.2f, 0, 0));
    }
  }
};

// Turns the steering wheel picture with the arrow keys or the on-screen arrows.
class WheelTurn final : public engine::Component {
 public:
  // Either may be left unset; the keys work without them.
  engine::Ref<engine::Button> left, right;

 protected:
  void OnUpdate() override {
    // Left and right held together cancel out, and the wheel goes back to the middle.
    float want = 0;
    if (engine::Input::GetKey(engine::Key::Left) || (left && left->isHeld())) want += 1;
    if (engine::Input::GetKey(engine::Key::Right) || (right && right->isHeld())) want -= 1;
    // Closes a share of the remaining gap each frame. At 60 frames a second the share is 0.1, so
    // from rest towards 90 degrees it goes to 9, then 17.1. The cap of 1 keeps a frame longer than
    // a sixth of a second from overshooting.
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
    // Measured from the screen on each pass, so the strip follows a change of window size. On 1920
    // by 1080 it is 576 wide and 64.8 high, with its left edge at 672.
    const float width = w * 0.3f, height = engine::Gui::screenHeight() * 0.06f;
    engine::Gui::DrawTexture(engine::Rect{w / 2 - width * 0.5f, 8, width, height}, *picture);
  }
};

// ---- interface helpers ----

constexpr Vec2 kCenter{0.5f, 0.5f};
// Anchors are fractions of the parent with y growing upwards, so objects tied to a top edge need a
// negative y position to move into the screen.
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

// The anchors span the whole parent and the size delta is zero, so the text box always matches the
// parent's rectangle and only the alignment decides where the words sit.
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

// The text size follows the button's height: 120 high gives 50.4. Without text no label object is
// made, which suits the buttons that are only a picture.
engine::Button* MakeButton(SceneObject* parent, std::string name, Vec2 anchor, Vec2 position,
                           Vec2 size, std::string_view picture, std::string text = {}) {
  SceneObject* o = Rect(parent, std::move(name), anchor, position, size);
  Picture(o, picture);
  auto* button = o->AddComponent<engine::Button>();
  if (!text.empty()) Label(o, std::move(text), size.y * 0.42f);
  return button;
}

// Dialogs are built whole, switched off and later only shown or hidden by the click handlers, so
// no click creates or destroys objects.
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
  // The handlers run long after this function has returned, so they copy a Ref and test it before
  // use.
  engine::Ref<SceneObject> pauseRef = pausePanel;
  pause->onClick.Add([pauseRef] {
    if (pauseRef) pauseRef->SetActive(true);
    // Set outside the check, as in the resume handler, so the time scale changes even if the panel
    // is gone. It is a global setting: whatever hides this panel must also put it back to 1.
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
  // The picture wheel listens to the same two arrow buttons that stand on either side of it.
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
  // The order must match the skies below, because the handler uses the chosen index directly:
  // option 1, "Sunset", shows skies[1].
  dropdown->AddOptions({"Clear day", "Sunset", "Overcast"});
  std::vector<engine::MaterialPtr> skies = {
      engine::Material::MakeSky("Clear day", {0.25f, 0.5f, 0.92f, 1}, {0.78f, 0.87f, 0.97f, 1},
                                {0.5f, 0.55f, 0.52f, 1}),
      engine::Material::MakeSky("Sunset", {0.28f, 0.25f, 0.55f, 1}, {1.0f, 0.62f, 0.38f, 1},
                                {0.4f, 0.32f, 0.3f, 1}),
      engine::Material::MakeSky("Overcast", {0.55f, 0.6f, 0.66f, 1}, {0.8f, 0.82f, 0.84f, 1},
                                {0.45f, 0.47f, 0.47f, 1})};
  // Set by hand, since the handler below answers only to a change of the dropdown.
  engine::RenderSettings::setSkybox(skies[0]);
  // Captures a copy of the list, as the local one ends with this function. An option added without
  // a sky of its own is ignored by the range check.
  dropdown->onValueChanged.Add([skies](int i) {
    if (i >= 0 && i < static_cast<int>(skies.size())) engine::RenderSettings::setSkybox(skies[i]);
  });
  SceneObject* sliderObject = Rect(strip, "volumeSlider", kCenter, {0, -20}, {320, 44});
  sliderObject->AddComponent<engine::Slider>()->SetValue(0.7f);
  SceneObject* toggleObject = Rect(strip, "shadowsToggle", {0.5f, 0}, {0, 70}, {320, 60});
  auto* toggle = toggleObject->AddComponent<engine::Toggle>();
  // Done without notifying, so building the strip does not touch the sun.
  toggle->SetIsOnWithoutNotify(true);
  Label(toggleObject, "Shadows", 32, engine::colors::kWhite, engine::TextAlignment::MiddleRight);
  toggle->onValueChanged.Add([](bool on) {
    // The sun is looked up at each change instead of being captured, so the toggle simply does
    // nothing when there is no sun.
    if (engine::Light* sun = engine::Light::sun()) sun->shadows = on;
  });

  // Finish button and the level-complete panel.
  SceneObject* complete = Rect(canvasObject, "levelCompleteDialog", kCenter, {0, 20}, {900, 640});
  Picture(complete, pn::kPanel);
  Label(Rect(complete, "title", {0.5f, 1}, {0, -90}, {860, 110}), "Level Complete!", 76,
        Color(1, 0.88f, 0.3f, 1));
  // Three stars at x = -180, 0 and 180, the middle one 30 higher than its neighbours.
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
  // Looked up by name, so the picture art must be registered by now; BuildWorld does that first.
  banner->picture = engine::Pictures::Get(pn::kButtonBlue);
  (void)truck;
}

// ---- the world ----

// The crossing, laid out as the game lays out its own town, so the game's looks draw it: a main
// road with houses, trees and lamps on both sides, a side road with a small car park.
content::WorldLayout ShowcaseTown() {
  // Flat positions are x and z, in metres. The main road runs along x = 0 and the side roads meet
  // it at z = 40.
  content::WorldLayout town;
  town.groundHalfSize = 160;
  town.roads.push_back({"Main", {{0, -160}, {0, 160}}, 9, 2});
  // The side roads stop at x = -5 and start again at x = 5, leaving the middle to the "Crossing"
  // area.
  town.roads.push_back({"West", {{-160, 40}, {-5, 40}}, 8, 2});
  town.roads.push_back({"East", {{5, 40}, {60, 40}, {90, 55}, {110, 85}, {118, 160}}, 8, 2});
  town.areas.push_back({"Crossing", "junction", {0, 40}, {9, 8}, 0});
  town.areas.push_back({"CarPark", "lot", {-26, 52}, {36, 9}, 0});
  for (int c = 0; c < 5; ++c) {
    // Bay centres run from x = -12 to x = -38 in steps of 6.5. Each gets a car at the same spot,
    // turned between 170 and 190 so that the row does not look too regular.
    const Vec2 bay{-12.0f - c * 6.5f, 52};
    town.bays.push_back({bay, {3, 5.5f}, 0});
    town.obstacles.push_back({"car", bay, 170.0f + c * 5.0f, c});
  }
  int i = 0;
  for (float z = -120; z < 130; z += 22, ++i) {
    // Of the rows from z = -120 to 122 only z = 34 falls within 14 m of the side road. The loop
    // still counts i for it, so the pattern of sizes goes on as if the row were there.
    if (std::abs(z - 40) < 14) continue;  // the side road
    for (int side = -1; side <= 1; side += 2) {
      // Widths cycle through 12, 14 and 16 and heights through 8, 11, 14 and 17. Cycles of
      // different length keep neighbouring houses from repeating too soon.
      const Vec3 size(12 + (i % 3) * 2.0f, 8 + (i % 4) * 3.0f, 14);
      // Half the width plus 10 puts the wall facing the road 10 m from its centre line whatever
      // the width: a house 14 wide is centred at 17. The last number differs by 2 between the two
      // sides, so facing houses do not match.
      town.buildings.push_back({{side * (size.x * 0.5f + 10), z}, size, 0, (i + side + 1) % 9});
      town.trees.push_back({side * 8.8f, z + 11});
      town.lamps.push_back({{side * 8.5f, z + 4}, side < 0 ? 90.0f : -90.0f});
    }
  }
  // Woods away from the roads.
  for (float cx = -150; cx < 150; cx += 60)
    for (float cz = -150; cz < 150; cz += 60)
      for (int k = 0; k < 6; ++k) {
        // Scatters six trees for each 60 m cell by fixed arithmetic, not random numbers, so the
        // scene and its screenshots come out the same each time. For cx = cz = -150 and k = 1 the
        // offsets are 28.9 and 21.1, which puts the tree at (-121.1, -128.9).
        const float x = cx + std::fmod((k + 1) * 37.7f + cz * 0.31f, 60.0f);
        const float z = cz + std::fmod((k + 1) * 23.3f + cx * 0.17f, 60.0f);
        // Leaves a band of 45 m on each side of the main road, where the houses stand, and 12 m on
        // each side of z = 40.
        if (std::abs(x) > 45 && std::abs(z - 40) > 12) town.trees.push_back({x, z});
      }
  return town;
}

// Static town parts cast no shadows (the shadow map is for the vehicles): that keeps the
// shadow pass small.
void Draw(const char* name, const engine::MeshPtr& mesh,
          const engine::MaterialPtr& material = looks::PaintMaterial()) {
  engine::CreateObject(name)->AddComponent<engine::MeshRenderer>(mesh, material)->castShadows =
      false;
}

// One mesh, sized from the first wheel, serves them all, so the tuning must list at least one
// wheel and the others are drawn at that same size.
void AddWheels(SceneObject* model, const vehicle::VehicleTuning& tuning) {
  const engine::MeshPtr mesh = looks::WheelMesh(tuning.wheels[0].radius, tuning.wheels[0].width);
  for (size_t w = 0; w < tuning.wheels.size(); ++w) {
    // ShowcaseDrive picks the wheels out by the "Wheel" prefix; renaming them would stop them
    // turning.
    SceneObject* wheel = engine::CreateObject("Wheel" + std::to_string(w), model);
    wheel->transform().setLocalPosition(tuning.wheels[w].center);
    wheel->AddComponent<engine::MeshRenderer>(mesh, looks::PaintMaterial());
  }
}

// A car of the game's looks, without physics.
SceneObject* BuildCarModel(SceneObject* parent, int id) {
  // The id chooses both the body and the tuning, so the wheels sit where that body expects them.
  SceneObject* model = engine::CreateObject("CarModel", parent);
  model->AddComponent<engine::MeshRenderer>(looks::CarBodyMesh(id), looks::PaintMaterial());
  AddWheels(model, vehicle::CarTuning(id));
  return model;
}

// The game's first car transporter without physics, its ramp gate swinging and a car on its
// deck; "TruckModel" holds the body and the "Wheel" children that ShowcaseDrive turns.
void BuildTruckModel(SceneObject* truck) {
  const vehicle::VehicleTuning& tuning = vehicle::TruckTuning(0);
  const TruckGearOptions gear = content::TruckGear(0);
  // Tuning, gear and body all use truck 0, and the hinge, opening angle and deck are worked out
  // from the first two. Changing the truck means changing each of these indices together.
  const TruckGearLayout layout = ComputeTruckGearLayout(tuning, gear);
  SceneObject* model = engine::CreateObject("TruckModel", truck);
  model->AddComponent<engine::MeshRenderer>(looks::TruckBodyMesh(0), looks::PaintMaterial());
  AddWheels(model, tuning);
  SceneObject* ramp = engine::CreateObject("Ramp", model);
  // RampSwing changes only the rotation, so the gate turns about this point.
  ramp->transform().setLocalPosition(layout.closedHinge);
  ramp->AddComponent<engine::MeshRenderer>(gear.rampMesh, gear.rampMaterial);
  ramp->AddComponent<RampSwing>()->openAngle = layout.openAngle;
  // Hung under the model, so it rides along without code of its own.
  SceneObject* carried = BuildCarModel(model, 1);
  carried->transform().setLocalPosition({0, layout.deckTop, layout.deckCentreZ});
}

void BuildWorld() {
  // Comes first, because the interface and the route line ask for these pictures by name.
  content::RegisterPictureArt();
  // Clears what an earlier scene may have left. It has to stay ahead of the fog values here and
  // the sky that BuildInterface sets, or it would wipe them.
  engine::RenderSettings::Reset();
  auto& fog = engine::RenderSettings::fog();
  fog.start = 70;
  fog.end = 260;

  SceneObject* sun = engine::CreateObject("Sun");
  sun->transform().setRotation(engine::EulerDegrees(48, -35, 0));
  sun->AddComponent<engine::Light>();

  // The town, merged by category into a mesh per tile, so what is out of view or past the fog
  // is skipped.
  const content::WorldLayout town = ShowcaseTown();
  Draw("Ground", looks::GroundMesh(town));
  for (const engine::MeshPtr& mesh : looks::RoadMeshes(town)) Draw("Roads", mesh);
  for (const engine::MeshPtr& mesh : looks::BuildingMeshes(town)) Draw("Buildings", mesh);
  for (const engine::MeshPtr& mesh : looks::PropMeshes(town)) Draw("Props", mesh);

  // The truck with its camera behind.
  SceneObject* truck = engine::CreateObject("Truck");
  truck->transform().setPosition({1.8f, 0, -22});
  BuildTruckModel(truck);
  auto* drive = truck->AddComponent<ShowcaseDrive>();
  // The truck goes from z = -22 to z = -8, which takes 5.6 s at the default 2.5 m/s, and so stops
  // well short of the marker at z = 22.
  drive->length = 14;
  drive->wheelRadius = vehicle::TruckTuning(0).wheels[0].radius;

  SceneObject* cameraObject = engine::CreateObject("Main Camera", truck);
  cameraObject->setTag("MainCamera");
  cameraObject->transform().setLocalPosition({-3.5f, 9, -18});
  // Aimed once, at a point in world space 12 m ahead of the truck. As a child of the truck the
  // camera moves with it, and the truck never turns, so the view stays right.
  cameraObject->transform().LookAt(truck->transform().position() + Vec3(0, 1.5f, 12));
  cameraObject->AddComponent<engine::Camera>()->fieldOfView = 55;

  // The parking marker with its effects.
  const Vec2 bay{4.2f, 13};
  SceneObject* marker = engine::CreateObject("Marker");
  // Raised 2 cm so that the flat frame does not flicker against the road surface.
  marker->transform().setPosition({1.8f, 0.02f, 22});
  marker->AddComponent<engine::MeshRenderer>(looks::MarkerFrameMesh(bay), looks::PaintMaterial())
      ->castShadows = false;
  // Built from the same bay size as the frame, so the two outlines coincide.
  auto* glow = engine::CreateObject("Glow", marker)
                   ->AddComponent<engine::MeshRenderer>(looks::MarkerGlowMesh(bay, 3.0f),
                                                        looks::MarkerGlowMaterial());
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

  // Coins along the way, and the destination arrow over the truck.
  for (int k = 0; k < 4; ++k) {
    SceneObject* coin = engine::CreateObject("Coin" + std::to_string(k));
    // The coins stand at z = -2, 2, 6 and 10, with x = -1.8 against the truck's 1.8, so it passes
    // beside them.
    coin->transform().setPosition({-1.8f, 1.2f, -2.0f + k * 4.0f});
    coin->AddComponent<engine::MeshRenderer>(looks::CoinMesh(), looks::PaintMaterial());
    coin->AddComponent<engine::Spinner>()->degreesPerSecond = 150;
  }
  // A child of the truck, so it stays above the cab without being updated.
  SceneObject* arrow = engine::CreateObject("GuideArrow", truck);
  arrow->transform().setLocalPosition({0, 6.2f, 2});
  arrow->AddComponent<engine::MeshRenderer>(looks::DestinationArrowMesh(),
                                            looks::DestinationArrowMaterial());

  // Route line from the truck to the marker, chevrons scrolling along it.
  SceneObject* route = engine::CreateObject("RouteLine");
  auto* line = route->AddComponent<engine::LineRenderer>();
  line->startWidth = line->endWidth = 2;
  line->alignment = engine::LineRenderer::Alignment::Ground;
  // The line gets a material of its own, because TextureScroll keeps shifting the texture offset.
  auto lineMaterial =
      engine::Material::Make("Route", Vec4(0.3f, 0.85f, 1.0f, 0.85f), engine::Shading::Unlit);
  lineMaterial->SetTexture("_MainTex", std::string(pn::kChevrons));
  lineMaterial->SetTextureScale("_MainTex", {1, 1});
  lineMaterial->transparent = true;
  line->setSharedMaterial(lineMaterial);
  route->AddComponent<TextureScroll>();
  // No points are set here; RouteFollow fills them in at its first late step, once both ends are
  // assigned.
  auto* follow = route->AddComponent<RouteFollow>();
  follow->from = truck;
  follow->to = marker;

  BuildInterface(truck);
}

}  // namespace

void RegisterRenderShowcase() {
  // Only stores the builder under the scene's name. Objects and pictures are made when the scene
  // is built, not at registration.
  engine::Scenes::Register(std::string(kRenderShowcaseScene), [](engine::Scene&) { BuildWorld(); });
}
