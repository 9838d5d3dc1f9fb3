#pragma once
// Small steps every menu component takes: the click sounds and the analytics event sent only
// when the sender exists.
#include <string>

namespace menu_actions {

void PlayButton();  // the click of a menu button
void PlayBack();    // the softer click of back and close buttons
// Sends `event` when the analytics sender's shared instance exists; otherwise nothing.
void SendEvent(const std::string& event);

}  // namespace menu_actions
