#pragma once
// The gameplay scene's interface controller: the dialogue box, the layout of the driving
// controls for the stored driving side, the pause / resume / home / restart / next buttons with
// their interstitial moments, the coin counter with its flying coins, and the level-complete
// panel. Per-scene shared instance.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "menus/Views.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"

class DialogTextWriter;

// One on-screen control's place: anchored position and the screen corner it hangs on.
struct ControlPlace {
  engine::Vec2 position{0};
  engine::Vec2 anchor{0};
};
// The places of the driving controls for one driving side.
struct SideLayout {
  ControlPlace race, brake, left, right, steering;
};

class GameUIController : public engine::Component {
 public:
  static inline engine::Ref<GameUIController> Instance;

  // Set in the scene.
  engine::Ref<engine::SceneObject> pauseDialog;
  // Activating it starts the level-complete reward sequence.
  engine::Ref<engine::SceneObject> levelCompleteDialog;
  // The coin counter; its tweens pulse it on every coin.
  engine::Ref<engine::Text> coinsText;
  // Parent of newly made flying coin images.
  engine::Ref<engine::SceneObject> uiCanvas;
  // Resource path of the flying coin image prefab (its flight starts whenever the image is
  // made or activated and ends in CoinAnimation::OnCompleteEvent).
  std::string coinImgForAnim;
  // Pool parent of idle flying coin images.
  engine::Ref<engine::SceneObject> coinStore;
  // Where the level-complete panel's coin images go when their flight ends.
  engine::Ref<engine::SceneObject> coinStoreLevelComplete;
  // The opening line of each level, index = stored level - 1.
  std::vector<std::string> dialogues;
  engine::Ref<DialogTextWriter> writer;
  // Coins collected in this level (counted when their flight ends).
  int coinsCount = 0;
  // Overlay shown before a scene change.
  engine::Ref<engine::SceneObject> loading;
  engine::Ref<engine::RectTransform> raceBtn, brakeBtn, leftBtn, rightBtn, steering;

  // The level's opening line, or a given line, typed in the dialogue box.
  void ShowDialogue();
  void ShowDialogue(const std::string& text);
  // Lays out the driving controls for the stored "DriveSide".
  void SetDriveSide();
  // Fits the laid-out controls and the dialogue box to the screen's shape (the controls shrink
  // on narrow screens); runs again whenever the screen changes shape.
  void FitToScreen();

  // Button operations.
  void PauseBtn();
  void ResumeBtn();
  void HomeBtn();
  void RestartBtn();
  void NextBtn();
  void OpenViews(Views view);
  void HideBannerNative();

  // A coin was touched: launch a flying coin image.
  void CoinCollect();
  // A flying coin arrived: count it.
  void CoinAdd();

  // "Level" + played level + suffix.
  void GameEvents(const std::string& suffix);
  void CustomEvents(const std::string& name);

  // Number of flying coin images made so far (pool size reached).
  int coinImagesMade() const { return coinImagesMade_; }

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnLateStep() override;

 private:
  engine::Routine ShowCompleteInterstitalAds(engine::Ref<engine::SceneObject> panel);
  engine::Routine ShowInterstitialCampaign(std::string scene);
  void StartLeaving(const std::string& scene, const std::string& eventSuffix);
  // Loads the scene, or (when it cannot be loaded) takes the loading overlay down again and
  // gives the game back its time scale from before leaving. True when the load is under way.
  bool LoadOrStay(const std::string& scene);

  engine::Vec2 ScreenInUnits() const;
  // The application went to the background (focus lost, minimised) during play: the pause
  // panel opens, as a phone game pauses when the player leaves it.
  void PauseInBackground();

  std::uint64_t focusToken_ = 0;

  float timeScaleBeforeLeaving_ = 1;
  SideLayout driveLayout_;          // the side's places, before fitting to the screen
  float fittedWidth_ = 0;           // the screen width (canvas units) last fitted to
  std::optional<float> writerTop_;  // the dialogue box's own height on a wide screen

  int coinImagesMade_ = 0;
};
