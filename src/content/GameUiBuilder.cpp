#include "content/GameUiBuilder.h"

#include <cmath>
#include <functional>
#include <string_view>

#include "ads/AdsController.h"
#include "content/GameSkies.h"
#include "content/ParkingAidsBuilder.h"
#include "content/PictureArt.h"
#include "content/ads/AdPlacements.h"
#include "content/hud/HideWhileShown.h"
#include "content/hud/IconAfterLabel.h"
#include "content/ui/UiKit.h"
#include "content/ui/UiStyle.h"
#include "core/ControlSchemeSetting.h"
#include "gameplay/CoinAnimation.h"
#include "gameplay/DialogTextWriter.h"
#include "gameplay/GameController.h"
#include "gameplay/GameUIController.h"
#include "menus/LevelComplete.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/Ui.h"
#include "platform/engine/ui/TextMetrics.h"
#include "platform/tween/Tween.h"
#include "platform/vehicle/SteeringWheel.h"
#include "platform/vehicle/VehicleControls.h"

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;

constexpr Vec2 kCenter{0.5f, 0.5f};
constexpr Vec2 kTopLeft{0, 1};
constexpr Vec2 kTopRight{1, 1};
constexpr Vec2 kTop{0.5f, 1};
constexpr Vec2 kBottomRight{1, 0};
constexpr Vec2 kBottomLeft{0, 0};

// The interface's one style, shared with the menus.
constexpr Color kCoinYellow = ui::style::kCoin;
constexpr Color kStarYellow = ui::style::kSelected;
constexpr Color kPanelDim = ui::style::kDim;
constexpr Color kPlateDark{0.05f, 0.06f, 0.1f, 0.75f};
constexpr Color kButtonBlue = ui::style::kSecondary;
constexpr Color kButtonGreen = ui::style::kPrimary;
constexpr Color kPedalGrey{0.25f, 0.25f, 0.28f, 0.8f};

// Where the coin counter's icon sits (top-right corner); the gameplay coins fly there.
constexpr Vec2 kCounterIcon{-300, -70};
// Level-complete panel: the coins fly from the level's coin row to the balance row.
constexpr Vec2 kCoinRow{150, 120};
constexpr Vec2 kTotalRow{150, -130};
// Its rows: caption and figure boxes either side of the centre line, a gap from it.
constexpr float kRowGap = 24;
constexpr float kCaptionWidth = 440;
constexpr float kFigureWidth = 300;
constexpr int kPanelCoinPool = 10;

// The interface pictures (drawn in code, in full colour: images showing them are tinted white).
constexpr std::string_view kCoinPicture = content::picture_names::kCoin;
constexpr std::string_view kStarPicture = content::picture_names::kStar;
constexpr Color kUntinted = engine::colors::kWhite;

engine::RectTransform* AddRect(SceneObject* object, Vec2 position, Vec2 size, Vec2 anchor) {
  auto* rect = object->AddComponent<engine::RectTransform>();
  rect->anchoredPosition = position;
  rect->sizeDelta = size;
  rect->SetAnchor(anchor);
  return rect;
}

SceneObject* MakeRect(SceneObject* parent, std::string name, Vec2 position, Vec2 size,
                      Vec2 anchor = kCenter) {
  SceneObject* object = engine::CreateObject(std::move(name), parent);
  AddRect(object, position, size, anchor);
  return object;
}

// Stretched over the whole parent.
SceneObject* MakeFullScreen(SceneObject* parent, std::string name, const Color& color) {
  SceneObject* object = engine::CreateObject(std::move(name), parent);
  auto* rect = object->AddComponent<engine::RectTransform>();
  rect->anchorMin = {0, 0};
  rect->anchorMax = {1, 1};
  rect->sizeDelta = {0, 0};
  object->AddComponent<engine::Image>()->color = color;
  return object;
}

engine::Text* MakeText(SceneObject* parent, std::string name, std::string text, Vec2 position,
                       Vec2 size, float fontSize, Vec2 anchor = kCenter,
                       const Color& color = engine::colors::kWhite,
                       engine::TextAlignment alignment = engine::TextAlignment::MiddleCenter) {
  SceneObject* object = MakeRect(parent, std::move(name), position, size, anchor);
  auto* label = object->AddComponent<engine::Text>();
  label->text = std::move(text);
  label->fontSize = fontSize;
  label->color = color;
  label->alignment = alignment;
  return label;
}

// A one-line label whose font shrinks (from `fontSize`) until its measured text fits the box.
engine::Text* MakeFittedText(SceneObject* parent, std::string name, std::string text, Vec2 position,
                             Vec2 size, float fontSize, engine::TextAlignment alignment) {
  const float width = engine::MeasureTextWidth(text, fontSize);
  if (width > size.x) fontSize *= size.x / width;
  return MakeText(parent, std::move(name), std::move(text), position, size, fontSize, kCenter,
                  engine::colors::kWhite, alignment);
}

engine::Image* MakeImage(SceneObject* parent, std::string name, Vec2 position, Vec2 size,
                         const Color& color, std::string_view picture = {}, Vec2 anchor = kCenter) {
  SceneObject* object = MakeRect(parent, std::move(name), position, size, anchor);
  auto* image = object->AddComponent<engine::Image>();
  image->color = color;
  if (!picture.empty()) image->SetPicture(picture);
  return image;
}

// The shared text button of the interface kit, on a face of `color`.
engine::Button* MakeButton(SceneObject* parent, std::string name, std::string label, Vec2 position,
                           Vec2 size, const Color& color, std::function<void()> onClick = {},
                           Vec2 anchor = kCenter) {
  return ui::TextButton(parent, std::move(name), std::move(label), position, size, color,
                        std::move(onClick), anchor);
}

// A button's click bound to an operation of the interface controller.
std::function<void()> Bind(engine::Ref<GameUIController> ui, void (GameUIController::*op)()) {
  return [ui, op] {
    if (ui) (ui.get()->*op)();
  };
}

tween::Tween* AddMove(SceneObject* object, Vec2 from, Vec2 to, float duration) {
  auto* move = object->AddComponent<tween::Tween>();
  move->property = tween::TweenProperty::AnchoredPosition;
  move->from = {from, 0};
  move->to = {to, 0};
  move->duration = duration;
  move->ease = tween::Ease::InOutQuad;
  return move;
}

// The gameplay coin: flies from below the middle of the screen to the counter's icon.
SceneObject* BuildFlyingCoin(SceneObject* parent) {
  SceneObject* coin = engine::CreateObject("coinImgForAnim", parent);
  AddRect(coin, {-960, -640}, {80, 80}, kTopRight);
  auto* image = coin->AddComponent<engine::Image>();
  image->color = kUntinted;
  image->SetPicture(std::string(kCoinPicture));
  image->raycastTarget = false;
  engine::Ref<CoinAnimation> animation = coin->AddComponent<CoinAnimation>();
  AddMove(coin, {-960, -640}, kCounterIcon, 0.6f)->onComplete.Add([animation] {
    if (animation) animation->OnCompleteEvent();
  });
  return coin;
}

void BuildDrivingControls(SceneObject* canvas, GameUIController& ui) {
  namespace pic = content::picture_names;
  // The scene layout is the right-hand one: pedals bottom right, steering bottom left. The
  // pedals are pedal pictures (green accelerator, red brake); the steering buttons carry arrows.
  const auto pedal = [&](const char* name, std::string_view picture, Vec2 position, Vec2 size) {
    engine::Image* face = MakeImage(canvas, name, position, size, kUntinted, picture, kBottomRight);
    return face->gameObject()->AddComponent<engine::Button>();
  };
  engine::Button* race = pedal("raceBtn", pic::kPedalGas, {-183, 175}, {160, 250});
  engine::Button* brake = pedal("brakeBtn", pic::kPedalBrake, {-443.1211f, 175}, {210, 210});
  const auto arrow = [&](const char* name, std::string_view picture, Vec2 position) {
    engine::Button* button =
        MakeButton(canvas, name, "", position, {220, 220}, kPedalGrey, {}, kBottomLeft);
    MakeImage(button->gameObject(), "arrow", {0, 0}, {150, 150}, kUntinted, picture)
        ->raycastTarget = false;
    return button;
  };
  engine::Button* left = arrow("leftBtn", pic::kArrowLeft, {183, 175});
  engine::Button* right = arrow("rightBtn", pic::kArrowRight, {443.1211f, 175});
  engine::Image* wheelFace = MakeImage(canvas, "steering", {313, 255}, {400, 400}, kUntinted,
                                       pic::kSteeringWheel, kBottomLeft);
  auto* wheel = wheelFace->gameObject()->AddComponent<vehicle::SteeringWheel>();
  ui.raceBtn = race->gameObject()->GetComponent<engine::RectTransform>();
  ui.brakeBtn = brake->gameObject()->GetComponent<engine::RectTransform>();
  ui.leftBtn = left->gameObject()->GetComponent<engine::RectTransform>();
  ui.rightBtn = right->gameObject()->GetComponent<engine::RectTransform>();
  ui.steering = wheelFace->gameObject()->GetComponent<engine::RectTransform>();

  // The vehicle the player controls reads these every step. The stored "Controls" scheme
  // decides how it steers and so what shows: the arrows, the wheel, or neither (tilt).
  vehicle::VehicleControls::BindButtons(race, brake, left, right);
  vehicle::VehicleControls::BindSteeringWheel(wheel);
  ControlSchemeSetting::ApplyStored();
  const auto scheme = static_cast<vehicle::ControlScheme>(vehicle::VehicleControls::scheme());
  left->gameObject()->SetActive(scheme == vehicle::ControlScheme::Buttons);
  right->gameObject()->SetActive(scheme == vehicle::ControlScheme::Buttons);
  wheelFace->gameObject()->SetActive(scheme == vehicle::ControlScheme::SteeringWheel);
}

DialogTextWriter* BuildDialogBox(SceneObject* canvas) {
  engine::Image* box = MakeImage(canvas, "writer", {0, -170}, {900, 210}, kPanelDim, {}, kTop);
  SceneObject* boxObject = box->gameObject();
  auto* writer = boxObject->AddComponent<DialogTextWriter>();
  writer->dialogText = MakeText(boxObject, "dialogText", "", {0, 20}, {840, 150}, 34, kCenter,
                                engine::colors::kWhite, engine::TextAlignment::MiddleLeft);
  engine::Ref<SceneObject> boxRef = boxObject;
  engine::Button* go = MakeButton(boxObject, "goBtn", "GO", {0, -105}, {200, 80}, kButtonGreen);
  engine::Ref<SceneObject> goRef = go->gameObject();
  go->onClick.Add([boxRef, goRef] {
    if (goRef) goRef->SetActive(false);
    if (boxRef) boxRef->SetActive(false);
  });
  go->gameObject()->SetActive(false);
  writer->goBtn = goRef;
  return writer;
}

SceneObject* BuildPausePanel(SceneObject* canvas, engine::Ref<GameUIController> ui) {
  SceneObject* panel = MakeFullScreen(canvas, "pauseDialog", kPanelDim);
  MakeText(panel, "title", "PAUSED", {0, 250}, {800, 140}, 90);
  MakeButton(panel, "ResumeBtn", "RESUME", {0, 60}, {420, 120}, kButtonGreen,
             Bind(ui, &GameUIController::ResumeBtn));
  MakeButton(panel, "RestartBtn", "RESTART", {0, -100}, {420, 120}, kButtonBlue,
             Bind(ui, &GameUIController::RestartBtn));
  MakeButton(panel, "HomeBtn", "HOME", {0, -260}, {420, 120}, kButtonBlue,
             Bind(ui, &GameUIController::HomeBtn));
  panel->SetActive(false);
  return panel;
}

SceneObject* BuildLevelCompletePanel(SceneObject* canvas, engine::Ref<GameUIController> ui,
                                     SceneObject*& panelCoinStore) {
  SceneObject* panel = MakeFullScreen(canvas, "levelCompleteDialog", kPanelDim);
  // Created with the panel inactive, so its sequence starts only when the panel is shown.
  panel->SetActive(false);
  auto* complete = panel->AddComponent<LevelComplete>();
  MakeText(panel, "title", "LEVEL COMPLETE", {0, 400}, {1000, 110}, 76, kCenter, kStarYellow);
  for (int i = 0; i < 3; ++i) {
    const Vec2 position{(i - 1) * 200.0f, i == 1 ? 300.0f : 270.0f};
    engine::Image* star = MakeImage(panel, "levelStar" + std::to_string(i), position, {150, 150},
                                    kUntinted, kStarPicture);
    star->gameObject()->SetActive(false);
    complete->levelStar.push_back(star->gameObject());
  }
  // Each row: the caption ends a gap before the centre line and the figure starts a gap after
  // it; a coin icon follows the drawn end of its figure.
  const auto row = [&](const char* caption, const char* name, float y) {
    MakeFittedText(panel, std::string(name) + "Caption", caption, {-kRowGap - kCaptionWidth / 2, y},
                   {kCaptionWidth, 70}, 44, engine::TextAlignment::MiddleRight);
    return MakeText(panel, name, "0", {kRowGap + kFigureWidth / 2, y}, {kFigureWidth, 70}, 48,
                    kCenter, kCoinYellow, engine::TextAlignment::MiddleLeft);
  };
  complete->coinCollectText = row("Coins collected", "coinCollectText", kCoinRow.y);
  complete->levelBonusText = row("Level bonus", "levelBonusText", 40);
  complete->earningText = row("Still to count", "earningText", -40);
  complete->totalCoinsText = row("Your coins", "totalCoinsText", kTotalRow.y);
  const auto iconAfter = [&](const char* name, const engine::Ref<engine::Text>& figure) {
    SceneObject* icon =
        MakeImage(panel, name, {0, 0}, {60, 60}, kUntinted, kCoinPicture)->gameObject();
    icon->AddComponent<IconAfterLabel>()->label = figure;
    return icon;
  };
  complete->coinimg = iconAfter("coinimg", complete->coinCollectText);
  complete->coin = iconAfter("coin", complete->totalCoinsText);
  complete->uiCanvas = canvas;

  SceneObject* store = engine::CreateObject("coinStore", panel);
  for (int i = 0; i < kPanelCoinPool; ++i) {
    engine::Image* image = MakeImage(store, "coin", kCoinRow, {56, 56}, kUntinted, kCoinPicture);
    image->raycastTarget = false;
    SceneObject* coin = image->gameObject();
    engine::Ref<CoinAnimation> animation = coin->AddComponent<CoinAnimation>();
    AddMove(coin, kCoinRow, kTotalRow, 0.35f)->onComplete.Add([animation] {
      if (animation) animation->OnLevelCompleteEvent();
    });
    coin->SetActive(false);
  }
  complete->coinStore = store;
  panelCoinStore = store;

  engine::Ref<LevelComplete> completeRef = complete;
  // The double reward's rewarded video: its reward action is the panel's WatchVideoBtn.
  engine::Button* watchVideo =
      MakeButton(panel, "WatchVideoBtn", "x2 REWARD", {0, -230}, {420, 110}, kButtonGreen, {});
  content::MakeRewardedVideoButton(watchVideo, [completeRef] {
    if (completeRef) completeRef->WatchVideoBtn();
  });
  complete->watchVideoBtn = watchVideo->gameObject();
  complete->homeBtn = MakeButton(panel, "HomeBtn", "HOME", {-360, -380}, {300, 110}, kButtonBlue,
                                 Bind(ui, &GameUIController::HomeBtn))
                          ->gameObject();
  complete->restartBtn = MakeButton(panel, "RestartBtn", "RESTART", {0, -380}, {300, 110},
                                    kButtonBlue, Bind(ui, &GameUIController::RestartBtn))
                             ->gameObject();
  complete->nextBtn = MakeButton(panel, "NextBtn", "NEXT", {360, -380}, {300, 110}, kButtonGreen,
                                 Bind(ui, &GameUIController::NextBtn))
                          ->gameObject();
  for (auto* button : {complete->watchVideoBtn.get(), complete->homeBtn.get(),
                       complete->restartBtn.get(), complete->nextBtn.get()})
    button->SetActive(false);

  engine::Image* noticeBg =
      MakeImage(panel, "truckRewardBg", {0, 0}, {900, 420}, {0.1f, 0.1f, 0.15f, 0.95f});
  SceneObject* notice = noticeBg->gameObject();
  complete->truckRewardBg = notice;
  complete->truckReward = MakeImage(notice, "truckReward", {0, 90}, {300, 160}, kButtonBlue);
  complete->rewardtext = MakeText(notice, "rewardtext", "", {0, -40}, {820, 90}, 40);
  engine::Ref<LevelComplete> claimTarget = complete;
  complete->claimBtn =
      MakeButton(notice, "RewardClaimBtn", "OK", {0, -150}, {240, 90}, kButtonGreen, [claimTarget] {
        if (claimTarget) claimTarget->RewardClaimBtn();
      })->gameObject();
  notice->SetActive(false);
  return panel;
}

}  // namespace

engine::SceneObject* BuildGameUi(const std::vector<std::string>& dialogues,
                                 engine::SceneObject* parent) {
  content::RegisterPictureArt();
  engine::Prefabs::Register(std::string(kFlyingCoinPrefab), BuildFlyingCoin);

  SceneObject* canvas = engine::CreateObject("GameUI", parent);
  canvas->AddComponent<engine::Canvas>();
  // The controller's object is wired first and switched on last, so that outside a scene build
  // its creation step finds every field in place.
  SceneObject* controllerObject = engine::CreateObject("GameUIController", canvas);
  controllerObject->SetActive(false);
  auto* ui = controllerObject->AddComponent<GameUIController>();
  engine::Ref<GameUIController> uiRef = ui;

  BuildDrivingControls(canvas, *ui);
  ui->writer = BuildDialogBox(canvas);

  // The counter sits on a dark plate, so that it reads on sky and on sunlit walls alike.
  MakeImage(canvas, "coinsPlate", {-195, -70}, {330, 110}, kPlateDark, {}, kTopRight)
      ->raycastTarget = false;
  engine::Text* counter = MakeText(canvas, "coinsText", "0", {-150, -70}, {200, 90}, 60, kTopRight,
                                   kCoinYellow, engine::TextAlignment::MiddleLeft);
  MakeImage(canvas, "coinIcon", kCounterIcon, {80, 80}, kUntinted, kCoinPicture, kTopRight);
  auto* pulse = counter->gameObject()->AddComponent<tween::Tween>();
  pulse->property = tween::TweenProperty::LocalScale;
  pulse->from = {1, 1, 1};
  pulse->to = {1.35f, 1.35f, 1};
  pulse->duration = 0.25f;
  pulse->pingPong = true;
  pulse->playOnEnable = false;
  pulse->ease = tween::Ease::OutQuad;
  ui->coinsText = counter;
  // The pause button: the pause picture (two bars on a dark disc).
  engine::Image* pauseFace = MakeImage(canvas, "PauseBtn", {90, -90}, {120, 120}, kUntinted,
                                       content::picture_names::kPause, kTopLeft);
  pauseFace->gameObject()->AddComponent<engine::Button>()->onClick.Add(
      Bind(uiRef, &GameUIController::PauseBtn));

  content::BuildParkingAids(canvas);

  SceneObject* coinStore = engine::CreateObject("coinStore", canvas);
  ui->uiCanvas = canvas;
  ui->coinStore = coinStore;
  ui->coinImgForAnim = std::string(kFlyingCoinPrefab);
  ui->dialogues = dialogues;

  ui->pauseDialog = BuildPausePanel(canvas, uiRef);
  content::PlacePanelAds(ui->pauseDialog.get(), BannerPosition::BottomLeft);
  content::BuildSkySwitcher(ui->pauseDialog.get());
  SceneObject* panelCoinStore = nullptr;
  ui->levelCompleteDialog = BuildLevelCompletePanel(canvas, uiRef, panelCoinStore);
  content::PlaceFullScreenChecker(ui->levelCompleteDialog.get());
  content::PlaceGameplayBanner(canvas);
  ui->coinStoreLevelComplete = panelCoinStore;

  SceneObject* loading = MakeFullScreen(canvas, "loading", {0, 0, 0, 0.9f});
  MakeText(loading, "label", "LOADING...", {0, 0}, {800, 120}, 70);
  loading->SetActive(false);
  ui->loading = loading;

  // What lies under the panels goes while they are up: nothing shows through the level-complete
  // panel, and no driving control is pressed through the pause panel (the dialogue box stays:
  // its typing goes on after resume).
  const auto objects = [&](std::initializer_list<const char*> names) {
    std::vector<engine::Ref<SceneObject>> found;
    for (const char* name : names)
      if (SceneObject* o = canvas->FindChild(name)) found.emplace_back(o);
    return found;
  };
  const auto controls = {"raceBtn",  "brakeBtn", "leftBtn",      "rightBtn",
                         "steering", "PauseBtn", "CameraViewBtn"};
  // The keyboard and gamepad focus goes between panel buttons only: while driving, the arrow
  // keys and the south button steer and brake (Escape and Start work the pause button).
  for (const char* name :
       {"raceBtn", "brakeBtn", "leftBtn", "rightBtn", "PauseBtn", "writer/goBtn", "CameraViewBtn"})
    if (SceneObject* o = canvas->FindChild(name))
      if (auto* button = o->GetComponent<engine::Button>()) button->navigable = false;
  ui->pauseDialog->AddComponent<HideWhileShown>()->hidden = objects(controls);
  std::vector<engine::Ref<SceneObject>> underComplete = objects(controls);
  for (auto& o : objects({"writer", "coinsPlate", "coinsText", "coinIcon"}))
    underComplete.push_back(o);
  ui->levelCompleteDialog->AddComponent<HideWhileShown>()->hidden = underComplete;

  SceneObject* legacy = engine::CreateObject("GameController", canvas);
  legacy->AddComponent<GameController>()->pauseDialog = ui->pauseDialog;

  controllerObject->SetSiblingIndex(canvas->childCount() - 1);
  controllerObject->SetActive(true);
  return canvas;
}
