/*
 * Builds the driver's aids on a given canvas: a distance readout, a sensor bar with a beeper, and
 * a button that steps through camera views. The widgets are made first and then handed to the
 * components on "ParkingAids", which refer to them from then on. That object stays active while
 * the readout, the bar and both extra cameras start switched off, so its components can run before
 * anything of theirs is visible. The two cameras are created outside the canvas.
 */
#include "content/ParkingAidsBuilder.h"

#include <string>

#include "core/SoundController.h"
#include "gameplay/CameraViewSwitcher.h"
#include "gameplay/GoalDistance.h"
#include "gameplay/LookCamera.h"
#include "gameplay/ParkingSensor.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Render.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Ui.h"

namespace content {

namespace {

using engine::SceneObject;
using engine::Vec2;

// Half-way up the screen's sides: clear of the top row (pause button, coin counter, the
// dialogue box below them on narrow screens) and of the pedals and arrows at the bottom.
constexpr Vec2 kMiddleLeft{0, 0.5f};
// Anchored to the right edge, so the negative x offsets used with it move a widget inwards.
constexpr Vec2 kMiddleRight{1, 0.5f};
constexpr engine::Color kButtonBlue{0.16f, 0.45f, 0.85f, 1};
constexpr engine::Color kReadoutBack{0, 0, 0, 0.75f};
constexpr float kCorner = 24;

engine::RectTransform* Rect(SceneObject* object, Vec2 position, Vec2 size, Vec2 anchor) {
  auto* rect = object->AddComponent<engine::RectTransform>();
  rect->anchoredPosition = position;
  rect->sizeDelta = size;
  rect->SetAnchor(anchor);
  return rect;
}

engine::Text* Label(SceneObject* parent, std::string name, Vec2 position, Vec2 size, float fontSize,
                    Vec2 anchor) {
  SceneObject* object = engine::CreateObject(std::move(name), parent);
  Rect(object, position, size, anchor);
  auto* text = object->AddComponent<engine::Text>();
  text->fontSize = fontSize;
  text->color = engine::colors::kWhite;
  text->alignment = engine::TextAlignment::MiddleCenter;
  return text;
}

// A short beep at 2.4 kHz, as parking sensors sound.
engine::AudioClipPtr SensorBeep() {
  // Synthesised on the first call and shared by later ones.
  static const engine::AudioClipPtr clip =
      engine::ClipSynth()
          .Tone(engine::Wave::Sine, 2400, 0.06f, 0.3f, {0.002f, 0.01f, 0.8f, 0.01f})
          .Build("parkingBeep");
  return clip;
}

// A null parent leaves the camera at the top of the scene. The camera is returned active, so the
// caller has to switch off either it or the rig above it.
SceneObject* ViewCamera(const char* name, SceneObject* parent, float fieldOfView) {
  SceneObject* object = engine::CreateObject(name, parent);
  object->setTag("MainCamera");
  auto* camera = object->AddComponent<engine::Camera>();
  camera->fieldOfView = fieldOfView;
  camera->farClip = 700;
  return object;
}

}  // namespace

void BuildParkingAids(SceneObject* canvas) {
  engine::Text* distance = Label(canvas, "distanceText", {-170, 170}, {300, 80}, 44, kMiddleRight);
  // The plate sits on the text's own object, so a single SetActive shows or hides both.
  auto* plate = distance->gameObject()->AddComponent<engine::Image>();
  plate->color = kReadoutBack;
  plate->cornerRadius = kCorner;
  distance->gameObject()->SetActive(false);

  SceneObject* barObject = engine::CreateObject("parkingSensorBar", canvas);
  Rect(barObject, {-170, 100}, {300, 36}, kMiddleRight);
  auto* bar = barObject->AddComponent<engine::Image>();
  bar->fill = engine::ImageFill::Horizontal;
  // Display only: the bar should not take touches meant for what lies beneath it.
  bar->raycastTarget = false;
  barObject->SetActive(false);

  SceneObject* aids = engine::CreateObject("ParkingAids", canvas);
  aids->AddComponent<GoalDistance>()->distanceText = distance;
  auto* beeper = aids->AddComponent<engine::AudioSource>();
  // Without a SoundController the beeper simply keeps its default output.
  if (SoundController::instance)
    beeper->setOutputGroup(SoundController::instance->vehicleAudioMixer);
  auto* sensor = aids->AddComponent<ParkingSensor>();
  sensor->beeper = beeper;
  sensor->beep = SensorBeep();
  sensor->bar = bar;

  auto* views = aids->AddComponent<CameraViewSwitcher>();
  SceneObject* high = ViewCamera("HighViewCamera", nullptr, 55);
  high->SetActive(false);
  SceneObject* rig = engine::CreateObject("FreeLookRig");
  ViewCamera("FreeLookCamera", rig, 60)->AddComponent<LookCamera>();
  // The rig is switched off rather than the camera inside it, so activating the rig, which is what
  // the switcher is given, is enough to bring the view up.
  rig->SetActive(false);
  views->highView = high;
  views->freeLook = rig;

  SceneObject* button = engine::CreateObject("CameraViewBtn", canvas);
  Rect(button, {100, 160}, {130, 130}, kMiddleLeft);
  auto* face = button->AddComponent<engine::Image>();
  face->color = kButtonBlue;
  face->cornerRadius = kCorner;
  // The handler outlives this function, so it captures a Ref by value and tests it on each click,
  // in case the switcher has gone by then.
  engine::Ref<CameraViewSwitcher> viewsRef = views;
  button->AddComponent<engine::Button>()->onClick.Add([viewsRef] {
    if (viewsRef) viewsRef->NextView();
  });
  // As large as the button and centred on it, so the view's name appears across the face.
  views->label = Label(button, "label", {0, 0}, {130, 130}, 28, {0.5f, 0.5f});
}

}  // namespace content
