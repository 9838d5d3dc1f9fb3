#pragma once
// The truck being played, read from the stored "Vehicle": one of the garage's trucks 0 to 3,
// or truck 0 for a stored value the garage cannot have written. The stored key is never
// changed here.

namespace PlayedTruck {

// The truck to play; no log.
int Id();
// As Id(), and writes an error line for a stored value outside the garage's trucks. The level
// start calls it once.
int CheckedId();

}  // namespace PlayedTruck
