#pragma once

namespace tavisk {

// Gives the heap's free pages back to the system. glibc keeps what a thread frees in that
// thread's arena, and large blocks come from the arenas too once a freed one has raised its
// mapping threshold, so a long computation whose stages free hundreds of megabytes on many
// worker threads holds them all until the process ends. Called between the stages of such a
// computation; a few milliseconds. Does nothing where the C library has no such call.
void returnFreedMemory();

}  // namespace tavisk
