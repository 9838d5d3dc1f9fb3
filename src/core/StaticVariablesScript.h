#pragma once
// Flags that live as long as the process and are never stored.

class StaticVariablesScript {
 public:
  // Set by the remaining-ads request the first time it runs, so its one-time requests happen
  // once per launch and not on every return to the menu.
  static inline bool isGameStart = false;
};
