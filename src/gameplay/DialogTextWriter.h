#pragma once
// The dialogue box's typewriter: types a line one letter every 0.04 s of game time, with a
// typing sound per letter, and shows the go button once the line is complete. Each letter is
// typed by a fresh "Writer" routine that starts the next one; a line started while another is
// still typing adds a second chain beside the first, and the first chain to reach the end
// stops them all.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Text.h"

class DialogTextWriter : public engine::Component {
 public:
  // Set in the scene.
  engine::Ref<engine::Text> dialogText;
  engine::Ref<engine::SceneObject> goBtn;

  // Starts typing `text` from an empty box.
  void ShowDialogue(const std::string& text);

  // Seconds between two letters.
  static constexpr float kLetterDelay = 0.04f;

 private:
  engine::Routine Writer();

  std::vector<char> sentence;
  int count = 0;
  std::string completeDialog;
  const engine::WaitSeconds waitForNextLetter{kLetterDelay};
};
