#pragma once

// Marks a function to be compiled once for AVX2 and once for the baseline, the loader picking
// the copy the processor runs. ThreadSanitizer instruments that picking function, which runs
// while the program is relocated, before the sanitizer's runtime is up, and so crashes every
// program at start: its builds keep the baseline copy only.
#if defined(__SANITIZE_THREAD__)
#define TAVISK_AVX2_CLONES
#else
#define TAVISK_AVX2_CLONES __attribute__((target_clones("avx2", "default")))
#endif
