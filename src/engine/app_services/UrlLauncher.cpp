/*
 * Spawns a child process with standard input and output on /dev/null and a reset signal state. The
 * caller hears only whether the spawn itself worked; the exit status is collected by a detached
 * thread and dropped. The argument travels as one argv entry, so nothing splits or expands it.
 */
#include "engine/app_services/UrlLauncher.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

extern char** environ;

namespace engine {

bool UrlLauncher::Start(const std::string& program, const std::string& argument,
                        std::string* error) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The launcher must not read our input or write into our output (the test driver speaks
  // its protocol on stdout).
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);

  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none;
  // A signal mask and ignored signals survive exec, so the child gets an empty mask and the
  // default SIGPIPE action, whatever this process uses.
  sigemptyset(&none);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  std::string programCopy = program;
  std::string argumentCopy = argument;
  char* argv[] = {programCopy.data(), argumentCopy.data(), nullptr};
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, program.c_str(), &actions, &attributes, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  // posix_spawnp returns the error number itself, so rc is read here, not errno.
  if (rc != 0) {
    *error = std::strerror(rc);
    return false;
  }
  // An ended child stays a zombie until it is waited for; the loop repeats only when a signal
  // interrupts the wait.
  std::thread([pid] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

}  // namespace engine
