// The helper's two decoders against the tools of the same formats, in one run: VCDIFF decoding
// of a large delta against `xdelta3 -d`, zstd decompression against `zstd -d`. The archives
// are generated at start (TINDREL_BENCH_MB megabytes, 200 by default) in a scratch folder.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "DeltaPatcher.h"
#include "Sha256.h"
#include "ZstdDecompressor.h"
#include "process/ProcessSpawner.h"

namespace {

namespace fs = std::filesystem;

// Both a failed start and a non-zero exit status become an exception, so a tool that cannot run
// ends the benchmark instead of being timed as a very quick decode.
void runTool(const std::vector<std::string>& argv) {
  const pid_t child = platform::process::spawnProgram(argv, {});
  if (child < 0 || platform::process::waitForChild(child) != 0) {
    throw std::runtime_error("tool failed: " + argv[0]);
  }
}

// Installation-like content: runs of text-like bytes (compressible) and random bytes.
std::vector<char> makeArchive(std::size_t size, std::mt19937_64& random) {
  std::vector<char> bytes(size);
  static const char kWords[] = "folivox tavisk quorvane page camera scan library image ";
  // Each turn writes one run of 4096 to 69631 bytes, cut to what is left of the archive.
  for (std::size_t i = 0; i < size;) {
    const std::size_t run = std::min<std::size_t>(size - i, 4096 + random() % 65536);
    // Drawn once per run, so a run is text-like or random throughout.
    const bool text = random() % 2;
    for (std::size_t j = 0; j < run; ++j) {
      // The absolute position picks the letter, so the words repeat in the same phase across runs.
      // The array's closing zero byte is left out of the cycle by the "- 1".
      bytes[i + j] = text ? kWords[(i + j) % (sizeof kWords - 1)] : static_cast<char>(random());
    }
    i += run;
  }
  return bytes;
}

// The next version: most blocks kept, some changed, some moved, some new.
std::vector<char> makeNextVersion(const std::vector<char>& old, std::mt19937_64& random) {
  std::vector<char> next;
  next.reserve(old.size() + old.size() / 20);
  const std::size_t block = 1 << 20;
  for (std::size_t start = 0; start < old.size(); start += block) {
    const std::size_t length = std::min(block, old.size() - start);
    // One draw in ten moves, one brings new bytes and eight keep the block. For a full block of 1
    // MiB these add 512 KiB, 128 KiB and 1 MiB, so the next version comes out somewhat smaller
    // than the old one.
    switch (random() % 10) {
      case 0: {  // moved: half a block from elsewhere
        const std::size_t from = (random() % (old.size() / block)) * block;
        next.insert(next.end(), old.begin() + from, old.begin() + from + block / 2);
        break;
      }
      case 1:  // new code
        for (std::size_t i = 0; i < length / 8; ++i) next.push_back(static_cast<char>(random()));
        break;
      default: {
        next.insert(next.end(), old.begin() + start, old.begin() + start + length);
        // The offsets count back from the end and stay below `length`, so the edits fall inside
        // the block just appended and never in an earlier one.
        for (int edit = 0; edit < 4; ++edit) next[next.size() - 1 - random() % length] ^= 0x5a;
      }
    }
  }
  return next;
}

// The files the benchmarks share. The constructor generates both archives and lets the tools
// derive the patch and the package from them, so both decoders have the same archive as their
// result.
struct Fixture {
  fs::path folder;
  std::string oldArchive, newArchive, patch, package;

  Fixture() {
    const char* megabytes = std::getenv("TINDREL_BENCH_MB");
    // The multiplication binds before the shift: 200 gives 200 << 20, that is 209715200 bytes. The
    // std::size_t factor keeps the shift out of int, which 2048 megabytes would overflow.
    const std::size_t size = (megabytes ? std::atoi(megabytes) : 200) * std::size_t{1} << 20;
    // The process id keeps the folders of two simultaneous runs apart.
    folder = fs::temp_directory_path() / ("tindrel-bench-" + std::to_string(getpid()));
    fs::create_directories(folder);
    oldArchive = (folder / "old.tar").string();
    newArchive = (folder / "new.tar").string();
    patch = (folder / "patch.vcdiff").string();
    package = (folder / "full.tar.zst").string();
    // The fixed seed gives the same archives for the same size in every run, which keeps results
    // comparable. Both archives draw from this one generator, so their order matters too.
    std::mt19937_64 random(29);
    const std::vector<char> old = makeArchive(size, random);
    const std::vector<char> next = makeNextVersion(old, random);
    // The unnamed streams are destroyed at the end of their statements, which flushes and closes
    // the files before the tools read them.
    std::ofstream(oldArchive, std::ios::binary).write(old.data(), old.size());
    std::ofstream(newArchive, std::ios::binary).write(next.data(), next.size());
    runTool({"/usr/bin/xdelta3", "-e", "-f", "-s", oldArchive, newArchive, patch});
    runTool({"/usr/bin/zstd", "-q", "-f", "-19", "-T0", newArchive, "-o", package});
  }
  ~Fixture() { fs::remove_all(folder); }
};

// Built on the first call and destroyed at normal program exit, which removes the folder. The
// decoding benchmarks call this before their loops, so the generation stays out of their times.
Fixture& fixture() {
  static Fixture instance;
  return instance;
}

// Throughput counts the bytes of the new archive, not those of the patch or package, so the rates
// of all benchmarks can be compared directly.
void setBytes(benchmark::State& state) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(fs::file_size(fixture().newArchive)));
}

void VcdiffDecodeOurs(benchmark::State& state) {
  const Fixture& f = fixture();
  const std::string out = (f.folder / "ours.tar").string();
  for (auto _ : state) {
    // A result that converts to true means failure here.
    if (tindrel::decodeDeltaPatch(f.oldArchive.c_str(), f.patch.c_str(), out.c_str())) {
      state.SkipWithError("decode failed");
    }
  }
  setBytes(state);
}

void VcdiffDecodeXdelta3Tool(benchmark::State& state) {
  const Fixture& f = fixture();
  const std::string out = (f.folder / "tool.tar").string();
  // From the second iteration on the output already exists; -f lets the tool overwrite it. The
  // time includes starting the process.
  for (auto _ : state) runTool({"/usr/bin/xdelta3", "-d", "-f", "-s", f.oldArchive, f.patch, out});
  setBytes(state);
}

void ZstdDecompressOurs(benchmark::State& state) {
  const Fixture& f = fixture();
  const std::string out = (f.folder / "ours.tar").string();
  for (auto _ : state) {
    if (tindrel::decompressPackage(f.package.c_str(), out.c_str())) {
      state.SkipWithError("decompress failed");
    }
  }
  setBytes(state);
}

void ZstdDecompressZstdTool(benchmark::State& state) {
  const Fixture& f = fixture();
  const std::string out = (f.folder / "tool.tar").string();
  for (auto _ : state) runTool({"/usr/bin/zstd", "-q", "-d", "-f", f.package, "-o", out});
  setBytes(state);
}

// Decoding only, as the tools do; the prepare phase then hashes the result (Sha256 below).
BENCHMARK(VcdiffDecodeOurs)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
// Wall time is what counts, as the tools do their work in child processes whose processor time is
// not this process's own.
BENCHMARK(VcdiffDecodeXdelta3Tool)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(ZstdDecompressOurs)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
void Sha256OfTheArchive(benchmark::State& state) {
  std::uint8_t digest[32];
  for (auto _ : state) tindrel::sha256File(fixture().newArchive.c_str(), digest);
  setBytes(state);
}

BENCHMARK(ZstdDecompressZstdTool)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(Sha256OfTheArchive)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
