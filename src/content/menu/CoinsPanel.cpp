// The coins panel: the balance and a rewarded video that pays 200 coins.
#include "content/ads/AdPlacements.h"
#include "content/menu/MenuViews.h"
#include "content/ui/UiKit.h"
#include "content/ui/UiStyle.h"
#include "menus/CoinShop.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Ui.h"

namespace menu_views {

// Builds the coin shop panel under the canvas, leaves it hidden and returns its CoinShop
// component. That component sits on the panel's root and is given the balance label. The close
// button is bound straight to it, while the video button goes through a callback that calls
// WatchVideoToEarn.
CoinShop* BuildCoinsPanel(engine::SceneObject* canvas) {
  namespace s = ui::style;
  ui::Panel panel = ui::MakePanel(canvas, "coinShopPanel", "COINS", {1000, 640});
  auto* shop = panel.root->AddComponent<CoinShop>();
  ui::IconButton(panel.body, "BackCoinShopBtn", "\u2715", {425, 255}, {100, 100},
                 ui::ButtonKind::Danger, ui::Bind(shop, &CoinShop::BackCoinShopBtn))
      ->cancels = true;
  shop->coinsText = ui::CoinBalance(panel.body, "balance", {0, 150}, ui::anchor::kCenter);
  ui::Picture(panel.body, "bigCoin", ui::pictures::kCoin, {-300, -40}, {160, 160}, s::kText);
  ui::Label(panel.body, "offer", "Watch a video and earn 200 coins", {90, -40}, {600, 140},
            s::kBodyFont, s::kText);
  // The callback outlives this function, so it captures a Ref and tests it when it runs; with an
  // empty Ref it does nothing.
  engine::Ref<CoinShop> target = shop;
  content::MakeRewardedVideoButton(ui::TextButton(panel.body, "WatchVideo", "\u25B6 WATCH  +200",
                                                  {0, -200}, {520, 120}, ui::ButtonKind::Primary),
                                   [target] {
                                     if (target) target->WatchVideoToEarn();
                                   });
  content::PlaceFullScreenChecker(panel.root);
  panel.root->SetActive(false);
  return shop;
}

}  // namespace menu_views
