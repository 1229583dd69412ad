/*
 * Drives one photo through the whole spread run and leaves its pages in the caller's result, with
 * a JSON record of the run. After the input checks, pictures are found first because detection
 * takes their mask; detection then yields the prepared pages that later stages work from. The
 * stamp stage is launched ahead of the page drivers, and the finger stage is handed to the page
 * scheduling. These stages share locals of processSpread by reference, so what they fill is read
 * here only after runSpreadPages has joined them. The fallback for pages refused for their text
 * then runs, before the success count is written.
 */
#include "bookscan/native/spread/SpreadRun.h"

#include <array>
#include <iostream>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "bookscan/evidence/SpreadCreaseEvidence.h"
#include "bookscan/native/documents/RunDocuments.h"
#include "bookscan/native/observations/CheckedRecognizer.h"
#include "bookscan/native/page/SpreadPageDriver.h"
#include "bookscan/native/page/SpreadPageFinishing.h"
#include "bookscan/native/page/SpreadPageState.h"
#include "bookscan/native/spread/EnvironmentSettings.h"
#include "bookscan/native/spread/SpreadDetection.h"
#include "bookscan/native/spread/SpreadFingerStage.h"
#include "bookscan/native/spread/SpreadPageScheduling.h"
#include "bookscan/native/spread/SpreadPipelineFallback.h"
#include "bookscan/native/spread/SpreadStampStage.h"
#include "bookscan/pipeline/ParallelWork.h"
#include "bookscan/pipeline/ProcessingControl.h"
#include "bookscan/tone/PictureDetection.h"
#include "core/FreedMemory.h"

namespace quendal::bookscan::native_spread {

namespace fs = std::filesystem;

namespace {

// A new folder of one level; an existing one is refused, so no earlier run is mixed in.
void makeProcessDirectory(const fs::path& folder) {
  std::error_code error;
  // create_directory returns false both for a failure and for a folder that is already there; only
  // the failure sets the error code, so the two cases part below.
  if (fs::create_directory(folder, error)) return;
  if (error) throw fs::filesystem_error("create_directory", folder, error);
  throw std::runtime_error("Use a new process directory");
}

PictureRegions spreadPictures(const cv::Mat& image, const qd_bookscan_picture_options* options) {
  if (!options) return {};
  // With use_regions set, the caller's list is taken as it stands, even when empty, and the
  // detector does not run.
  return options->use_regions ? options->regions : detectPictures(image, options->detector_model);
}

bool picturesOnPaper(const std::vector<PreparedPage>& pages, const cv::Mat& pictureMask) {
  // A run of one page answers false here even when a picture lies on its paper.
  if (pages.size() != 2 || pictureMask.empty()) return false;
  // The two masks must agree in size and type, which holds because both are 8-bit planes of the
  // source photo.
  for (const PreparedPage& page : pages)
    if (cv::countNonZero(pictureMask & page.support) != 0) return true;
  return false;
}

// The union of the pages' papers, in source pixels; without pages it is all zero.
cv::Mat spreadPageArea(const cv::Mat& image, const std::vector<PreparedPage>& pages) {
  cv::Mat area = cv::Mat::zeros(image.size(), CV_8U);
  for (const PreparedPage& page : pages) area |= page.support;
  return area;
}

template <size_t N>
double sumOfPages(const std::array<double, N>& values) {
  double total = 0;
  for (const double value : values) total += value;
  return total;
}

void writeProcessPages(cv::FileStorage& document, const std::array<std::string, 2>& reports) {
  document << "pages"
           << "[";
  // An empty report is skipped, so the array can be shorter than the page count and an entry's
  // position does not tell its page number.
  for (const std::string& report : reports) {
    if (report.empty()) continue;
    const cv::FileStorage parsed(report, cv::FileStorage::READ | cv::FileStorage::MEMORY);
    copyReportNode(document, parsed.root());
  }
  document << "]";
}

// The pages the book pipeline's own road took up, with what came of each.
void writePipelineFallbackPages(cv::FileStorage& document,
                                const std::vector<PipelineFallbackPage>& pages) {
  // The key is left out altogether when no page was taken up, so a reader must not expect an empty
  // array.
  if (pages.empty()) return;
  document << "book_pipeline_fallback"
           << "[";
  for (const PipelineFallbackPage& page : pages) {
    document << "{";
    document << "page" << page.page;
    writeText(document, "refusal", page.refusal);
    document << "flattened" << static_cast<int>(page.flattened);
    writeText(document, "reason", page.reason);
    if (!page.gray.empty()) writeText(document, "gray", page.gray);
    if (!page.binary.empty()) writeText(document, "binary", page.binary);
    document << "}";
  }
  document << "]";
}

// The document on one log line: its line breaks and their indentation dropped. Its strings hold
// no raw line break (the writer escapes them), so the JSON stays the same.
std::string profileLine(const std::string& text) {
  std::string line = "BOOKSCAN_PROFILE ";
  line.reserve(line.size() + text.size() + 1);
  // At a line break the inner loop stops on the last space of the indentation, and the outer step
  // moves past it. For example, a brace, a line break, four spaces and "a" come out as the brace
  // directly followed by "a". Spaces that do not follow a line break are kept.
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\n') {
      line += text[i];
      continue;
    }
    while (i + 1 < text.size() && text[i + 1] == ' ') ++i;
  }
  return line + "\n";
}

}  // namespace

void processSpread(SpreadResult& result, const cv::Mat& image, const fs::path& modelDirectory,
                   const fs::path& recognizerModel, int binaryScale, const fs::path& sourcePath,
                   const fs::path& processDirectory, bool writeIntermediateFiles,
                   std::unique_ptr<StageTimer> preparation, const std::string& sealModel,
                   const qd_bookscan_picture_options* pictureOptions,
                   const FinalSamplingSource* externalFingerSource,
                   const std::string& fingerModel) {
  processSpread(landedSpreadStageServices(), result, image, modelDirectory, recognizerModel,
                binaryScale, sourcePath, processDirectory, writeIntermediateFiles,
                std::move(preparation), sealModel, pictureOptions, externalFingerSource,
                fingerModel);
}

void processSpread(const SpreadStageServices& services, SpreadResult& result, const cv::Mat& image,
                   const fs::path& modelDirectory, const fs::path& recognizerModel, int binaryScale,
                   const fs::path& sourcePath, const fs::path& processDirectory,
                   bool writeIntermediateFiles, std::unique_ptr<StageTimer> preparation,
                   const std::string& sealModel, const qd_bookscan_picture_options* pictureOptions,
                   const FinalSamplingSource* externalFingerSource,
                   const std::string& fingerModel) {
  // Refused before any work, so a refused run leaves no process folder behind.
  if (image.empty() || image.type() != CV_8UC3)
    throw std::invalid_argument("Spread run requires a BGR8 photo");
  if (binaryScale != 0 && binaryScale != 2 && binaryScale != 4 && binaryScale != 8)
    throw std::invalid_argument("Binary scale must be 0, 2, 4 or 8");
  if (!fingerModel.empty() && externalFingerSource)
    throw std::invalid_argument("Do not combine external and automatic finger repair");
  if (externalFingerSource) externalFingerSource->validateReplacement(image);
  // Made only once every argument check has passed. A later failure does not remove the folder, so
  // a new attempt with the same path is refused.
  if (!processDirectory.empty()) makeProcessDirectory(processDirectory);
  if (!preparation) preparation = std::make_unique<StageTimer>();
  // Intermediate files go only into a run folder, never into the working folder.
  const bool intermediate = writeIntermediateFiles && !processDirectory.empty();

  const int64_t runStartNs = steadyNowNanoseconds();
  // Clears what an earlier run left in the caller's object, before references to it are handed to
  // the stages.
  result = SpreadResult();

  result.pictureRegions = spreadPictures(image, pictureOptions);
  const cv::Mat pictureMask = result.pictureRegions.empty()
                                  ? cv::Mat()
                                  : pictureRegionMask(image.size(), result.pictureRegions);

  const fs::path detectionDirectory =
      processDirectory.empty() ? fs::path() : processDirectory / "prepared";
  std::vector<PreparedPage> preparedPages = detectSpread(
      services, sourcePath, image, modelDirectory, detectionDirectory, intermediate, *preparation,
      result.detection, pictureOptions ? pictureOptions->detection : nullptr, pictureMask);
  const bool picturesTouchPages = picturesOnPaper(preparedPages, pictureMask);
  const cv::Mat creaseMask =
      result.detection.pages.size() == 2 ? verifiedCreaseMask(image, result.detection) : cv::Mat();
  tavisk::returnFreedMemory();  // the detection's planes, before the pages add theirs
  const double preparationSeconds = secondsSince(runStartNs);

  // Loaded once for both pages, before anything runs beside them (its session reads the rows of
  // both at the same time), and read once on a blank row: a model that cannot serve fails the run
  // here, named, instead of each page's text stages.
  std::array<std::shared_ptr<native_observation::TextRecognitionModel>, 2> recognitionModels;
  const int64_t recognizerStartNs = steadyNowNanoseconds();
  if (!preparedPages.empty()) {
    const auto model = native_observation::loadCheckedRecognitionModel(recognizerModel);
    // Both entries share one model. The local handle ends with this block; held longer, it would
    // keep the model loaded after both pages had let go of their shares. The checked access throws
    // if there were ever more than two pages.
    for (size_t page = 0; page < preparedPages.size(); ++page) recognitionModels.at(page) = model;
  }
  const double recognizerSeconds = secondsSince(recognizerStartNs);

  StampSupport stampSupport;
  cv::Mat stampLabels;
  std::shared_future<void> stampsDone;
  if (!sealModel.empty()) {
    // The page area is computed in the capture, on this thread, before the task starts. The task
    // must not read preparedPages itself, because each page moves its own entry out while the
    // stamp stage may still be running.
    stampsDone = launchAsync([&services, area = spreadPageArea(image, preparedPages), &stampSupport,
                              &image, &sealModel, &stampLabels] {
                   runStampStage(services, area, stampSupport, image, sealModel, stampLabels);
                 }).share();
  }

  std::promise<void> fingerPromise;
  std::shared_future<void> fingerDone;
  // The future becomes valid only with a finger model, and that validity is how later code tells
  // an automatic repair from none.
  if (!fingerModel.empty()) fingerDone = fingerPromise.get_future().share();
  bool fingerRan = false;
  // The stamp mask is bound by reference while it may still be unfilled; the finger stage sees its
  // content only after waiting for stampsDone.
  FingerStageContext fingerStage{fingerDone, fingerRan,   stampsDone,
                                 image,      pictureMask, stampSupport.mask,
                                 result,     fingerModel, fingerPromise};

  // Zeroed, so a page that never runs counts as failed, with no inference time and no report.
  std::array<double, 2> inferenceSeconds{};
  std::array<bool, 2> pageSucceeded{};
  std::array<std::string, 2> pageReports;

  cv::FileStorage document = openPageDocument("process.json");
  writeText(document, "engine", "native-gcs-v5-v3");
  document << "python_runtime" << 0;
  writeText(document, "source", sourcePath.string());
  document << "original_decode_count" << 1;
  // Records the effective setting: 0 when the caller asked for intermediate files but gave no
  // process folder.
  document << "intermediate_image_map_files" << static_cast<int>(intermediate);
  document << "preparation_seconds" << preparationSeconds;
  preparation->write(document, "preparation_breakdown_seconds");
  document << "verified_sampling_crease_pixels"
           << (creaseMask.empty() ? 0 : cv::countNonZero(creaseMask));

  // The members are filled by position, so this order must follow the struct's declaration. They
  // are references to locals of this call, which therefore must outlive both page calls.
  const SpreadPageContext context{
      recognitionModels, processDirectory,   result,        preparedPages,
      pictureMask,       picturesTouchPages, image,         modelDirectory,
      intermediate,      fingerStage,        fingerDone,    externalFingerSource,
      creaseMask,        stampsDone,         stampSupport,  pictureOptions,
      stampLabels,       binaryScale,        pageSucceeded, inferenceSeconds,
      pageReports};
  // Nothing filled by the pages or by the stamp and finger stages may be read before this returns.
  // An exception from here leaves the run without a process.json, since that file is written only
  // at the end.
  runSpreadPages(
      static_cast<int>(preparedPages.size()),
      [&services, &context](int page) { processSpreadPage(services, context, page); },
      [&services, &fingerStage] { runFingerStage(services, fingerStage); }, fingerStage);

  const FinalSamplingSource* replacement =
      finalSamplingReplacement(fingerDone.valid(), result.fingerSource, externalFingerSource);
  // Both branches of the photo choice name an existing image, so the reference binds to that image
  // and not to a temporary copy.
  const PipelineFallbackInputs fallbackInputs{replacement ? replacement->image : image,
                                              modelDirectory,
                                              pictureOptions ? pictureOptions->detection : nullptr,
                                              binaryScale,
                                              pictureMask,
                                              pictureOptions && pictureOptions->use_regions,
                                              stampLabels,
                                              stampSupport,
                                              processDirectory};
  // Has to come after the joins, since it rewrites output pages and success flags, and before
  // success_count. If page 1 succeeded and page 2 was refused for its text but then flattened, the
  // count becomes 2, while pageReports stays as the page drivers left it.
  const std::vector<PipelineFallbackPage> fallbackPages =
      flattenTextRefusedPages(services, fallbackInputs, result, pageSucceeded);

  document << "stamp_detection_seconds" << stampSupport.elapsed_ms / 1000;
  document << "finger_repair_seconds" << result.fingerSource.durationMs / 1000;
  // True for either kind of repair: a replacement given by the caller or one made by the finger
  // stage.
  if (externalFingerSource || !result.fingerSource.image.empty()) {
    writeText(document, "geometry_evidence_source", "immutable-original");
    writeText(document, "final_sampling_source", "mask-validated-replacement");
  }
  document << "recognizer_initialization_seconds" << recognizerSeconds;
  writePipelineFallbackPages(document, fallbackPages);
  writeProcessPages(document, pageReports);
  document << "success_count"
           << static_cast<int>(pageSucceeded[0]) + static_cast<int>(pageSucceeded[1]);
  // Covers the fallback as well, but not the argument checks before the start mark or the writing
  // of the file below.
  document << "seconds" << secondsSince(runStartNs);
  // The pages can run at the same time, so this sum is not a share of the elapsed seconds: 3 s and
  // 4 s give 7 even when they overlapped.
  document << "inference_seconds" << sumOfPages(inferenceSeconds);

  tavisk::returnFreedMemory();  // the pages' planes: the result keeps only its own
  // Closes the document, so every key must be written above. The same text serves the file and the
  // log line, and the log line does not depend on a process folder.
  const std::string text = finishJsonText(document);
  if (!processDirectory.empty()) writeFinishedJsonFile(processDirectory / "process.json", text);
  if (environmentFlag("QUENDAL_BOOKSCAN_PROFILE")) std::clog << profileLine(text);
}

}  // namespace quendal::bookscan::native_spread
