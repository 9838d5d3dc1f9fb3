#pragma once
// The record of one truck model shown in the garage; every field is set in the scene. A truck's
// id as the garage uses it is its position in the garage's list, not `id`.
#include <cstdint>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

class VehicleModels : public engine::Component {
 public:
  std::string vehicleName;
  std::int32_t id = 0;
  std::int32_t price = 0;                           // in coins
  engine::Ref<engine::SceneObject> specifications;  // shown together with the model
};
