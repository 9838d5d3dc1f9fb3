/*
 * Waits out adRequestDealy in a routine, then requests _SceneName in the background.
 */
#include "menus/PreSplash.h"

#include "platform/engine/Scenes.h"

void PreSplash::OnStart() {
  StartRoutine(Show());
}

engine::Routine PreSplash::Show() {
  co_await adRequestDealy;
  engine::Scenes::LoadInBackground(_SceneName);
}
