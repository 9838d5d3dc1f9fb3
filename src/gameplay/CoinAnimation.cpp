/*
 * Ends a coin's flight by handing the coin to a store and hiding it; without an interface it is
 * still hidden.
 */
#include "gameplay/CoinAnimation.h"

#include "gameplay/GameUIController.h"
#include "platform/engine/SceneObject.h"

void CoinAnimation::OnCompleteEvent() {
  GameUIController* ui = GameUIController::Instance.get();
  if (ui && ui->coinStore) gameObject()->SetParent(ui->coinStore.get(), false);
  if (ui) ui->CoinAdd();
  gameObject()->SetActive(false);
}

// Unlike the gameplay flight, this one leaves the counter alone.
void CoinAnimation::OnLevelCompleteEvent() {
  GameUIController* ui = GameUIController::Instance.get();
  if (ui && ui->coinStoreLevelComplete)
    gameObject()->SetParent(ui->coinStoreLevelComplete.get(), false);
  gameObject()->SetActive(false);
}
