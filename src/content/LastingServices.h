#pragma once
// The services that live for the whole process and that other components use without asking
// whether they exist: the sound controller, the coin service, the deferred-call runner, the
// logging switch, and the analytics and remote-configuration handlers with the version prompt.

// Creates each of them that is missing, in the scene being built (each then moves itself to
// the persistent scene). Safe to call any number of times.
void EnsureLastingServices();
