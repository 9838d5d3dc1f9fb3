#pragma once
// The lasting start-up services of analytics and remote configuration: the analytics bootstrap
// with the remote fetch, crash-reporting and analytics handlers on one object, wired to the
// shared start-up events and the shared remote ad settings; and the version prompt with its
// panel, checked after every remote apply.

namespace content {

// Creates them in the scene being built (they move to the persistent scene themselves).
void CreateBackendServices();

}  // namespace content
