#pragma once

#include <cstddef>

namespace platform::memory {

// Asks the kernel to back the 2 MiB-aligned part of a fresh, not yet touched block with huge
// pages. A page-sized buffer then takes one page fault per 2 MiB on its first write instead of
// one per 4 KiB, which on virtual machines costs more than the pixel work done in it. Only a
// hint: without transparent huge pages nothing changes, and touched memory stays as it is.
void adviseHugePages(void* data, size_t bytes);

// A block of at least `bytes` for a page-sized buffer; throws std::bad_alloc when it cannot be
// had. From 256 KiB on it is a mapping of its own, and released it is kept a while (96 MiB at
// most) for the next request of its length; from 2 MiB on it starts on a 2 MiB boundary in
// whole huge pages, all of them hinted (a heap block's unaligned head and tail would fault per
// 4 KiB). Smaller blocks come from the heap. Give it back with the same `bytes`.
void* allocateHugePageBlock(size_t bytes);
void releaseHugePageBlock(void* data, size_t bytes) noexcept;

}  // namespace platform::memory
