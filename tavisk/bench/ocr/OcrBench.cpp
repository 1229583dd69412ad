// OCR of an A4 page at 300 dpi (English and Chinese lines) through the SDK's public functions,
// beside Tesseract's own command-line program on the same image in the same run.
// Counters of the SDK side: peak_mb, this process's peak resident memory; peak_added_mb, what
// recognition added to it (first repetition). The tesseract program's own peak is measured
// outside: /usr/bin/time -v tesseract page.png out -l chi_sim+eng --dpi 300.
// The English A4 page is read twice more, each time by a fresh process, one after the other in
// each iteration: by tavisk_ocr_page (the SDK's OCR as a program of its own; argument 0 holds the
// page as a BGR image, 1 as an 8-bit grey one) and by `tesseract -l eng`; counter peak_mb is then
// that process's peak resident memory, in MiB, as the kernel accounts it (the largest of the
// iterations). Run: OMP_THREAD_LIMIT=1 XDG_RUNTIME_DIR=<a tmpfs folder> taskset -c 6
// build/bin/tavisk_ocr_bench

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <opencv2/imgproc.hpp>
#include <string>
#include <vector>

#include "picture_files/PictureCodec.h"
#include "tavisk/tavisk.h"

extern char** environ;

namespace {

const std::filesystem::path kPage = std::filesystem::path(TAVISK_TEST_PAGE_DIR) / "ocr_page_a4.png";
const std::filesystem::path kEnglishPage =
    std::filesystem::path(TAVISK_TEST_PAGE_DIR) / "ocr_page_a4_en.png";

// This process's peak resident memory so far, in MB.
double peakResidentMb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  }
  return 0;
}

// The page as the SDK's own image; the decoded file is dropped once it is handed over, as a
// caller that keeps only the SDK's copy would. Decoded with the SDK's own PNG reader, so that
// OpenCV's image codecs (and all they load) stay out of the measured process.
tavisk_image* sdkImageOfPage() {
  cv::Mat pixels;
  cv::cvtColor(
      tavisk::platform::readPictureBgra(kPage.string(), tavisk::platform::PictureAlpha::Opaque),
      pixels, cv::COLOR_BGRA2BGR);
  const tavisk_image_view view{pixels.data,    pixels.total() * pixels.elemSize(),
                               pixels.step[0], pixels.cols,
                               pixels.rows,    TAVISK_IMAGE_BGR,
                               nullptr};
  tavisk_image* image = nullptr;
  return tavisk_image_create_copy(&view, &image) == 0 ? image : nullptr;
}

void BM_OcrThroughSdk(benchmark::State& state) {
  tavisk_image* image = sdkImageOfPage();
  if (image == nullptr || tavisk_is_ocr_available() != 1) {
    state.SkipWithError("no image or no OCR engine");
    tavisk_image_release(image);
    return;
  }
  const tavisk_ocr_config config{"ChinesePRC,English", TAVISK_OCR_FORMAT_TEXT, 1};
  // The libraries and the caller's copy of the page are in memory before recognition (the
  // decoded file was, too: the peak so far counts it).
  const double before = peakResidentMb();
  for (auto _ : state) {
    tavisk_ocr_result* result = tavisk_ocr_image(image, &config);
    if (result == nullptr || result->success != 1) state.SkipWithError("recognition failed");
    tavisk_free_ocr_result(result);
  }
  state.counters["peak_mb"] = peakResidentMb();
  state.counters["peak_added_mb"] = peakResidentMb() - before;
  tavisk_image_release(image);
  tavisk_uninitialize();  // releases the engine and Tesseract's models before the process ends
}
BENCHMARK(BM_OcrThroughSdk)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// Runs the program with its arguments (found on PATH) to its end; false when it cannot be started
// or does not exit with 0. Takes the child's peak resident memory in MiB and its wall time in ms.
bool runToEnd(const std::vector<std::string>& arguments, double& peakMb, double& wallMs) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  pid_t child = 0;
  if (posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child) return false;
  wallMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

const std::string kOutput = (std::filesystem::temp_directory_path() / "tavisk-ocr-bench").string();

void BM_TesseractCommand(benchmark::State& state) {
  double peakMb = 0;
  double wallMs = 0;
  for (auto _ : state) {
    if (!runToEnd(
            {"tesseract", kPage.string(), kOutput, "-l", "chi_sim+eng", "--dpi", "300", "quiet"},
            peakMb, wallMs)) {
      state.SkipWithError("tesseract failed or is not installed");
      break;
    }
  }
  std::filesystem::remove(kOutput + ".txt");
}
BENCHMARK(BM_TesseractCommand)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// Each iteration runs both processes, ours first. Counters: each side's largest peak resident
// memory (sdk_peak_mb, tesseract_peak_mb, MiB) and median wall time (sdk_ms, tesseract_ms), and
// ours over the peer's of both (peak_ratio, time_ratio).
void BM_EnglishPageProcessBesideTesseract(benchmark::State& state) {
  std::vector<std::string> ours{TAVISK_OCR_PAGE_COMMAND, kEnglishPage.string(), "English",
                                kOutput + ".txt"};
  if (state.range(0) == 1) ours.emplace_back("grey");
  const std::vector<std::string> peer{
      "tesseract", kEnglishPage.string(), kOutput, "-l", "eng", "--dpi", "300", "quiet"};
  double oursPeak = 0;
  double peerPeak = 0;
  std::vector<double> oursMs;
  std::vector<double> peerMs;
  for (auto _ : state) {
    double peakMb = 0;
    double wallMs = 0;
    if (!runToEnd(ours, peakMb, wallMs)) {
      state.SkipWithError("tavisk_ocr_page failed");
      break;
    }
    oursPeak = std::max(oursPeak, peakMb);
    oursMs.push_back(wallMs);
    if (!runToEnd(peer, peakMb, wallMs)) {
      state.SkipWithError("tesseract failed or is not installed");
      break;
    }
    peerPeak = std::max(peerPeak, peakMb);
    peerMs.push_back(wallMs);
  }
  state.counters["sdk_peak_mb"] = oursPeak;
  state.counters["tesseract_peak_mb"] = peerPeak;
  state.counters["sdk_ms"] = median(oursMs);
  state.counters["tesseract_ms"] = median(peerMs);
  state.counters["peak_ratio"] = peerPeak > 0 ? oursPeak / peerPeak : 0;
  state.counters["time_ratio"] = !peerMs.empty() ? median(oursMs) / median(peerMs) : 0;
  std::filesystem::remove(kOutput + ".txt");
}
BENCHMARK(BM_EnglishPageProcessBesideTesseract)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

}  // namespace
