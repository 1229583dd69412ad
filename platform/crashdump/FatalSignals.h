// The unhandled-exception filter's stand-in: one handler for the signals by which a fault ends
// a process (SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS), and the ways out of it. Everything but
// the installation is async-signal-safe.
#pragma once

#include <csignal>

namespace platform::crashdump {

using FatalSignalHandler = void (*)(int signalNumber, siginfo_t* info, void* context);

// Installs `handler` for every fatal signal. It runs on an alternate stack, large enough for
// the dump writer, when the installing thread's own stack has overflowed.
void installFatalSignalHandler(FatalSignalHandler handler);

// Ends the process by `signalNumber` now, whatever is blocked.
void endProcessBySignal(int signalNumber);
// Gives the signal back its default action and raises it: as the handler returns (the signal
// stays blocked until then) the process ends by it, as it would have without the handler.
void endProcessBySignalOnReturn(int signalNumber);
// Never returns: for a thread that waits for another to end the process.
[[noreturn]] void waitForProcessEnd();

// The kernel's id of the calling thread.
long currentThreadId();

}  // namespace platform::crashdump
