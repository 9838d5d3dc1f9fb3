#pragma once
// The garage: browse the four trucks with the arrows (the model and its specifications above a
// selector of truck buttons that turns with the choice), unlock a truck with coins or four
// rewarded videos, and drive the truck on show.
#include <memory>
#include <string>
#include <vector>

#include "core/VehicleModels.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Picture.h"
#include "platform/engine/ui/Text.h"

class VehicleSelection : public engine::Component {
 public:
  static constexpr int kVideosToUnlock = 4;
  static constexpr int kSlots = 4;

  // Set in the scene.
  engine::Ref<engine::Text> coinsText;
  engine::Ref<engine::Text> truckPrice;
  std::vector<engine::Ref<VehicleModels>> vehicles;           // index = truck id
  std::vector<engine::Ref<engine::Image>> vehicleSelectBtns;  // lock sign is child number 2
  std::vector<engine::Vec2> vehicleBtnPositions;              // the selector's slots
  std::shared_ptr<const engine::Picture> selectBtnSprite;     // look of an unlocked truck
  engine::Ref<engine::SceneObject> nextBtn;
  engine::Ref<engine::SceneObject> buyBtn;
  engine::Ref<engine::SceneObject> lockImg;
  engine::Ref<engine::SceneObject> truckCam;
  engine::Ref<engine::Text> watchedVideosText;

  void LeftBtn();
  void RightBtn();
  void BuyBtn();
  void NextBtn();
  void BackBtn();
  void CoinsPlusBtn();
  // The reward of the garage's rewarded video, once per video watched to the end.
  void WatchVideoBtn();

  void ActivateCurrentVehicle();
  void SetVehicleSelectButtons();
  void CheckVehicleLockUnlock(int id);
  void CustomEvents(const std::string& str);

  int truckOnShow() const { return count; }

 protected:
  void OnEnable() override;

 private:
  int N() const { return static_cast<int>(vehicles.size()); }
  void ShowModel(int id, bool shown);
  void PlaceSelector(int first, int direction);
  void MarkButtonUnlocked(int id);

  int currentVehicle = 0;
  int count = 0;
  int tempCount = 0;
  int i = 0;  // 1 once the slot positions are taken
};
