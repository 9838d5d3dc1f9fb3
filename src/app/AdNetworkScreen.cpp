/*
 * Draws the simulated ad network's state as interface objects and sends the player's clicks back
 * to it. Build makes the creative, two banner slots and the consent form once, all hidden. From
 * then on OnLateStep polls the network and the consent service each frame and switches those
 * objects to match, so the screen keeps no ad state of its own. The buttons only call the
 * services; what they change on screen shows at the next poll.
 */
#include "app/AdNetworkScreen.h"

#include "content/ui/UiKit.h"
#include "content/ui/UiStyle.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "platform/engine/Ui.h"
#include "services/ads/SimulatedAdNetwork.h"
#include "services/ads/SimulatedConsent.h"

namespace app {
namespace {

constexpr int kScreenSortOrder = 100;  // over the game's interface and its overlays

const char* FormatTitle(ads::AdFormat format) {
  switch (format) {
    case ads::AdFormat::AppOpen:
      return "Test ad: app open";
    case ads::AdFormat::Interstitial:
      return "Test ad: interstitial";
    case ads::AdFormat::Rewarded:
      return "Test ad: rewarded video";
    case ads::AdFormat::RewardedInterstitial:
      return "Test ad: rewarded interstitial";
  }
  return "Test ad";
}

// The canvas anchor of a banner position.
engine::Vec2 AnchorOf(ads::AdPosition position) {
  switch (position) {
    case ads::AdPosition::Top:
      return ui::anchor::kTop;
    case ads::AdPosition::Bottom:
      return ui::anchor::kBottom;
    case ads::AdPosition::TopLeft:
      return ui::anchor::kTopLeft;
    case ads::AdPosition::TopRight:
      return ui::anchor::kTopRight;
    case ads::AdPosition::BottomLeft:
      return ui::anchor::kBottomLeft;
    case ads::AdPosition::BottomRight:
      return ui::anchor::kBottomRight;
    case ads::AdPosition::Center:
      return ui::anchor::kCenter;
  }
  // Reached only by a value outside the cases above.
  return ui::anchor::kCenter;
}

}  // namespace

// The order matters: both services are assigned before Build, which takes raw pointers to them for
// its button handlers. The object is then kept across scenes, so one call lasts through scene
// changes.
AdNetworkScreen* AdNetworkScreen::Create(std::shared_ptr<ads::SimulatedAdNetwork> network,
                                         std::shared_ptr<ads::SimulatedConsent> consent) {
  engine::SceneObject* object = engine::CreateObject("AdNetworkScreen");
  object->AddComponent<engine::Canvas>()->sortOrder = kScreenSortOrder;
  auto* screen = object->AddComponent<AdNetworkScreen>();
  screen->network_ = std::move(network);
  screen->consent_ = std::move(consent);
  screen->Build();
  engine::KeepAcrossScenes(object);
  return screen;
}

void AdNetworkScreen::Build() {
  namespace s = ui::style;
  engine::SceneObject* root = gameObject();

  // The full-screen creative.
  engine::SceneObject* creative = ui::Stretched(root, "TestCreative");
  creative->AddComponent<engine::Image>()->color = {0.04f, 0.04f, 0.06f, 1};
  engine::Image* card = ui::Box(creative, "card", {0, 0}, {1300, 640}, s::kSecondary, 48);
  // The card takes no pointer hits itself.
  card->raycastTarget = false;
  creativeTitle_ =
      ui::Label(card->gameObject(), "title", "Test ad", {0, 120}, {1200, 120}, s::kTitleFont);
  ui::Label(card->gameObject(), "body", "An ad from the simulated ad network", {0, -20}, {1200, 80},
            s::kBodyFont);
  ui::Label(card->gameObject(), "badge", "TEST AD", {0, -160}, {600, 80}, s::kHeadingFont,
            s::kCoin);
  // The close handler captures a plain pointer. It stays valid because this component shares
  // ownership of the network and the button sits beneath the component's own object.
  ads::SimulatedAdNetwork* network = network_.get();
  closeControl_ =
      ui::TextButton(
          creative, "CloseAd", "CLOSE AD", {-60, -60}, s::kButton, ui::ButtonKind::Danger,
          [network] { network->CloseShowing(/*earnReward=*/true); }, ui::anchor::kTopRight)
          ->gameObject();
  // Hidden only after its children are built; ShowCreative turns it on when an ad is showing.
  creative->SetActive(false);
  creative_ = creative;

  // Two banner slots (the banner and the native banner).
  for (int i = 0; i < 2; ++i) {
    // The position and size given here are placeholders, since ShowBanners sets both whenever it
    // uses the slot.
    engine::SceneObject* slot =
        ui::Element(root, "TestBanner" + std::to_string(i), {0, 0}, {640, 100});
    engine::Image* face = slot->AddComponent<engine::Image>();
    face->color = {0.95f, 0.95f, 0.9f, 1};
    face->raycastTarget = false;
    auto* label = ui::Stretched(slot, "label")->AddComponent<engine::Text>();
    label->text = "Test banner";
    label->fontSize = s::kSmallFont;
    label->color = s::kTextDark;
    slot->SetActive(false);
    banners_[i] = slot;
  }

  // The consent form.
  ui::Panel form = ui::MakePanel(root, "ConsentForm", "Your privacy", {1100, 620});
  ui::Label(form.body, "message",
            "We and our partners use data to show you ads. Do you agree to personalised ads?",
            {0, 60}, {960, 200}, s::kBodyFont);
  // A plain pointer for the two handlers, kept valid by consent_ in the same way as the network's
  // above.
  ads::SimulatedConsent* consent = consent_.get();
  ui::TextButton(form.body, "Consent", "CONSENT", {-230, -180}, s::kWideButton,
                 ui::ButtonKind::Primary, [consent] { consent->AnswerForm(true); });
  ui::TextButton(form.body, "DoNotConsent", "DO NOT CONSENT", {230, -180}, s::kWideButton,
                 ui::ButtonKind::Neutral, [consent] { consent->AnswerForm(false); });
  form.root->SetActive(false);
  consentForm_ = form.root;
}

void AdNetworkScreen::ShowCreative() {
  const auto showing = network_->showing();
  // SetActive is called only on a change, here and in the other show steps, so an unchanged state
  // does not switch objects every frame.
  if (creative_->activeSelf() != showing.has_value()) creative_->SetActive(showing.has_value());
  if (!showing) return;
  creativeTitle_->text = FormatTitle(showing->format);
  // Worked out afresh each frame, so the control is hidden again when a new ad starts with its
  // close time still ahead.
  const bool closable = engine::Time::realtimeSinceStartup() >= showing->closeAvailableAt;
  if (closeControl_->activeSelf() != closable) closeControl_->SetActive(closable);
}

// Banners are drawn at their size in screen pixels, converted to canvas units.
void AdNetworkScreen::ShowBanners() {
  const auto states = network_->banners();
  const float scale =
      gameObject()->GetComponent<engine::Canvas>()->ScaleFactor(engine::Input::screenSize());
  // Falls back to 1 when the scale is zero or negative, which avoids dividing by zero.
  const float canvasPerPixel = scale > 0 ? 1.0f / scale : 1.0f;
  int used = 0;
  for (const auto& banner : states) {
    // Slots go to the first two banners that are both loaded and visible; others are not drawn. A
    // slot belongs to no particular banner, so its anchor, size and position are set anew each
    // frame.
    if (!banner.visible || !banner.loaded || used >= 2) continue;
    engine::SceneObject* slot = banners_[used++].get();
    auto* rect = slot->GetComponent<engine::RectTransform>();
    // The anchor also decides the offset below. For a banner 240 units wide, an anchor x of 0
    // gives +120, 0.5 gives 0 and 1 gives -120.
    const engine::Vec2 anchor = AnchorOf(banner.position);
    // Density turns the banner's size into screen pixels, and the second factor turns those into
    // canvas units. A width of 320 at density 1.5 is 480 pixels, or 240 units on a canvas scaled
    // by 2.
    const engine::Vec2 size{banner.size.width * network_->density() * canvasPerPixel,
                            banner.size.height * network_->density() * canvasPerPixel};
    rect->SetAnchor(anchor);
    rect->sizeDelta = size;
    // Inside the screen at its anchor: the element's centre moves in from the edges it touches.
    rect->anchoredPosition = {(0.5f - anchor.x) * size.x, (0.5f - anchor.y) * size.y};
    if (!slot->activeSelf()) slot->SetActive(true);
  }
  // Hides the slots left over, such as the second one when a single banner is up.
  for (int i = used; i < 2; ++i)
    if (banners_[i]->activeSelf()) banners_[i]->SetActive(false);
}

void AdNetworkScreen::OnLateStep() {
  ShowCreative();
  ShowBanners();
  const bool form = consent_->formShowing();
  if (consentForm_->activeSelf() != form) consentForm_->SetActive(form);
}

}  // namespace app
