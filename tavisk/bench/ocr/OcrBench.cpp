// OCR of an A4 page at 300 dpi (English and Chinese lines) through the SDK's public functions,
// beside Tesseract's own command-line program on the same image in the same run.
// Counters of the SDK side: peak_mb, this process's peak resident memory; peak_added_mb, what
// recognition added to it (first repetition). The tesseract program's own peak is measured
// outside: /usr/bin/time -v tesseract page.png out -l chi_sim+eng --dpi 300.
// Run: OMP_THREAD_LIMIT=1 XDG_RUNTIME_DIR=<a tmpfs folder> taskset -c 6 build/bin/tavisk_ocr_bench

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <opencv2/imgproc.hpp>
#include <string>

#include "core/PictureCodec.h"
#include "tavisk/tavisk.h"

extern char** environ;

namespace {

const std::filesystem::path kPage = std::filesystem::path(TAVISK_TEST_PAGE_DIR) / "ocr_page_a4.png";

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
  cv::cvtColor(tavisk::readPictureBgra(kPage.string(), tavisk::PictureAlpha::Opaque), pixels,
               cv::COLOR_BGRA2BGR);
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

void BM_TesseractCommand(benchmark::State& state) {
  std::string input = kPage.string();
  std::string output = (std::filesystem::temp_directory_path() / "tavisk-ocr-bench").string();
  for (auto _ : state) {
    const char* argv[] = {"tesseract", input.c_str(), output.c_str(), "-l",   "chi_sim+eng",
                          "--dpi",     "300",         "quiet",        nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, "tesseract", nullptr, nullptr, const_cast<char**>(argv), environ) !=
        0) {
      state.SkipWithError("tesseract not installed");
      break;
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("tesseract failed");
  }
  std::filesystem::remove(output + ".txt");
}
BENCHMARK(BM_TesseractCommand)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
