#include "content/StartupEvents.h"

namespace content {

const StartupEvents& SharedStartupEvents() {
  static const StartupEvents events;
  return events;
}

}  // namespace content
