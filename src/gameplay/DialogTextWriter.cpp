/*
 * Types a line through a chain of short routines that share sentence, count and completeDialog,
 * with count marking the next letter.
 */
#include "gameplay/DialogTextWriter.h"

#include "core/SoundController.h"

namespace {
constexpr const char* kWriterRoutine = "Writer";
}

void DialogTextWriter::ShowDialogue(const std::string& text) {
  sentence.assign(text.begin(), text.end());
  completeDialog.clear();
  count = 0;
  StartRoutine(kWriterRoutine, Writer());
}

engine::Routine DialogTextWriter::Writer() {
  // The wait comes before the length check, so three letters take four waits (0.16 s) until the
  // button shows, and an empty line takes one.
  co_await waitForNextLetter;
  if (count < static_cast<int>(sentence.size())) {
    if (SoundController::instance) SoundController::instance->PlayOneShot(AudioClips::type);
    completeDialog.push_back(sentence[count]);
    if (dialogText) dialogText->text = completeDialog;
    ++count;
    StartRoutine(kWriterRoutine, Writer());
    co_return;
  }
  if (goBtn) goBtn->SetActive(true);
  StopRoutine(kWriterRoutine);
}
