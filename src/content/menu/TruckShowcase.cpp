// The trucks of the garage and the main menu: each truck's look on the stand that the menu
// camera orbits, with its specifications panel.
#include <cstdio>
#include <string>

#include "content/looks/VehicleLooks.h"
#include "content/menu/MenuViews.h"
#include "content/ui/UiKit.h"
#include "content/ui/UiStyle.h"
#include "core/VehicleModels.h"
#include "platform/engine/Render.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Ui.h"
#include "platform/vehicle/VehicleTuning.h"

namespace menu_views {
namespace {

namespace s = ui::style;

// A card's place in kCards is the truck's id. The array is sized by the tuning count, so a new
// tuning without a card would compile and get a null name and a price of 0, while a surplus card
// would not compile.
struct TruckCard {
  const char* name;
  int price;
};
// Truck 0 is free; the others cost about what a few levels pay.
constexpr TruckCard kCards[vehicle::kTruckTuningCount] = {
    {"Town Hauler", 0}, {"Long Deck", 1200}, {"Highway Six", 2800}, {"Titan", 5000}};

// The format must take exactly one floating-point value. A result longer than 47 characters is
// cut, not written past the buffer.
std::string Figure(const char* format, float value) {
  char text[48];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// Builds the hidden panel of one truck and returns its object; the figures come from the same
// tuning the truck drives with, so they follow any change there.
engine::SceneObject* SpecificationsPanel(engine::SceneObject* garage, int id) {
  const vehicle::VehicleTuning& t = vehicle::TruckTuning(id);
  engine::Image* panel = ui::Box(garage, "specifications" + std::to_string(id), {60, 95},
                                 {440, 330}, s::kPanel, s::kPanelRadius, ui::anchor::kLeft);
  // With the pivot on the left edge, the x of 60 places that edge and not the panel's centre.
  panel->gameObject()->GetComponent<engine::RectTransform>()->pivot = {0, 0.5f};
  panel->outlineWidth = s::kEdgeWidth;
  panel->outlineColor = s::kPanelEdge;
  engine::SceneObject* body = panel->gameObject();
  ui::Label(body, "truckName", kCards[id].name, {0, 115}, {400, 70}, s::kHeadingFont * 0.8f,
            s::kCoin);
  // Speed is turned from metres per second into km/h, so 25 reads "90 km/h", and mass from
  // kilograms into tonnes, so 7500 reads "7.5 t". The wheel count is cast because Figure takes a
  // float.
  const std::pair<const char*, std::string> rows[] = {
      {"Top speed", Figure("%.0f km/h", t.topSpeed * 3.6f)},
      {"Weight", Figure("%.1f t", t.mass / 1000)},
      {"Grip", Figure("%.2f", t.frictionSlip)},
      {"Wheels", Figure("%.0f", static_cast<float>(t.wheels.size()))}};
  float y = 40;
  // The rows stand at 40, -18, -76 and -134, with 4 between boxes 54 high. The last one ends at
  // -161, just inside the panel's half height of 165, so a fifth row needs a taller panel.
  for (const auto& [caption, value] : rows) {
    ui::Label(body, std::string(caption) + "Caption", caption, {-95, y}, {210, 54}, s::kSmallFont,
              s::kTextMuted, engine::TextAlignment::MiddleLeft);
    ui::Label(body, std::string(caption) + "Value", value, {105, y}, {190, 54}, s::kSmallFont,
              s::kText, engine::TextAlignment::MiddleRight);
    y -= 58;
  }
  body->SetActive(false);
  return body;
}

// Makes a truck of meshes alone, with no physics or driving parts, and leaves it hidden. One wheel
// mesh, sized by the first wheel, serves them all, so the tuning needs at least one wheel.
engine::SceneObject* TruckLook(engine::SceneObject* stand, int id) {
  const vehicle::VehicleTuning& tuning = vehicle::TruckTuning(id);
  engine::SceneObject* truck = engine::CreateObject("truck" + std::to_string(id), stand);
  engine::SceneObject* body = engine::CreateObject("Body", truck);
  body->AddComponent<engine::MeshRenderer>(looks::TruckBodyMesh(id), looks::PaintMaterial());
  const engine::MeshPtr wheel = looks::WheelMesh(tuning.wheels[0].radius, tuning.wheels[0].width);
  int n = 0;
  for (const vehicle::WheelSpec& layout : tuning.wheels) {
    engine::SceneObject* w = engine::CreateObject("wheel" + std::to_string(n++), truck);
    w->transform().setLocalPosition(layout.center);
    w->AddComponent<engine::MeshRenderer>(wheel, looks::PaintMaterial());
  }
  truck->SetActive(false);
  return truck;
}

}  // namespace

// The stand and its floor are objects of their own in the scene; `garage` is the parent of the
// specification panels only. The result is in id order, so trucks[2] has id 2, and every truck and
// panel in it starts hidden.
std::vector<VehicleModels*> BuildTruckShowcase(engine::SceneObject* garage) {
  engine::SceneObject* stand = engine::CreateObject("truckStand");
  stand->transform().setLocalEulerAngles({0, 35, 0});
  engine::SceneObject* floor = engine::CreateObject("standFloor");
  floor->transform().setLocalPosition({0, -0.05f, 0});
  floor->AddComponent<engine::MeshRenderer>(
      engine::MeshBuilder::MakeCylinder(7.5f, 0.1f, 48),
      engine::Material::Make("Stand", {0.75f, 0.78f, 0.82f, 1}));
  std::vector<VehicleModels*> trucks;
  for (int id = 0; id < vehicle::kTruckTuningCount; ++id) {
    auto* model = TruckLook(stand, id)->AddComponent<VehicleModels>();
    model->vehicleName = kCards[id].name;
    model->id = id;
    model->price = kCards[id].price;
    model->specifications = SpecificationsPanel(garage, id);
    trucks.push_back(model);
  }
  return trucks;
}

}  // namespace menu_views
