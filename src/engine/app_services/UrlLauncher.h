#pragma once

#include <string>

namespace engine {

// Starts a program with one argument, without a shell, and reaps it in the background.
class UrlLauncher {
 public:
  // Returns false (with `error` set) when the program could not be started.
  static bool Start(const std::string& program, const std::string& argument, std::string* error);
};

}  // namespace engine
