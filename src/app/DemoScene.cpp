/*
 * Builds a small scene out of code alone and registers its builder under the demo's name. The
 * physics half drops a box through a trigger volume onto the ground, and the trigger logs what
 * enters it. The interface half creates controls that log or change a label when used, plus one
 * locked and one covered button. The two halves meet in the builder, which hands the hidden banner
 * from the interface to the ticker that later shows it.
 */
#include "app/DemoScene.h"

#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/MeshBuilder.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Render.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/Ui.h"

namespace app {
namespace {

using namespace engine;

// Logs a line every second of game time, so a run shows that routines and time advance, and
// shows the banner after two seconds (something to wait for).
class DemoTicker final : public Component {
 public:
  static constexpr int kBannerAfterTicks = 2;
  // Set by BuildDemo after the component is added. Tick first reads it after its second wait and
  // tests for null, so a missing banner is simply not shown.
  Ref<SceneObject> banner;

 protected:
  void OnStart() override { StartRoutine("tick", Tick()); }

 private:
  // The loop has no end of its own; the co_await in each round is what gives control back to the
  // engine between ticks.
  Routine Tick() {
    for (int n = 1;; ++n) {
      co_await WaitSeconds(1.0f);
      Log::Info("Demo tick " + std::to_string(n));
      if (n == kBannerAfterTicks)
        if (SceneObject* b = banner.get()) b->SetActive(true);
    }
  }
};

// Reports what enters the trigger volume.
class DemoTriggerReporter final : public Component {
 protected:
  void OnTriggerEnter(Collider& other) override;
};

void DemoTriggerReporter::OnTriggerEnter(Collider& other) {
  Log::Info("Demo trigger entered by " + other.gameObject()->name());
}

// `size` shapes only the mesh. Colliders are added separately by BuildDemo, so a change to the
// ground's size has to be made in both places.
SceneObject* MakeBox(const char* name, Vec3 position, Vec3 size, Vec4 color) {
  SceneObject* box = CreateObject(name);
  box->transform().setPosition(position);
  box->AddComponent<MeshRenderer>(MeshBuilder::MakeBox(size), Material::Make(name, color));
  return box;
}

// Adds the RectTransform itself, so call it once per object.
RectTransform& Place(SceneObject* o, Vec2 position, Vec2 size) {
  auto* rect = o->AddComponent<RectTransform>();
  rect->anchoredPosition = position;
  rect->sizeDelta = size;
  return *rect;
}

Text* AddLabel(SceneObject* parent, const char* name, std::string text, Vec2 position, Vec2 size) {
  SceneObject* o = CreateObject(name, parent);
  Place(o, position, size);
  auto* label = o->AddComponent<Text>();
  label->text = std::move(text);
  return label;
}

// Creates everything under one canvas and returns the banner, still inactive, for the ticker to
// show.
SceneObject* BuildInterface() {
  SceneObject* canvas = CreateObject("Canvas");
  canvas->AddComponent<Canvas>();
  AddLabel(canvas, "Title", "Haulpark demo", {0, 450}, {800, 80});
  // Held as a Ref because the click handler below outlives this function; the handler copies it
  // and checks it for null at each click.
  Ref<Text> status = AddLabel(canvas, "Status", "Ready", {0, 360}, {800, 60});

  SceneObject* start = CreateObject("StartButton", canvas);
  Place(start, {-620, 200}, {400, 100});
  start->AddComponent<Image>();
  auto* button = start->AddComponent<Button>();
  AddLabel(start, "Label", "Start", {0, 0}, {400, 100});
  button->onClick.Add([status] {
    Log::Info("Demo start pressed");
    if (Text* s = status.get()) s->text = "Started";
  });

  SceneObject* locked = CreateObject("LockedButton", canvas);
  Place(locked, {-620, 60}, {400, 100});
  locked->AddComponent<Image>();
  // Not interactable and without a click handler, so the scene also has a control that must not
  // respond.
  locked->AddComponent<Button>()->interactable = false;
  AddLabel(locked, "Label", "Locked", {0, 0}, {400, 100});

  SceneObject* volume = CreateObject("Volume", canvas);
  Place(volume, {-620, -80}, {400, 60});
  auto* slider = volume->AddComponent<Slider>();
  slider->SetValueWithoutNotify(0.5f);
  // The listener is added after the starting value is set, so building the scene logs no volume
  // line.
  slider->onValueChanged.Add([](float v) { Log::Info("Demo volume " + std::to_string(v)); });

  SceneObject* sound = CreateObject("Sound", canvas);
  Place(sound, {-770, -200}, {100, 100});
  sound->AddComponent<Toggle>()->SetIsOnWithoutNotify(true);
  AddLabel(sound, "Label", "Sound", {150, 0}, {160, 100});

  SceneObject* controls = CreateObject("Controls", canvas);
  Place(controls, {-620, -340}, {400, 80});
  auto* dropdown = controls->AddComponent<Dropdown>();
  dropdown->captionText = AddLabel(controls, "Caption", "", {0, 0}, {400, 80});
  dropdown->AddOptions({"Buttons", "Tilt", "Wheel"});

  // A button under a sign that catches clicks: shown, interactable, and yet out of reach.
  SceneObject* hint = CreateObject("HintButton", canvas);
  Place(hint, {620, 200}, {300, 100});
  // A click that gets here has passed the cover, so it is logged as an error for a test run to
  // notice.
  hint->AddComponent<Image>();
  hint->AddComponent<Button>()->onClick.Add(
      [] { Log::Error("Demo hint pressed through its cover"); });
  AddLabel(hint, "Label", "Hint", {0, 0}, {300, 100});
  SceneObject* cover = CreateObject("HintCover", canvas);
  // Same position as the hint button but 40 wider and 20 taller, so the sign covers the button
  // completely. Move or resize the two together.
  Place(cover, {620, 200}, {340, 120});
  cover->AddComponent<Image>()->color = {0.2f, 0.2f, 0.25f, 0.6f};

  SceneObject* banner =
      AddLabel(canvas, "Banner", "Drive safely", {0, -460}, {800, 60})->gameObject();
  banner->SetActive(false);
  return banner;
}

void BuildDemo(Scene&) {
  SceneObject* camera = CreateObject("Main Camera");
  camera->setTag("MainCamera");
  camera->AddComponent<Camera>();
  camera->transform().setPosition({0, 6, -14});
  camera->transform().LookAt({0, 1, 0});
  SceneObject* sun = CreateObject("Sun");
  sun->AddComponent<Light>();
  sun->transform().setEulerAngles({50, 30, 0});

  // With boxes centred on their positions, the ground's top is at y = -0.5 + 0.5 = 0 and the
  // falling box starts with its underside at 5.5. The trigger volume spans y 0 to 2, so the box
  // enters it after falling 3.5 units and then lands.
  SceneObject* ground = MakeBox("Ground", {0, -0.5f, 0}, {20, 1, 20}, {0.4f, 0.6f, 0.35f, 1});
  SceneObject* falling = MakeBox("FallingBox", {0, 6, 0}, {1, 1, 1}, {0.9f, 0.5f, 0.2f, 1});
  SceneObject* trigger = CreateObject("Trigger");
  trigger->transform().setPosition({0, 1, 0});
  trigger->AddComponent<DemoTriggerReporter>();
  ground->AddComponent<BoxCollider>()->setSize({20, 1, 20});
  falling->AddComponent<BoxCollider>();
  // Only this box gets a Rigidbody; the ground and the trigger have colliders alone.
  falling->AddComponent<Rigidbody>()->setMass(10);
  auto* volume = trigger->AddComponent<BoxCollider>();
  // Marked as a trigger so that the box passes through and is reported instead of landing on the
  // volume.
  volume->setIsTrigger(true);
  volume->setSize({4, 2, 4});
  SceneObject* banner = BuildInterface();
  CreateObject("Ticker")->AddComponent<DemoTicker>()->banner = banner;
}

}  // namespace

// Only hands over the builder; BuildDemo is not called here.
void RegisterDemoScene() {
  Scenes::Register(kDemoScene, BuildDemo);
}

}  // namespace app
