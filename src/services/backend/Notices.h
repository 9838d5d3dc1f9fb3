#pragma once
// Delivery of update notices to the remote-configuration listeners, on a backend thread.
#include <string>
#include <vector>

#include "platform/backend/Backend.h"
#include "services/backend/BackendState.h"

namespace services::detail {

// The keys whose text differs between `before` and `after` (added, removed or changed).
std::vector<std::string> ChangedKeys(const Values& before, const Values& after);
void DeliverNotice(backend::ConfigUpdate update, backend::RemoteConfigError error);

}  // namespace services::detail
