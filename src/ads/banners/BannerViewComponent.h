#pragma once
// What the game's two banner views share: one banner view of the ad network, created on first
// use, loaded, shown, hidden and moved, a flag saying whether it is showing, and a background
// picture painted on the game screen behind the banner as its frame. The two views differ in
// the banner size and in what an opened full-screen content does.
#include <memory>
#include <string>

#include "ads/BannerPosition.h"
#include "platform/ads/BannerView.h"
#include "platform/engine/Component.h"
#include "platform/engine/ui/Picture.h"
#include "platform/engine/ui/Rect.h"

class BannerViewComponent : public engine::Component {
 public:
  std::string _adUnitId = "ca-app-pub-3940256099942544/6300978111";
  BannerPosition _BannerPostions = BannerPosition::Top;
  std::shared_ptr<ads::BannerView> _bannerView;
  std::shared_ptr<const engine::Picture> tex;  // drawn behind the banner
  bool isBannerBGShow = false;
  float height = 0.0f;  // banner size in the background's units (screen pixels at 240 dpi)
  float width = 0.0f;
  float heightPadding = 15.0f;
  float widthPadding = 30.0f;
  bool IsBannerShow = false;

  void LoadAd();
  void ShowAd();
  void HideAd();
  void DestroyAd();
  void LogResponseInfo();
  void ChangeBannerPosition(BannerPosition adPosition);
  bool IsBannerShowing() const { return IsBannerShow; }

  // The background's rectangle in screen pixels (origin top-left, y down) for a screen of
  // w x h pixels; false when nothing is drawn at the current position.
  bool BackgroundRect(int screenWidth, int screenHeight, engine::Rect& rect) const;

 protected:
  void OnGui() override;
  virtual ads::AdSize BannerSize() const = 0;
  // The full-screen content of the banner opened.
  virtual void OnFullScreenOpened() = 0;
  void RefreshSize();

 private:
  void CreateBannerView();
  void ListenToAdEvents();
};
