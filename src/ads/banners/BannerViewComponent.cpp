/*
 * Owns one network banner view and draws a texture over the rectangle computed for it. LoadAd
 * creates the view on demand, and the listeners are attached before loading so that the loaded
 * event can refresh the stored size. BackgroundRect combines that size with the padding and the
 * current anchor, and OnGui draws the result while the background flag is on. Showing and hiding
 * an existing view switch that flag together with the view.
 */
#include "ads/banners/BannerViewComponent.h"

#include "ads/fullscreen/FullScreenAdLines.h"
#include "platform/ads/AdNetwork.h"
#include "platform/engine/Log.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Render.h"

void BannerViewComponent::CreateBannerView() {
  engine::Log::Info("Creating banner view.");
  _bannerView = ads::AdNetwork::CreateBannerView(_adUnitId, BannerSize(), _BannerPostions);
  ListenToAdEvents();
  engine::Log::Info("Banner view created.");
}

void BannerViewComponent::LoadAd() {
  if (!_bannerView) CreateBannerView();
  engine::Log::Info("Loading banner ad.");
  _bannerView->LoadAd();
}

void BannerViewComponent::ShowAd() {
  if (!_bannerView) {
    // With no view yet, this call only creates one and starts its load; Show and both flags are
    // left to a later call.
    LoadAd();
    return;
  }
  IsBannerShow = true;
  engine::Log::Info("Showing banner view.");
  _bannerView->Show();
  isBannerBGShow = true;
}

void BannerViewComponent::HideAd() {
  if (!_bannerView) return;
  IsBannerShow = false;
  engine::Log::Info("Hiding banner view.");
  _bannerView->Hide();
  isBannerBGShow = false;
}

void BannerViewComponent::DestroyAd() {
  if (!_bannerView) return;
  engine::Log::Info("Destroying banner view.");
  _bannerView->Destroy();
  // Dropping the pointer makes the next LoadAd or ShowAd build a new view with fresh listeners.
  _bannerView.reset();
}

void BannerViewComponent::LogResponseInfo() {
  if (_bannerView && !_bannerView->ResponseInfo().empty())
    engine::Log::Info(_bannerView->ResponseInfo());
}

void BannerViewComponent::ChangeBannerPosition(BannerPosition adPosition) {
  RefreshSize();
  // Stored even when there is no view, because CreateBannerView passes it on as the starting
  // position.
  _BannerPostions = adPosition;
  if (_bannerView) _bannerView->SetPosition(adPosition);
}

// Pixels of the view in units of a 240-dpi screen.
void BannerViewComponent::RefreshSize() {
  if (!_bannerView) return;
  const float dpi = engine::Gui::dpi();
  // A screen that reports no density keeps the last size instead of dividing by zero.
  if (dpi <= 0.0f) return;
  // For example, a view 150 pixels high on a 480-dpi screen gives 150 / 480 * 240 = 75.
  height = _bannerView->GetHeightInPixels() / dpi * 240.0f;
  width = _bannerView->GetWidthInPixels() / dpi * 240.0f;
}

void BannerViewComponent::ListenToAdEvents() {
  engine::Ref<BannerViewComponent> self(this);
  _bannerView->OnBannerAdLoaded = [self] {
    // The view may report after this component is gone, so handlers that use the component test
    // the reference first.
    if (!self) return;
    engine::Log::Info("Banner view loaded an ad with response : " +
                      self->_bannerView->ResponseInfo());
    self->RefreshSize();
  };
  _bannerView->OnBannerAdLoadFailed = [](const ads::AdError& error) {
    engine::Log::Write(AdLoadFailureLevel(error),
                       "Banner view failed to load an ad with error : " + error.ToString());
  };
  _bannerView->OnAdPaid = [](const ads::AdValue& value) {
    engine::Log::Info(FormatPaidLine("Banner view paid {0} {1}.", value));
  };
  _bannerView->OnAdImpressionRecorded = [] {
    engine::Log::Info("Banner view recorded an impression.");
  };
  _bannerView->OnAdClicked = [] { engine::Log::Info("Banner view was clicked."); };
  _bannerView->OnAdFullScreenContentOpened = [self] {
    if (self) self->OnFullScreenOpened();
  };
  _bannerView->OnAdFullScreenContentClosed = [] {
    engine::Log::Info("Banner view full screen content closed.");
  };
}

bool BannerViewComponent::BackgroundRect(int screenWidth, int screenHeight,
                                         engine::Rect& rect) const {
  const float W = static_cast<float>(screenWidth), H = static_cast<float>(screenHeight);
  const float half = static_cast<float>(screenWidth / 2);
  const float w = width, h = height, pw = widthPadding, ph = heightPadding;
  float x = 0, y = 0;
  switch (_BannerPostions) {
    case BannerPosition::Top:
      // Half the padding goes on each side: with a screen 1080 wide, width 320 and padding 20, x
      // is 540 - 160 - 10 = 370, and the 340-wide rectangle ends at 710, leaving 370 on the right.
      x = half - w * 0.5f - pw * 0.5f, y = 0;
      break;
    case BannerPosition::Bottom:
      // The full vertical padding is subtracted so the padded rectangle ends exactly at the
      // screen's lower edge.
      x = half - w * 0.5f - pw * 0.5f, y = H - h - ph;
      break;
    case BannerPosition::TopLeft:
      x = 0, y = 0;
      break;
    case BannerPosition::TopRight:
      x = W - w - pw, y = 0;
      break;
    case BannerPosition::BottomLeft:
      x = 0, y = H - h - ph;
      break;
    case BannerPosition::BottomRight:
      x = W - w - pw, y = H - h - ph;
      break;
    // Center, like any unlisted code, gets no background; rect is left untouched and OnGui skips
    // drawing.
    default:
      return false;
  }
  rect = engine::Rect{x, y, w + pw, h + ph};
  return true;
}

void BannerViewComponent::OnGui() {
  if (!isBannerBGShow || !tex) return;
  engine::Rect rect;
  if (BackgroundRect(engine::Gui::screenWidth(), engine::Gui::screenHeight(), rect))
    engine::Gui::DrawTexture(rect, tex);
}
