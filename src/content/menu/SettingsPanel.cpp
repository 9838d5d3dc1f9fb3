// The settings panel: music and effect sliders, the control scheme, the side of the pedals and
// the parking aids.
#include "content/menu/MenuViews.h"
#include "content/ui/ScreenShapeLayout.h"
#include "content/ui/UiKit.h"
#include "content/ui/UiStyle.h"
#include "menus/ParkingAidSettings.h"
#include "menus/Settings.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Ui.h"

namespace menu_views {
namespace {

namespace s = ui::style;

// On a tall screen the panel is narrower and taller: each caption goes above its controls.
constexpr engine::Vec2 kTallPanel{1000, 1300};

// A caption left of its controls at `y`, above them at `tallY` on a tall screen.
void Caption(const ui::Panel& panel, const char* name, const char* text, float y, float tallY) {
  // This sets the wide placement first; the tall one is only registered with the layout, which
  // swaps the two as the screen's shape changes.
  engine::Text* caption = ui::Label(panel.body, name, text, {-430, y}, {320, 80}, s::kBodyFont,
                                    s::kTextMuted, engine::TextAlignment::MiddleLeft);
  panel.layout->Tall(caption->gameObject(), {.position = {-300, tallY}});
}

// The default size of {0, 0} keeps the control's wide size, because ScreenShapeLayout::Resolve
// takes a new size only when its x is above 0. The toggles below therefore pass just a position,
// while the sliders pass {860, 70} to widen.
void TallAt(const ui::Panel& panel, engine::Component* control, engine::Vec2 position,
            engine::Vec2 size = {0, 0}) {
  panel.layout->Tall(control->gameObject(), {.position = position, .size = size});
}

// A choice acts only when it turns on: turning one on turns the other off, which must not act.
std::function<void(bool)> WhenTurnedOn(Settings* settings, void (Settings::*operation)()) {
  // The Ref is tested at each call, not just when the handler is bound, so a toggle that fires
  // after the settings are gone does nothing.
  engine::Ref<Settings> target = settings;
  return [target, operation](bool on) {
    if (on && target) (target.get()->*operation)();
  };
}

}  // namespace

// Builds the panel hidden and returns its Settings, with the slider and toggle fields filled in.
// The component is added before the controls because their handlers need it as their target.
Settings* BuildSettingsPanel(engine::SceneObject* canvas) {
  ui::Panel panel = ui::MakePanel(canvas, "settingPanel", "SETTINGS", {1300, 820});
  auto* settings = panel.root->AddComponent<Settings>();
  ui::ReshapeWhenTall(panel, kTallPanel);
  engine::SceneObject* body = panel.body;
  engine::Button* back =
      ui::IconButton(body, "BackBtn", "\u2715", {575, 335}, {100, 100}, ui::ButtonKind::Danger,
                     ui::Bind(settings, &Settings::BackBtn));
  back->cancels = true;
  TallAt(panel, back, {450, 590});

  Caption(panel, "musicCaption", "MUSIC", 230, 520);
  settings->musicSlider = ui::SliderBar(body, "musicSlider", {160, 230}, {700, 70});
  TallAt(panel, settings->musicSlider.get(), {0, 440}, {860, 70});
  // The slider's new value is dropped, since MusicVolume takes no argument; the slider is stored
  // in its field before the handler is added.
  settings->musicSlider->onValueChanged.Add([target = engine::Ref<Settings>(settings)](float) {
    if (target) target->MusicVolume();
  });
  Caption(panel, "sfxCaption", "EFFECTS", 110, 340);
  settings->sfxSlider = ui::SliderBar(body, "sfxSlider", {160, 110}, {700, 70});
  TallAt(panel, settings->sfxSlider.get(), {0, 260}, {860, 70});
  settings->sfxSlider->onValueChanged.Add([target = engine::Ref<Settings>(settings)](float) {
    if (target) target->SFXVolume();
  });

  Caption(panel, "controlsCaption", "CONTROLS", -20, 160);
  // The group object holds no toggles as children: they hang below the body and join through
  // SetGroup, which is what makes the three schemes exclude each other.
  auto* schemes = engine::CreateObject("schemes", body)->AddComponent<engine::ToggleGroup>();
  // Each row gives a toggle's x on a wide and on a tall screen, the Settings field that keeps it
  // and the operation it runs. The wide steps of 260 leave 20 between toggles 240 wide, the tall
  // steps of 280 leave 40.
  const struct {
    const char* name;
    const char* label;
    float x, tallX;
    engine::Ref<engine::Toggle> Settings::*field;
    void (Settings::*operation)();
  } choices[] = {{"steering", "WHEEL", -70, -280, &Settings::steering, &Settings::SteeringControl},
                 {"buttons", "BUTTONS", 190, 0, &Settings::buttons, &Settings::ButtonControl},
                 {"gyro", "TILT", 450, 280, &Settings::gyro, &Settings::AccelerometerControl}};
  for (const auto& c : choices) {
    engine::Toggle* toggle = ui::Choice(body, c.name, c.label, {c.x, -20}, {240, 96});
    TallAt(panel, toggle, {c.tallX, 60});
    toggle->SetGroup(schemes);
    toggle->onValueChanged.Add(WhenTurnedOn(settings, c.operation));
    settings->*c.field = toggle;
  }
  // Buttons is the scheme in force until the player chooses.
  (settings->buttons)->SetIsOnWithoutNotify(true);

  Caption(panel, "sideCaption", "PEDALS", -160, -60);
  auto* sides = engine::CreateObject("sides", body)->AddComponent<engine::ToggleGroup>();
  engine::Toggle* left = ui::Choice(body, "leftSide", "LEFT", {-70, -160}, {240, 96});
  engine::Toggle* right = ui::Choice(body, "rightSide", "RIGHT", {190, -160}, {240, 96});
  left->SetGroup(sides);
  right->SetGroup(sides);
  // Choosing LEFT while RIGHT is on calls LeftHandDrive alone; the group turns RIGHT off, and its
  // handler ignores that change.
  left->onValueChanged.Add(WhenTurnedOn(settings, &Settings::LeftHandDrive));
  right->onValueChanged.Add(WhenTurnedOn(settings, &Settings::RigthHandDrive));
  right->SetIsOnWithoutNotify(true);  // the scene's layout is the right-hand one
  TallAt(panel, left, {-140, -160});
  TallAt(panel, right, {140, -160});
  settings->leftSide = left;
  settings->rightSide = right;

  Caption(panel, "aidsCaption", "PARKING AIDS", -290, -280);
  // The parking aids have a component of their own, on the body and not on the panel's root.
  auto* aids = body->AddComponent<ParkingAidSettings>();
  aids->sensorsToggle = ui::Choice(body, "parkingSensors", "SENSORS", {-70, -290}, {240, 96});
  aids->distanceToggle = ui::Choice(body, "distanceReadout", "DISTANCE", {190, -290}, {240, 96});
  TallAt(panel, aids->sensorsToggle.get(), {-140, -380});
  TallAt(panel, aids->distanceToggle.get(), {140, -380});
  engine::Ref<ParkingAidSettings> aidsRef = aids;
  // These two toggles share no group, so both aids can be on at once. Their handlers pass on the
  // off state too, as nothing else would tell the settings that an aid was switched off.
  aids->sensorsToggle->onValueChanged.Add([aidsRef](bool on) {
    if (aidsRef) aidsRef->SensorsSwitch(on);
  });
  aids->distanceToggle->onValueChanged.Add([aidsRef](bool on) {
    if (aidsRef) aidsRef->DistanceSwitch(on);
  });

  // At 1100 wide the hint would be broader than the tall panel's 1000, so there it narrows to 920
  // and gains height for a second line.
  TallAt(panel,
         ui::Label(body, "hint", "Controls and parking aids change from the next level on.",
                   {0, -380}, {1100, 60}, s::kSmallFont, s::kTextMuted),
         {0, -520}, {920, 100});
  panel.root->SetActive(false);
  return settings;
}

}  // namespace menu_views
