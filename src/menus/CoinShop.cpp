/*
 * The balance label is rewritten from the coin service's total when the panel is enabled and again
 * after a video reward.
 */
#include "menus/CoinShop.h"

#include "core/CurrencyController.h"
#include "menus/MenuActions.h"
#include "menus/UIViewController.h"

void CoinShop::OnEnable() {
  ShowBalance();
}

void CoinShop::ShowBalance() {
  if (coinsText) coinsText->text = std::to_string(CurrencyController::Instance->TotalCoins());
}

void CoinShop::WatchVideoToEarn() {
  menu_actions::PlayButton();
  // Credited before the label is refreshed, because ShowBalance reads the total back.
  CurrencyController::Instance->AddCoins(kVideoReward);
  ShowBalance();
  CustomEvents("RewardVideotoEarn200Coin");
}

void CoinShop::BackCoinShopBtn() {
  menu_actions::PlayBack();
  UIViewController::Instance->CloseViews(Views::CoinsShop);
}

void CoinShop::CustomEvents(const std::string& str) {
  menu_actions::SendEvent(str);
}
