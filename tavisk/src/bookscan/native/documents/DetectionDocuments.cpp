/*
 * Writes detection results and prepared page records as JSON through cv::FileStorage. The two
 * document writers only add keys to a storage that the caller has opened, and the two report
 * writers wrap them: they open a storage in memory, fill it and pass it to writeJsonFile with the
 * target path.
 */
#include "bookscan/native/documents/DetectionDocuments.h"

#include "bookscan/native/documents/RunDocuments.h"

namespace quendal::bookscan::native_spread {
namespace {

// With MEMORY set, OpenCV collects the text in a buffer and creates no file of this name; the
// .json ending selects the format.
cv::FileStorage openMemoryDocument() {
  return cv::FileStorage("memory.json", cv::FileStorage::WRITE | cv::FileStorage::MEMORY);
}

}  // namespace

// Keys and values alternate on the stream, so a key must be followed directly by its value or by
// the helper that writes it. The flags are stored as integers, 0 or 1.
void writeDetectionDocument(cv::FileStorage& document, const DetectionResult& detection) {
  document << "valid" << static_cast<int>(detection.valid);
  document << "needs_review" << static_cast<int>(detection.needsReview);
  document << "partial" << static_cast<int>(detection.partial);
  writeText(document, "message", detection.message);
  writeText(document, "method", detection.method);
  document << "elapsed_ms" << detection.elapsedMs;
  document << "spine";
  writePointPairs(document, detection.spine);
  document << "pages"
           << "[";
  // The elements of a list carry no key, so each page opens its own map at once. Without pages the
  // list is still written, but empty.
  for (const PageGeometry& page : detection.pages) {
    document << "{";
    document << "quad";
    writePointPairs(document, std::vector<cv::Point2f>(page.quad.begin(), page.quad.end()));
    document << "outline";
    writePointPairs(document, page.outline);
    document << "boundaries"
             << "[";
    // Each boundary becomes an unnamed element of the list, in the order of page.boundaries.
    for (const Polyline& boundary : page.boundaries) writePointPairs(document, boundary);
    document << "]";
    document << "output_width" << page.outputWidth;
    document << "output_height" << page.outputHeight;
    document << "}";
  }
  document << "]";
}

void writePreparedPageDocument(cv::FileStorage& document, const PreparedPageDocument& page) {
  writeText(document, "source", page.source);
  document << "page" << page.page;
  document << "source_width" << page.sourceSize.width;
  document << "source_height" << page.sourceSize.height;
  document << "analysis_width" << page.analysisSize.width;
  document << "analysis_height" << page.analysisSize.height;
  document << "output_width" << page.outputSize.width;
  document << "output_height" << page.outputSize.height;
  document << "analysis_to_source" << page.analysisToSource;
  writeText(document, "input", page.input);
  writeText(document, "source_support", page.sourceSupport);
  document << "paired_crease_verified" << static_cast<int>(page.pairedCreaseVerified);
  document << "source_ink_loss_fraction" << page.sourceInkLossFraction;
  document << "raw_ink_loss_fraction" << page.rawInkLossFraction;
}

void writeDetectionReport(const std::filesystem::path& path, const DetectionResult& detection) {
  cv::FileStorage document = openMemoryDocument();
  writeDetectionDocument(document, detection);
  writeJsonFile(path, document);
}

void writePreparedPageReport(const std::filesystem::path& path, const PreparedPageDocument& page) {
  cv::FileStorage document = openMemoryDocument();
  writePreparedPageDocument(document, page);
  writeJsonFile(path, document);
}

}  // namespace quendal::bookscan::native_spread
