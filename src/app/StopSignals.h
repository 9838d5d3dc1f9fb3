#pragma once
// SIGINT and SIGTERM end a run cleanly: the handler only notes the signal and asks the game to
// quit; the running loop stops at its next frame (a driver waiting for a line stops waiting),
// the store is saved, and the program exits with 128 + the signal (130, 143).
namespace app {

class StopSignals {
 public:
  static void Install();
  // The signal that asked to stop, 0 when none did.
  static int Received();
  // "SIGTERM"
  static const char* Name(int signal);
};

}  // namespace app
