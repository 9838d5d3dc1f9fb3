#pragma once
// What the Escape key (a phone's back key) does in the game: it works the in-game pause button,
// resuming when a resume button shows, else pausing. The window and the test driver share it.
namespace engine {

void PressPauseOrResume();

}  // namespace engine
