#pragma once

#include <sys/types.h>

#include <chrono>
#include <vector>

namespace gandrola {

// The live processes of a session: those whose session id is session (zombies, which no signal
// reaches, are left out).
std::vector<pid_t> ProcessesOfSession(pid_t session);

// Sends signal to every live process of the session; false when none was left.
bool SignalSession(pid_t session, int signal);

// Ends a session as a terminal's hang-up would, so that nothing started in it runs on: SIGTERM
// to every process of it, then SIGKILL to whatever is left once grace has passed. Waits at most
// grace and a little more.
void EndSession(pid_t session, std::chrono::milliseconds grace);

}  // namespace gandrola
