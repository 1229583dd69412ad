// The spread run as a user's "扫描" takes it, on Chinese spreads drawn as paper in space through a
// camera held in front of the book, tilted about 30 degrees (tools/make_book_spreads.py --camera
// --cjk --tilt 30): the automatic detection, a model folder holding only the shipped recogniser,
// no pictures given (the application without its seal model). Every spread counts; a page not
// written fails every measure. Each written page is measured from its pixels alone
// (scripts/lib/page_shape.py): the lean of its text block's edges and glyph strokes at the
// gutter, in the middle and at the outer side, the text block's height over width, the bow of
// its rows; and what tesseract reads on it under an even light (testing::evenlyLit), beside the
// page lying flat and beside the reviewed road's page of the same photo (BookPipeline::process
// with the geometry the scan used, as the review confirmed with Return has it). The figures go
// to the spreads' folder (figures.txt).

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <opencv2/imgcodecs.hpp>
#include <string>
#include <vector>

#include "BookSpreads.h"
#include "ChineseReading.h"
#include "PageShapeMeasure.h"
#include "TwoThreadJobs.h"
#include "bookscan/native/spread/SpreadRun.h"
#include "bookscan/native/spread/SpreadStageServices.h"
#include "bookscan/pipeline/BookPipeline.h"

namespace quendal::bookscan::native_spread {
namespace {

namespace fs = std::filesystem;
using testing::PageShape;

struct PageFigures {
  PageShape written, flat, reviewed;
  double error = 1, flatError = 1, reviewedError = 1;  // character error rates

  // The text block's height over width against the page lying flat, less one.
  double aspectError() const { return written.aspect / flat.aspect - 1; }
  double reviewedAspectError() const { return reviewed.aspect / flat.aspect - 1; }
};

struct CameraSpreadRun {
  int index = 0;
  std::string scene;
  std::string message;  // the run's failure, if it failed as a whole
  std::array<PageFigures, 2> pages;
};

// A folder holding the shipped recogniser alone, as the application's model folder does.
class RecogniserOnlyFolder {
 public:
  RecogniserOnlyFolder()
      : path(fs::temp_directory_path() / ("camera-spread-models-" + std::to_string(::getpid()))) {
    fs::create_directories(path);
    fs::copy_file(TAVISK_RECOGNIZER_MODEL, path / "bookscan_ctc.onnx",
                  fs::copy_options::overwrite_existing);
  }
  ~RecogniserOnlyFolder() {
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
  RecogniserOnlyFolder(const RecogniserOnlyFolder&) = delete;
  RecogniserOnlyFolder& operator=(const RecogniserOnlyFolder&) = delete;

  const fs::path path;
};

CameraSpreadRun runSpread(int index, const fs::path& models, std::vector<cv::Mat>& images) {
  const testing::SpreadTruth truth = testing::loadSpread(TAVISK_CAMERA_CJK_SPREAD_DIR, index);
  CameraSpreadRun run;
  run.index = index;
  run.scene = truth.scene;
  qd_bookscan_picture_options noPictures;
  noPictures.use_regions = true;
  SpreadResult result;
  try {
    processSpread(landedSpreadStageServices(), result, truth.photo, models,
                  models / "bookscan_ctc.onnx", 0, {}, {}, false, std::make_unique<StageTimer>(),
                  "", &noPictures, nullptr, "");
  } catch (const std::exception& error) {
    run.message = error.what();
  }
  BookPipeline pipeline{PipelineConfig{}};
  const ProcessResult reviewed = pipeline.process(
      truth.photo, Layout::TwoPageSpread, result.detection.valid ? &result.detection : nullptr);
  for (int page = 0; page < 2; ++page) {
    images.push_back(result.outputPages[page].pageImage);
    images.push_back(cv::imread(truth.flatPages[page].string(), cv::IMREAD_COLOR));
    images.push_back(reviewed.pages.size() == 2 ? reviewed.pages[page].image : cv::Mat());
  }
  return run;
}

void printFigures(const std::vector<CameraSpreadRun>& runs, std::FILE* out) {
  std::fprintf(out,
               "spread scene          page  lean: edges gutter outer  strokes gutter middle "
               "outer   aspect (flat, reviewed)   bow (reviewed)   CER (flat, reviewed)\n");
  for (const CameraSpreadRun& run : runs)
    for (int page = 0; page < 2; ++page) {
      const PageFigures& f = run.pages[page];
      std::fprintf(out,
                   "%6d %-15s %4d  %11.2f %6.2f  %14.2f %6.2f %6.2f   %5.3f (%5.3f, %5.3f)   "
                   "%5.3f (%5.3f)   %5.3f (%5.3f, %5.3f)%s%s\n",
                   run.index, run.scene.c_str(), page + 1, f.written.gutterEdge,
                   f.written.outerEdge, f.written.strokes[0], f.written.strokes[1],
                   f.written.strokes[2], f.written.aspect, f.flat.aspect, f.reviewed.aspect,
                   f.written.bow, f.reviewed.bow, f.error, f.flatError, f.reviewedError,
                   f.written.measured ? "" : "  (not written)",
                   run.message.empty() ? "" : ("  " + run.message).c_str());
    }
}

// Every spread through the scan, then every page measured, two at a time.
const std::vector<CameraSpreadRun>& cameraSpreadRuns() {
  static const std::vector<CameraSpreadRun> runs = [] {
    const RecogniserOnlyFolder models;
    std::vector<CameraSpreadRun> all;
    std::vector<std::vector<cv::Mat>> images(TAVISK_CAMERA_CJK_SPREAD_COUNT);
    std::vector<testing::SpreadTruth> truths;
    for (int index = 0; index < TAVISK_CAMERA_CJK_SPREAD_COUNT; ++index) {
      all.push_back(runSpread(index, models.path, images[index]));
      truths.push_back(testing::loadSpread(TAVISK_CAMERA_CJK_SPREAD_DIR, index));
    }
    std::vector<std::function<void()>> jobs;
    for (size_t s = 0; s < all.size(); ++s)
      for (int page = 0; page < 2; ++page) {
        PageFigures& f = all[s].pages[page];
        const std::vector<std::string>& text = truths[s].text[page];
        const bool left = page == 0;
        const cv::Mat* shown = &images[s][3 * page];
        jobs.push_back([&f, shown, text, left] {
          f.written = testing::measurePageShape(shown[0], left);
          f.flat = testing::measurePageShape(shown[1], left);
          f.reviewed = testing::measurePageShape(shown[2], left);
        });
        const std::array<double*, 3> errors{&f.error, &f.flatError, &f.reviewedError};
        for (int k = 0; k < 3; ++k)
          jobs.push_back([error = errors[k], image = shown[k], text] {
            *error = image.empty() ? 1 : testing::chineseErrorRate(testing::evenlyLit(image), text);
          });
      }
    testing::runTwoAtATime(jobs);
    printFigures(all, stdout);
    if (std::FILE* file =
            std::fopen((fs::path(TAVISK_CAMERA_CJK_SPREAD_DIR) / "figures.txt").c_str(), "w")) {
      printFigures(all, file);
      std::fclose(file);
    }
    return all;
  }();
  return runs;
}

std::string pageName(const CameraSpreadRun& run, int page) {
  return "spread " + std::to_string(run.index) + " (" + run.scene + ") page " +
         std::to_string(page + 1);
}

TEST(SpreadRunCameraSpreads, WritesBothPagesOfEverySpread) {
  for (const CameraSpreadRun& run : cameraSpreadRuns())
    for (int page = 0; page < 2; ++page) {
      EXPECT_TRUE(run.pages[page].written.measured) << pageName(run, page) << ": " << run.message;
      EXPECT_TRUE(run.pages[page].flat.measured && run.pages[page].reviewed.measured)
          << pageName(run, page) << ": the measure needs the flat and the reviewed page too";
    }
}

// The text block's edges and the glyph strokes stand within a degree of the vertical at the
// gutter, in the middle and at the outer side: as upright as the page lying flat reads.
TEST(SpreadRunCameraSpreads, ColumnsStandUpright) {
  for (const CameraSpreadRun& run : cameraSpreadRuns())
    for (int page = 0; page < 2; ++page) {
      const PageShape& shape = run.pages[page].written;
      EXPECT_LE(shape.largestLean(), 1.0)
          << pageName(run, page) << ": edges " << shape.gutterEdge << " " << shape.outerEdge
          << ", strokes " << shape.strokes[0] << " " << shape.strokes[1] << " " << shape.strokes[2];
    }
}

// The page's proportions come from the camera model's frame, not from the page's foreshortened
// edges in the photo: its text block within 15 % of the flat page's height over width.
TEST(SpreadRunCameraSpreads, TextBlockKeepsItsProportions) {
  for (const CameraSpreadRun& run : cameraSpreadRuns())
    for (int page = 0; page < 2; ++page) {
      const PageFigures& f = run.pages[page];
      EXPECT_LE(std::abs(f.aspectError()), 0.15)
          << pageName(run, page) << ": " << f.written.aspect << " against " << f.flat.aspect
          << " (reviewed " << f.reviewed.aspect << ")";
    }
}

TEST(SpreadRunCameraSpreads, RowsStayStraight) {
  for (const CameraSpreadRun& run : cameraSpreadRuns())
    for (int page = 0; page < 2; ++page)
      EXPECT_LE(run.pages[page].written.bow, 0.15) << pageName(run, page);
}

// No worse than the reviewed road's page of the same photo. The page lying flat reads better
// still: it holds neither the photo's foreshortened far side nor its shading and compression, and
// even a page sampled through the scene's own true grid reads up to 0.14 worse than it.
TEST(SpreadRunCameraSpreads, PagesReadAsWellAsTheReviewedRoad) {
  for (const CameraSpreadRun& run : cameraSpreadRuns())
    for (int page = 0; page < 2; ++page) {
      const PageFigures& f = run.pages[page];
      EXPECT_LE(f.error, f.reviewedError + 0.01) << pageName(run, page);
      EXPECT_LE(f.error, f.flatError + 0.12) << pageName(run, page);
    }
}

}  // namespace
}  // namespace quendal::bookscan::native_spread
