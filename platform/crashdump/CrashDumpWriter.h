// Writes a crash report from inside a fatal-signal handler. Everything here is
// async-signal-safe: no heap, no locks, no stdio, only write(2) on a descriptor.
#pragma once

#include <csignal>
#include <cstddef>

namespace platform::crashdump {

// Loads what backtrace(3) needs lazily (libgcc), so the first call inside a handler does not.
void prepareBacktrace();

// Formats "<folder>/crash_YYYYMMDD_hhmmss_<pid>.dmp" into `out` (always terminated, cut to
// `outSize` - 1 characters). `utcOffsetSeconds` turns the signal-safe UTC clock into local time.
void formatDumpPath(char* out, std::size_t outSize, const char* folder, long utcOffsetSeconds);

// Writes the report: signal number and name, fault address, the registers of `context` (a
// ucontext_t from an SA_SIGINFO handler, may be null) and the backtrace of the calling thread.
void writeCrashDump(int fd, int signalNumber, const siginfo_t* info, const void* context);

// Creates the file at `path` (mode 0600, emptied if it exists), writes the report into it and
// flushes it to the disk; silent on every failure.
void writeCrashDumpFile(const char* path, int signalNumber, const siginfo_t* info,
                        const void* context);

}  // namespace platform::crashdump
