#pragma once

// Marks a pixel loop to be compiled for x86-64-v4 (AVX-512), AVX2 and the baseline, the
// loader picking the copy the processor runs: byte loops gain two to four times the lanes.
// ThreadSanitizer instruments that picking function, which runs while the program is
// relocated, before the sanitizer's runtime is up: its builds keep the baseline copy only. Clang
// cannot clone function templates, so its builds (the fuzz targets) keep the baseline too.
#if defined(__SANITIZE_THREAD__) || defined(__clang__)
#define QUORVANE_VECTOR_CLONES
#else
#define QUORVANE_VECTOR_CLONES __attribute__((target_clones("arch=x86-64-v4", "avx2", "default")))
#endif
