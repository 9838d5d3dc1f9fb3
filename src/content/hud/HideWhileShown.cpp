/*
 * Enabling switches off the listed objects that are on and remembers just those, so disabling
 * revives no others.
 */
#include "content/hud/HideWhileShown.h"

void HideWhileShown::OnEnable() {
  restore_.clear();
  for (const auto& object : hidden) {
    if (!object || !object->activeSelf()) continue;
    object->SetActive(false);
    restore_.push_back(object);
  }
}

void HideWhileShown::OnDisable() {
  for (const auto& object : restore_)
    if (object) object->SetActive(true);
  restore_.clear();
}
