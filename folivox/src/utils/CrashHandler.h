// Writes a crash dump into the crashes folder when the process dies of SIGSEGV, SIGABRT,
// SIGFPE, SIGILL or SIGBUS, then lets the signal end the process as it would have anyway.
// After install nothing here allocates, locks or calls Qt.
#pragma once

#include <csignal>

namespace CrashHandler {

// Remembers the crashes folder (a path too long for the fixed buffer leaves the handler
// uninstalled), creates its last level and installs the handlers on an alternate stack.
void install();
bool isInstalled();

void signalHandler(int signalNumber, siginfo_t* info, void* context);
// One dump "crash_YYYYMMDD_hhmmss_PID.dmp"; silent on every failure.
void writeMiniDump(int signalNumber, const siginfo_t* info, const void* context);

}  // namespace CrashHandler
