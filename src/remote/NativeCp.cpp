/*
 * Enabling restarts the cycle at the first entry, and `cpcount` ties the picture on screen to the
 * link a tap opens.
 */
#include "remote/NativeCp.h"

#include "platform/engine/Application.h"
#include "platform/engine/SceneObject.h"

void NativeCp::OnEnable() {
  cpcount = 0;
  if (native.empty()) {
    gameObject()->SetActive(false);
    return;
  }
  StartRoutine("Rotate", Rotate());
}

engine::Routine NativeCp::Rotate() {
  for (;;) {
    if (ads) ads->picture = native[cpcount].ads_sprite;
    co_await engine::WaitRealSeconds(3.0f);
    // With three entries the index runs 0, 1, 2, 0, so it stays valid for a tap.
    if (++cpcount >= static_cast<int>(native.size())) cpcount = 0;
  }
}

void NativeCp::OnDisable() {
  StopRoutine("Rotate");
}

void NativeCp::GameOpenLink() {
  if (cpcount < 0 || cpcount >= static_cast<int>(native.size())) return;
  engine::Application::OpenURL(storePagePrefix + native[cpcount].gamelink);
}
