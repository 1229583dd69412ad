#pragma once

// The spread run as a user's "扫描" takes it, on open books drawn as paper in space through a
// camera held in front of the book (tools/make_book_spreads.py --camera --tilt 30): the automatic
// detection, a model folder holding only the shipped recogniser, no pictures given (the
// application without its seal model). Every spread counts; a page not written fails every
// measure. Each written page is measured from its pixels alone (scripts/lib/page_shape.py): the
// lean of its text block's edges and glyph strokes at the gutter, in the middle and at the outer
// side, the text block's height over width, the bow of its rows; and what tesseract reads on it
// under an even light (evenlyLit), beside the page lying flat and beside the reviewed road's page
// of the same photo (BookPipeline::process with the geometry the scan used, as the review
// confirmed with Return has it). The figures go to the spreads' folder (figures.txt).

#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <opencv2/imgcodecs.hpp>
#include <string>
#include <vector>

#include "BookSpreads.h"
#include "PageShapeMeasure.h"
#include "TwoThreadJobs.h"
#include "bookscan/native/spread/SpreadPipelineFallback.h"
#include "bookscan/native/spread/SpreadRun.h"
#include "bookscan/native/spread/SpreadStageServices.h"
#include "bookscan/pipeline/BookPipeline.h"

namespace quendal::bookscan::testing {

struct CameraPageFigures {
  PageShape written, flat, reviewed;
  double error = 1, flatError = 1, reviewedError = 1;  // character error rates
  // Which road wrote the page: "engine", "book-pipeline-fallback" or "none" (not written); and
  // its status.
  std::string road = "none";
  std::string status;

  // The text block's height over width against the page lying flat, less one.
  double aspectError() const { return written.aspect / flat.aspect - 1; }
  double reviewedAspectError() const { return reviewed.aspect / flat.aspect - 1; }
};

struct CameraSpreadRun {
  int index = 0;
  std::string scene;
  std::string message;  // the run's failure, if it failed as a whole
  std::array<CameraPageFigures, 2> pages;
};

// The share of a page's printed characters (one string per row) that a reading gets wrong.
using PageErrorRate =
    std::function<double(const cv::Mat& page, const std::vector<std::string>& rows)>;

// A folder holding the shipped recogniser alone, as the application's model folder does.
class RecogniserOnlyFolder {
 public:
  RecogniserOnlyFolder()
      : path(std::filesystem::temp_directory_path() /
             ("camera-spread-models-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(path);
    std::filesystem::copy_file(TAVISK_RECOGNIZER_MODEL, path / "bookscan_ctc.onnx",
                               std::filesystem::copy_options::overwrite_existing);
  }
  ~RecogniserOnlyFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  RecogniserOnlyFolder(const RecogniserOnlyFolder&) = delete;
  RecogniserOnlyFolder& operator=(const RecogniserOnlyFolder&) = delete;

  const std::filesystem::path path;
};

inline std::string roadOfPage(const native_spread::SpreadPage& page) {
  if (page.pageImage.empty()) return "none";
  return page.statusText.starts_with(native_spread::kPipelineFallbackMethod)
             ? native_spread::kPipelineFallbackMethod
             : "engine";
}

// One spread through the scan and the reviewed road; `images` gets, for each page, the written
// page, the page lying flat and the reviewed road's page.
inline CameraSpreadRun runCameraSpread(const SpreadTruth& truth, int index,
                                       const std::filesystem::path& models,
                                       std::vector<cv::Mat>& images) {
  CameraSpreadRun run;
  run.index = index;
  run.scene = truth.scene;
  qd_bookscan_picture_options noPictures;
  noPictures.use_regions = true;
  native_spread::SpreadResult result;
  try {
    native_spread::processSpread(native_spread::landedSpreadStageServices(), result, truth.photo,
                                 models, models / "bookscan_ctc.onnx", 0, {}, {}, false,
                                 std::make_unique<native_spread::StageTimer>(), "", &noPictures,
                                 nullptr, "");
  } catch (const std::exception& error) {
    run.message = error.what();
  }
  BookPipeline pipeline{PipelineConfig{}};
  const ProcessResult reviewed = pipeline.process(
      truth.photo, Layout::TwoPageSpread, result.detection.valid ? &result.detection : nullptr);
  for (int page = 0; page < 2; ++page) {
    const native_spread::SpreadPage& written = result.outputPages[page];
    run.pages[page].road = roadOfPage(written);
    run.pages[page].status = written.statusText;
    images.push_back(written.pageImage);
    images.push_back(cv::imread(truth.flatPages[page].string(), cv::IMREAD_COLOR));
    images.push_back(reviewed.pages.size() == 2 ? reviewed.pages[page].image : cv::Mat());
  }
  return run;
}

inline void printCameraFigures(const std::vector<CameraSpreadRun>& runs, std::FILE* out) {
  std::fprintf(out,
               "spread scene          page  lean: edges gutter outer  strokes gutter middle "
               "outer   aspect (flat, reviewed)   bow (reviewed)   CER (flat, reviewed)   road\n");
  for (const CameraSpreadRun& run : runs)
    for (int page = 0; page < 2; ++page) {
      const CameraPageFigures& f = run.pages[page];
      std::fprintf(
          out,
          "%6d %-15s %4d  %11.2f %6.2f  %14.2f %6.2f %6.2f   %5.3f (%5.3f, %5.3f)   "
          "%5.3f (%5.3f)   %5.3f (%5.3f, %5.3f)   %s%s%s\n",
          run.index, run.scene.c_str(), page + 1, f.written.gutterEdge, f.written.outerEdge,
          f.written.strokes[0], f.written.strokes[1], f.written.strokes[2], f.written.aspect,
          f.flat.aspect, f.reviewed.aspect, f.written.bow, f.reviewed.bow, f.error, f.flatError,
          f.reviewedError,
          f.road == native_spread::kPipelineFallbackMethod ? f.status.c_str() : f.road.c_str(),
          f.road == "none"     ? "  (not written)"
          : f.written.measured ? ""
                               : "  (no shape measured)",
          run.message.empty() ? "" : ("  " + run.message).c_str());
    }
}

// Every spread of `folder` (spread_00 to count - 1) through the scan, then every page measured
// and read, two at a time; the figures printed and written to the folder's figures.txt.
inline std::vector<CameraSpreadRun> runCameraSpreads(const std::filesystem::path& folder, int count,
                                                     const PageErrorRate& errorRate) {
  const RecogniserOnlyFolder models;
  std::vector<CameraSpreadRun> all;
  std::vector<std::vector<cv::Mat>> images(static_cast<size_t>(count));
  std::vector<SpreadTruth> truths;
  for (int index = 0; index < count; ++index) {
    truths.push_back(loadSpread(folder.string(), index));
    all.push_back(runCameraSpread(truths.back(), index, models.path, images[index]));
  }
  std::vector<std::function<void()>> jobs;
  for (size_t s = 0; s < all.size(); ++s)
    for (int page = 0; page < 2; ++page) {
      CameraPageFigures& f = all[s].pages[page];
      const std::vector<std::string>& text = truths[s].text[page];
      const bool left = page == 0;
      const cv::Mat* shown = &images[s][3 * page];
      jobs.push_back([&f, shown, left] {
        f.written = measurePageShape(shown[0], left);
        f.flat = measurePageShape(shown[1], left);
        f.reviewed = measurePageShape(shown[2], left);
      });
      const std::array<double*, 3> errors{&f.error, &f.flatError, &f.reviewedError};
      for (int k = 0; k < 3; ++k)
        jobs.push_back([&errorRate, error = errors[k], image = shown[k], &text] {
          *error = image.empty() ? 1 : errorRate(image, text);
        });
    }
  runTwoAtATime(jobs);
  printCameraFigures(all, stdout);
  if (std::FILE* file = std::fopen((folder / "figures.txt").c_str(), "w")) {
    printCameraFigures(all, file);
    std::fclose(file);
  }
  return all;
}

inline std::string cameraPageName(const CameraSpreadRun& run, int page) {
  return "spread " + std::to_string(run.index) + " (" + run.scene + ") page " +
         std::to_string(page + 1);
}

}  // namespace quendal::bookscan::testing
