#pragma once

// A benchmark of this program run again in a fresh process, so that its figures (first calls,
// whole-process peak memory) owe nothing to what ran before it: the child runs only the named
// benchmark, with an environment variable naming the file it writes its figures to.

#include <filesystem>
#include <string>

namespace tavisk::bench {

// The process's peak resident memory so far, in MiB (VmHWM).
double peakResidentMiB();

// The processor seconds (user and system) this process has used so far.
double processorSeconds();

// Starts this program with --benchmark_filter=^<benchmark>/ and <variable>=<resultFile> added to
// its environment (its standard output dropped) and waits for it; false when it could not start
// or did not exit with 0.
bool runFreshBenchmark(const std::string& benchmark, const char* variable,
                       const std::filesystem::path& resultFile);

}  // namespace tavisk::bench
