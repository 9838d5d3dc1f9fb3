// The dependency check: answered on one of the backend's threads with the set answer.
#include "platform/backend/Backend.h"
#include "services/backend/BackendState.h"
#include "services/backend/Workers.h"

namespace backend {

// The switch has no default, so a compiler can warn when an enumerator is added without a name.
// The return after it serves values that match no enumerator.
std::string_view ToString(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available:
      return "Available";
    case DependencyStatus::UnavailableDisabled:
      return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid:
      return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing:
      return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission:
      return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdating:
      return "UnavailableUpdating";
    case DependencyStatus::UnavailableUpdaterequired:
      return "UnavailableUpdaterequired";
    case DependencyStatus::UnavailableOther:
      return "UnavailableOther";
  }
  return "UnavailableOther";
}

// The settings are copied under the lock, so a Configure that comes after this call does not alter
// its answer. The continuation runs on a worker thread with the state's mutex free; callers must
// hand results to their own thread themselves.
void App::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) {
  auto& state = services::detail::State();
  services::BackendSettings settings;
  {
    std::lock_guard lock(state.mutex);
    settings = state.settings;
  }
  services::detail::BackendWorkers().Run([settings, continuation = std::move(continuation)] {
    using services::DependencyAnswer;
    // Slow only delays: after the sleep the status below is Available, since just the Unavailable
    // answer takes the configured status.
    if (settings.dependencies == DependencyAnswer::Slow)
      services::detail::BackendWorkers().SleepFor(settings.slowDelay);
    const DependencyStatus status = settings.dependencies == DependencyAnswer::Unavailable
                                        ? settings.unavailableStatus
                                        : DependencyStatus::Available;
    if (continuation) continuation(status);
  });
}

App& App::DefaultInstance() {
  static App app;
  return app;
}

}  // namespace backend
