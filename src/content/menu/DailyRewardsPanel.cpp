// The daily rewards panel: the week's ladder of prizes with its claim button, a timed bonus
// with its countdown, and the notice of what a claim paid. The rewards service's panels fill
// it; the claim components pay the prizes.
#include <string>

#include "content/menu/MenuViews.h"
#include "content/ui/ScreenShapeLayout.h"
#include "content/ui/UiKit.h"
#include "content/ui/UiStyle.h"
#include "core/SoundController.h"
#include "menus/DailyReward.h"
#include "menus/IntegrationDailyRewards.h"
#include "menus/IntegrationTimedRewards.h"
#include "menus/MenuActions.h"
#include "menus/UIViewController.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Ui.h"
#include "platform/rewards/Rewards.h"

namespace menu_views {
namespace {

namespace s = ui::style;

// Builds the daily rewards panel, hidden, and returns its root. The prize tables go to the two
// rewards singletons first; then the components are added to the panel's root and given the
// labels, buttons and colours they work with. Elements are created at their wide-screen place and
// given a second place for tall screens. The daily and timed parts share one balance label and one
// notice. The length of this array also sets the number of day tiles, entry 0 being day 1.
constexpr int kDailyPrizes[] = {100, 150, 200, 250, 300, 400, 600};
constexpr int kTimedPrizes[] = {50, 75, 100};
// 7200 seconds. The "BONUS EVERY 2 HOURS" caption is a separate literal, so change both together.
constexpr std::int64_t kTimedCountdown = 2 * 60 * 60;
// On a tall screen the week goes on two rows and the timed bonus's parts stand one above the
// other.
constexpr engine::Vec2 kTallPanel{1000, 1500};
// The remaining days go on the second row: seven prizes give rows of four and three.
constexpr int kTallFirstRow = 4;

// Looks the coin picture up at once, so the pictures have to be registered before the panel is
// built; BuildMainMenu calls ui::RegisterUiPictures first.
void SetUpPrizes() {
  const auto coin = engine::Pictures::Get(ui::pictures::kCoin);
  std::vector<rewards::Reward> daily, timed;
  for (int amount : kDailyPrizes) daily.push_back({"Coins", amount, coin});
  for (int amount : kTimedPrizes) timed.push_back({"Coins", amount, coin});
  rewards::DailyRewards::GetInstance().SetPrizes(std::move(daily));
  rewards::TimedRewards::GetInstance().SetPrizes(std::move(timed), kTimedCountdown);
}

// The notice over the panel, closed by its OK button. It dims the whole screen, panel and
// title included, and nothing under it takes a click until it is closed.
engine::SceneObject* Notice(const ui::Panel& panel, engine::Ref<engine::Text>& text,
                            engine::Ref<engine::Image>& image) {
  engine::SceneObject* root = ui::Stretched(panel.root, "notice");
  root->AddComponent<engine::Image>()->color = {s::kDim.r, s::kDim.g, s::kDim.b, 0.5f};
  // The box hangs under the root, not the body, so it borrows the body's position to be centred on
  // it. The value is read once, at build time.
  const engine::Vec2 centre = panel.body->GetComponent<engine::RectTransform>()->anchoredPosition;
  engine::Image* box =
      ui::Box(root, "noticeBox", centre, {900, 520}, s::kPanelInset, s::kPanelRadius);
  box->outlineWidth = s::kEdgeWidth;
  box->outlineColor = s::kSelected;
  engine::SceneObject* face = box->gameObject();
  image = ui::Picture(face, "noticeImage", ui::pictures::kCoin, {0, 110}, {180, 180}, s::kText);
  text = ui::Label(face, "noticeText", "", {0, -40}, {820, 100}, s::kHeadingFont, s::kCoin);
  // The handler refers to the object that holds its own button, so it keeps a Ref and checks it
  // before hiding the notice.
  engine::Ref<engine::SceneObject> self = root;
  ui::TextButton(face, "CloseNotice", "OK", {0, -170}, s::kButton, ui::ButtonKind::Primary, [self] {
    menu_actions::PlayButton();
    if (self) self->SetActive(false);
  })->cancels = true;
  root->SetActive(false);
  return root;
}

std::function<void()> ButtonSound() {
  return [] { menu_actions::PlayButton(); };
}

}  // namespace

engine::SceneObject* BuildDailyRewardsPanel(engine::SceneObject* canvas) {
  SetUpPrizes();
  ui::Panel panel = ui::MakePanel(canvas, "dailyRewardPanel", "DAILY REWARDS", {1500, 860});
  ui::ReshapeWhenTall(panel, kTallPanel);
  // Captures the local panel by reference, so it may only be used while this function runs and
  // must not be stored in a handler.
  const auto tallAt = [&panel](engine::SceneObject* element, engine::Vec2 position,
                               engine::Vec2 size = {0, 0}) {
    panel.layout->Tall(element, {.position = position, .size = size});
  };
  engine::SceneObject* body = panel.body;
  engine::Button* close = ui::IconButton(
      body, "CloseDailyRewards", "\u2715", {675, 355}, {100, 100}, ui::ButtonKind::Danger, [] {
        menu_actions::PlayBack();
        // Closing goes through the view switcher; when there is no instance, the click only plays
        // the back sound.
        if (UIViewController::Instance) UIViewController::Instance->CloseViews(Views::dailyRewards);
      });
  close->cancels = true;
  tallAt(close->gameObject(), {440, 690});
  auto* payer = panel.root->AddComponent<DailyReward>();
  payer->coinsText = ui::CoinBalance(body, "balance", {-560, 325}, ui::anchor::kCenter);
  // The text is a child of the balance element, so the parent is moved to take the whole element
  // along.
  tallAt(payer->coinsText->gameObject()->parent(), {0, 590});
  panel.root->AddComponent<IntegrationDailyRewards>();
  // Uses the same balance label as the daily payer, so both kinds of prize show on one counter.
  panel.root->AddComponent<IntegrationTimedRewards>()->coinsText = payer->coinsText;

  auto* daily = panel.root->AddComponent<rewards::DailyRewardsPanel>();
  daily->onButtonSound.Add(ButtonSound());
  daily->claimedColor = s::kPrimary;
  daily->dueColor = s::kAccent;
  daily->laterColor = s::kLocked;
  const int days = static_cast<int>(std::size(kDailyPrizes));
  for (int day = 0; day < days; ++day) {
    // The 3 is the middle index of seven days: the tiles run from x = -585 to 585, and 195 steps
    // under 175 wide tiles leave gaps of 20.
    engine::Image* face = ui::Box(body, "day" + std::to_string(day + 1), {(day - 3) * 195.0f, 150},
                                  {175, 220}, s::kLocked, s::kButtonRadius);
    face->outlineWidth = s::kEdgeWidth;
    face->outlineColor = s::kButtonEdge;
    engine::SceneObject* tile = face->gameObject();
    const bool firstRow = day < kTallFirstRow;
    // Centres each row around 0. Days 0 to 3 get columns -1.5 to 1.5, so x runs from -322.5 to
    // 322.5; days 4 to 6 get -1, 0 and 1, so x is -215, 0 and 215.
    const float column = firstRow ? day - (kTallFirstRow - 1) / 2.0f
                                  : day - kTallFirstRow - (days - kTallFirstRow - 1) / 2.0f;
    tallAt(tile, {column * 215, firstRow ? 380.0f : 130.0f});
    // dayFaces, dayTexts and amountTexts each gain one entry per pass, so the same index means the
    // same day in all three.
    daily->dayFaces.emplace_back(face);
    daily->dayTexts.emplace_back(ui::Label(tile, "dayText", rewards::DayCaption(day), {0, 75},
                                           {160, 50}, s::kSmallFont, s::kText));
    ui::Picture(tile, "coinIcon", ui::pictures::kCoin, {0, 5}, {80, 80}, s::kText);
    daily->amountTexts.emplace_back(
        ui::Label(tile, "amountText", "", {0, -70}, {160, 50}, s::kBodyFont, s::kText));
  }
  daily->statusText =
      ui::Label(body, "statusText", "", {0, -25}, {1000, 60}, s::kBodyFont, s::kText);
  tallAt(daily->statusText->gameObject(), {0, -50}, {900, 60});
  daily->claimButton =
      ui::TextButton(body, "ClaimDaily", "CLAIM", {0, -120}, {400, 110}, ui::ButtonKind::Primary,
                     ui::Bind(daily, &rewards::DailyRewardsPanel::Claim));
  tallAt(daily->claimButton->gameObject(), {0, -160});

  auto* timed = panel.root->AddComponent<rewards::TimedRewardsPanel>();
  timed->onButtonSound.Add(ButtonSound());
  engine::Image* band =
      ui::Box(body, "timedBand", {0, -285}, {1360, 140}, s::kPanelInset, s::kButtonRadius);
  // The band is only a backdrop, so it is kept from catching clicks.
  band->raycastTarget = false;
  // Reaches from y = -645 to -315, which encloses the caption at -360, the status at -460 and the
  // claim button at -570.
  tallAt(band->gameObject(), {0, -480}, {900, 330});
  tallAt(ui::Label(body, "timedCaption", "BONUS EVERY 2 HOURS", {-400, -285}, {520, 70},
                   s::kBodyFont, s::kTextMuted)
             ->gameObject(),
         {0, -360}, {800, 70});
  timed->statusText =
      ui::Label(body, "timedStatus", "", {110, -285}, {380, 70}, s::kBodyFont, s::kText);
  tallAt(timed->statusText->gameObject(), {0, -460}, {800, 70});
  timed->claimButton =
      ui::TextButton(body, "ClaimTimed", "CLAIM", {500, -285}, {300, 100}, ui::ButtonKind::Accent,
                     ui::Bind(timed, &rewards::TimedRewardsPanel::Claim));
  tallAt(timed->claimButton->gameObject(), {0, -570});

  // One notice for both kinds of prize, over everything else on the panel.
  engine::Ref<engine::Text> noticeText;
  engine::Ref<engine::Image> noticeImage;
  // Made after the body's contents so that it lies over them. The call also fills the two Refs, so
  // it has to come before they are handed out below.
  engine::SceneObject* notice = Notice(panel, noticeText, noticeImage);
  // Both components write to the same objects, so the notice shows whichever prize was put there
  // last.
  daily->notice = timed->notice = notice;
  daily->noticeText = timed->noticeText = noticeText;
  daily->noticeImage = timed->noticeImage = noticeImage;
  panel.root->SetActive(false);
  return panel.root;
}

}  // namespace menu_views
