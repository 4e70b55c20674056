#pragma once

#include <csignal>

namespace gandrola {

// In a child between fork and exec (async-signal-safe): ignored signals and the blocked mask survive
// exec, so the program is given the defaults.
inline void DefaultSignalsForExec() {
  struct sigaction defaultAction {};
  defaultAction.sa_handler = SIG_DFL;
  for (int signal = 1; signal < NSIG; ++signal) sigaction(signal, &defaultAction, nullptr);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
}

}  // namespace gandrola
