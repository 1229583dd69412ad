/*
 * Sets up the state a page call starts from, writes the page report and the composition document,
 * and refreshes the page sample after a map change. The report is one open storage that the page's
 * stages append to, so its keys follow the order of the calls. A page ends with its success or
 * failure keys, then the exit keys, and closing comes last because it releases the storage.
 */
#include "bookscan/native/page/SpreadPageState.h"

#include <cmath>
#include <string>
#include <system_error>

#include "bookscan/native/camera_map/PageSampler.h"
#include "bookscan/native/documents/RunArtefacts.h"
#include "bookscan/native/documents/RunDocuments.h"
#include "bookscan/native/v5/V5FieldSolve.h"
#include "bookscan/tone/PaperNormalization.h"

namespace quendal::bookscan::native_spread {

namespace fs = std::filesystem;

// With MEMORY the name serves to pick the format by its extension and no file is created. Two open
// documents may therefore share a name, as the input and the result in solveFullPageTextSurface
// do.
cv::FileStorage openPageDocument(const std::string& name) {
  return cv::FileStorage(name, cv::FileStorage::WRITE | cv::FileStorage::MEMORY);
}

SpreadPageState startPageState(const PreparedPage& page) {
  SpreadPageState state;
  state.outputWidth = page.outputWidth;
  state.outputHeight = page.outputHeight;
  // Copying a cv::Mat shares its pixels: writing into sourceMask would change the page's support
  // too. Give sourceMask a new matrix instead, as mapTextPageSurface does.
  state.sourceMask = page.support;
  return state;
}

fs::path makePageFolder(const fs::path& processDirectory, int page) {
  if (processDirectory.empty()) return {};
  fs::path folder = processDirectory / ("page-" + std::to_string(page));
  std::error_code error;
  // An existing folder is no error and makes the call return false, so the error code is tested
  // and not the result. One level is created: processDirectory itself must already exist.
  fs::create_directory(folder, error);
  if (error) throw fs::filesystem_error("create_directory", folder, error);
  return folder;
}

const char* geometryMode(const SpreadPageState& state) {
  // The order decides: a page with pictures whose grid-model candidate was kept has both flags set
  // and must report the candidate. A mixed page without pictures of its own falls through to
  // "gcs-physical-page".
  if (state.uvdocApplied) return "uvdoc-picture-candidate-v1";
  return state.hasPictures ? "gcs-picture-boundary-v2" : "gcs-physical-page";
}

void writeReportNumber(cv::FileStorage& report, const std::string& key, double value) {
  cv::write(report, key, std::isfinite(value) ? value : -1.0);
}

void writeReportNumbers(cv::FileStorage& report, const std::string& key,
                        std::span<const double> values) {
  report << key << "[";
  // Elements of a list carry no key, so each number is written without a name.
  for (const double value : values) writeReportNumber(report, std::string(), value);
  report << "]";
}

void writeReportList(cv::FileStorage& report, const std::string& key,
                     const std::function<void()>& body) {
  report << key << "[";
  try {
    body();
  } catch (...) {
    // Entries that `body` wrote before it threw stay in the list, and the exception travels on
    // unchanged.
    report << "]";
    throw;
  }
  report << "]";
}

void writePageSuccess(cv::FileStorage& report, const SpreadPageState& state, cv::Size pageSize,
                      double sourceInkLoss, const fs::path& pageFolder, int binaryScale) {
  report << "success" << 1 << "width" << pageSize.width << "height" << pageSize.height;
  writeReportNumber(report, "minimum_jacobian", state.minimumJacobian);
  writeReportNumber(report, "prepared_source_ink_loss_fraction", sourceInkLoss);
  writeText(report, "gray", (pageFolder / "enhanced" / "tone.png").string());
  writeText(report, "binary",
            binaryScale == 0 ? std::string() : (pageFolder / "enhanced" / "binary.png").string());
}

void writePageFailure(cv::FileStorage& report, const std::string& message) {
  report << "success" << 0;
  writeText(report, "message", message);
}

void writePageExit(cv::FileStorage& report, const StageTimer& timer, int64_t pageStartNs) {
  timer.write(report, "breakdown_seconds");
  writeReportNumber(report, "seconds", secondsSince(pageStartNs));
}

std::string closePageReport(cv::FileStorage& report) { return report.releaseAndGetString(); }

void writeComposition(cv::FileStorage& composition, cv::Size output, const cv::FileNode& fields,
                      const std::vector<double>& gainKnots, const std::vector<double>& gainValues) {
  composition << "width" << output.width << "height" << output.height;
  // Knots are written for both directions whatever was applied. With x alone applied, the document
  // has both knot lists, the x coefficients, an empty "y" and, from composedFieldMap, empty gain
  // lists.
  writeNumberList(composition, "x_knots", readNumericArray(fields["x_knots"]));
  writeNumberList(composition, "y_knots", readNumericArray(fields["y_knots"]));
  writeNumberList(composition, "x", appliedCoefficients(fields["x"]));
  writeNumberList(composition, "y", appliedCoefficients(fields["y"]));
  writeNumberList(composition, "gain_knots", gainKnots);
  writeNumberList(composition, "gain_values", gainValues);
}

void sampleStageMap(const SpreadPageCall& call, SpreadPageState& state, const char* stage) {
  state.pageSample =
      samplePageThroughMap(call.context.image, call.prepared.support, state.cameraMap);
  if (call.context.writeIntermediateFiles && !call.pageFolder.empty()) {
    const std::filesystem::path folder = call.pageFolder / stage;
    std::filesystem::create_directories(folder);
    writeCameraMap(call.pageFolder / (std::string(stage) + "-map.f32"), state.cameraMap);
    writePageImages(folder, state.pageSample);
    writePng(folder / "reading-native.png",
             normalizePaper(state.pageSample.gray, state.pageSample.coverage));
  }
  // The colour plane goes last because writePageImages above is handed the whole sample.
  state.pageSample.page.release();
}

}  // namespace quendal::bookscan::native_spread
