#pragma once

// Marks a function to be compiled once for AVX2 and once for the baseline, the loader picking
// the copy the processor runs. ThreadSanitizer instruments that picking function, which runs
// while the program is relocated, before the sanitizer's runtime is up, and so crashes every
// program at start: its builds keep the baseline copy only.
//
// TAVISK_AVX512_CLONES adds a third copy for processors of the x86-64-v4 level (AVX-512 F, BW,
// DQ, VL, with FMA and BMI2), for loops whose width is their limit.
#if defined(__SANITIZE_THREAD__)
#define TAVISK_AVX2_CLONES
#define TAVISK_AVX512_CLONES
#else
#define TAVISK_AVX2_CLONES __attribute__((target_clones("avx2", "default")))
#define TAVISK_AVX512_CLONES __attribute__((target_clones("arch=x86-64-v4", "avx2", "default")))
#endif
