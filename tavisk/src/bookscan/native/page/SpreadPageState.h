#pragma once

// What one page call of a spread run shares between its stages: the page's working state, the
// page report and its closing keys, the composition document of the text fields, and the page
// folder. Every number of a page report is finite: the run parses the report into its own
// document, and OpenCV's reader refuses the `.Inf` and `.Nan` its writer puts for the others.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <opencv2/core.hpp>
#include <span>
#include <string>
#include <vector>

#include "bookscan/native/camera_map/MixedPageGeometry.h"
#include "bookscan/native/documents/SampledPage.h"
#include "bookscan/native/documents/StageTimer.h"
#include "bookscan/native/observations/TextRecognizer.h"
#include "bookscan/native/spread/SpreadRecords.h"
#include "bookscan/surface/BookPageSurface.h"

namespace quendal::bookscan::native_spread {

// The working state of one page call; nothing of it outlives the call.
struct SpreadPageState {
  bool hasPictures = false;  // the page's own picture mask has a pixel
  bool mixedPage = false;    // hasPictures, or pictures touch the pages
  int32_t outputWidth = 0;   // size of every map of the page
  int32_t outputHeight = 0;
  cv::Mat pagePictureMask;  // GRAY8 of the photo's size, or empty
  cv::Mat cameraMap;        // CV_32FC2 of the output size: output pixel to source position
  cv::Mat physicalMap;      // the four-edge baseline of a mixed page
  MixedPageMapAudit audit;  // the audit of the last kept mixed-page map
  double gcsWeight = 0;     // weights of the kept GCS and grid-model proposals
  double uvdocWeight = 0;
  bool uvdocApplied = false;
  bool xApplied = false;
  bool yApplied = false;
  bool fullPageApplied = false;
  bool edgeApplied = false;
  SampledPage pageSample;     // the source sampled through cameraMap
  cv::Mat outputPictureMask;  // the picture mask through cameraMap (mixed pages)
  int32_t observedRows = 0;
  cv::FileStorage surface;  // the V3 surface of a text page, read-only
  cv::Mat finalMap;         // the map final sampling uses
  cv::Mat sourceMask;       // GRAY8 of the source size: the paper final sampling uses
  double minimumJacobian = 0;
  int64_t textGeometryStartNs = 0;  // steady-clock mark of "text-geometry"
};

// What the stages of one page call read and write besides its state. Everything refers to the
// page call's own objects, which outlive its stages.
struct SpreadPageCall {
  const SpreadPageContext& context;
  int page;                                // 1 or 2: the index of every per-page slot + 1
  PreparedPage& prepared;                  // the page's own copy; planes released when done
  const BookPageSurface& physicalSurface;  // the prepared edges over the prepared support
  // Gone after "text-geometry", the last stage that reads.
  native_observation::TextRecognizer& recognizer;
  cv::FileStorage& report;  // the page report, "page.json"
  StageTimer& timer;
  const std::filesystem::path& pageFolder;  // empty without a run folder
};

// An empty in-memory JSON document for writing under `name` (ending in ".json").
cv::FileStorage openPageDocument(const std::string& name);

// The state at the page's start: the prepared page's output size, its support as source mask.
SpreadPageState startPageState(const PreparedPage& page);

// processDirectory / "page-<page>", created unless it exists; empty without a run folder. A
// failure is a std::filesystem::filesystem_error of "create_directory" with the path.
std::filesystem::path makePageFolder(const std::filesystem::path& processDirectory, int page);

// "uvdoc-picture-candidate-v1", "gcs-picture-boundary-v2" or "gcs-physical-page".
const char* geometryMode(const SpreadPageState& state);

// A page report number: -1 in place of a value that is not finite.
void writeReportNumber(cv::FileStorage& report, const std::string& key, double value);
// A list of page report numbers, each as writeReportNumber writes it.
void writeReportNumbers(cv::FileStorage& report, const std::string& key,
                        std::span<const double> values);

// Writes `key` with a list that `body` fills; the list is closed also when `body` throws, so
// that whatever the page reports next stays a key of the report's top-level mapping.
void writeReportList(cv::FileStorage& report, const std::string& key,
                     const std::function<void()>& body);

// The keys of a page that finished "book-binarization": "success" 1, its size (`pageSize`, the
// final map's), minimum Jacobian, source ink loss and the names of its tone and bi-level images
// ("binary" is empty at binary scale 0). Without a page folder the names are the relative ones.
void writePageSuccess(cv::FileStorage& report, const SpreadPageState& state, cv::Size pageSize,
                      double sourceInkLoss, const std::filesystem::path& pageFolder,
                      int binaryScale);
// "success" 0 and "message".
void writePageFailure(cv::FileStorage& report, const std::string& message);
// "breakdown_seconds" (the timer's laps) and "seconds" since the page's start mark.
void writePageExit(cv::FileStorage& report, const StageTimer& timer, int64_t pageStartNs);

// Closes the report and returns the writer's own text, which OpenCV's reader parses again: the
// run copies it into its document, whose writing filters it into strict JSON.
std::string closePageReport(cv::FileStorage& report);

// The composition of the text fields, into an empty document: the output size, the fields'
// knots, each direction's coefficients when it was applied (else an empty list), and the ink
// guard's gain lists. Lists are read with readNumericArray and fail as it does.
void writeComposition(cv::FileStorage& composition, cv::Size output, const cv::FileNode& fields,
                      const std::vector<double>& gainKnots, const std::vector<double>& gainValues);

// The page sample a stage leaves behind when it keeps a new camera map: the photo sampled through
// the state's cameraMap, of which only the grey and coverage planes are kept. With intermediate
// files and a page folder the map goes to "<stage>-map.f32" and the sample and its reading grey
// into the folder "<stage>".
void sampleStageMap(const SpreadPageCall& call, SpreadPageState& state, const char* stage);

}  // namespace quendal::bookscan::native_spread
