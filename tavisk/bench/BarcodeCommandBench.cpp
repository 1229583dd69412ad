// Barcode reading as a user runs it, whole command and process start included: the SDK's file
// reader (build/bin/tavisk_barcode_read, default effort) beside the zbarimg program, each over the
// same 60 picture files of the tilted set (RenderedBarcodeSet.h), which are written to
// $TMPDIR/tavisk-barcode-files/ first and left there. Counters: read (images whose code was
// returned), false_reads (other texts) and cpu_s (the command's own processor time).
// Run: taskset -c 6,7 build/bin/tavisk_bench --benchmark_filter=BarcodeFiles

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <opencv2/imgcodecs.hpp>
#include <set>
#include <string>
#include <vector>

#include "RenderedBarcodeSet.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

const fs::path kOutput = fs::temp_directory_path() / "tavisk-barcode-command-output.txt";

// The tilted set as PNG files, in the set's order.
const std::vector<std::string>& barcodeFiles() {
  static const std::vector<std::string> files = [] {
    const fs::path folder = fs::temp_directory_path() / "tavisk-barcode-files";
    fs::create_directories(folder);
    std::vector<std::string> paths;
    const auto& set = tavisk::bench::tiltedBarcodeSet();
    for (std::size_t i = 0; i < set.size(); ++i) {
      const fs::path path = folder / ("code_" + std::to_string(100 + i).substr(1) + ".png");
      cv::imwrite(path.string(), set[i].gray);
      paths.push_back(path.string());
    }
    return paths;
  }();
  return files;
}

// Runs the command with its standard output in kOutput; its processor time in seconds, or a
// negative value when it could not be started or did not end normally.
double runCommand(const std::vector<std::string>& command) {
  std::vector<char*> argv;
  for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, kOutput.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  const int started = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (started != 0) return -1;
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) < 0 || !WIFEXITED(status)) return -1;
  const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Each printed line is FORMAT:TEXT; a code counts once however often it is printed.
void countReads(benchmark::State& state) {
  std::set<std::string> expected, found;
  for (const auto& code : tavisk::bench::tiltedBarcodeSet()) expected.insert(code.text);
  int falseReads = 0;
  std::ifstream output(kOutput);
  for (std::string line; std::getline(output, line);) {
    const std::string text = line.substr(line.find(':') + 1);
    if (expected.count(text) != 0) {
      found.insert(text);
    } else {
      ++falseReads;
    }
  }
  state.counters["read"] = static_cast<double>(found.size());
  state.counters["false_reads"] = falseReads;
}

void timeCommand(benchmark::State& state, std::vector<std::string> command) {
  const auto& files = barcodeFiles();
  command.insert(command.end(), files.begin(), files.end());
  double cpu = 0;
  for (auto _ : state) {
    cpu = runCommand(command);
    if (cpu < 0) {
      state.SkipWithError((command[0] + " could not be run").c_str());
      return;
    }
  }
  state.counters["cpu_s"] = cpu;
  countReads(state);
}

void BM_BarcodeFilesSdk(benchmark::State& state) { timeCommand(state, {TAVISK_BARCODE_READ}); }
BENCHMARK(BM_BarcodeFilesSdk)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_BarcodeFilesZbarimg(benchmark::State& state) { timeCommand(state, {"zbarimg", "-q"}); }
BENCHMARK(BM_BarcodeFilesZbarimg)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
