// Page detection, picture regions, re-fitting a saved geometry and the choice of one page, and
// the conversions between the page geometry record and the SDK's detection.
#include <QElapsedTimer>
#include <algorithm>

#include "services/BookScanService.h"
#include "services/BookScanServiceNative.h"
#include "tavisk/tavisk_bookscan_page_selection.hpp"
#include "tavisk/tavisk_bookscan_spread.hpp"

using quendal::bookscan::DetectionResult;
using quendal::bookscan::Layout;
using quendal::bookscan::PageGeometry;
using quendal::bookscan::Polyline;
using PageSplitResult = BookScanService::PageSplitResult;

namespace {

constexpr size_t kPictureErrorSize = 512;
// Compared with the detection's method text in detectPages, where an exact match allows the second
// attempt. If the pipeline reports another string, that attempt does not happen.
constexpr const char* kExperimentalPartitionMethod = "onnx-paper-spine-partition-experimental";

// Copies one SDK page into slot index of the geometry's per-page arrays. appendPageGeometry is the
// reverse, so a field added to one must be added to the other or it is lost on a round trip.
void fillPage(PageSplitResult& geometry, int index, const PageGeometry& page) {
  geometry.outlines[index] = BookScanServiceNative::polygonOf(page.outline);
  QPolygonF quad;
  for (const cv::Point2f& corner : page.quad) quad << QPointF(corner.x, corner.y);
  geometry.quads[index] = quad;
  geometry.outputSizes[index] = QSize(page.outputWidth, page.outputHeight);
  QList<QPolygonF> curves;
  for (const Polyline& curve : page.boundaries) curves << BookScanServiceNative::polygonOf(curve);
  geometry.boundaries[index] = curves;
  geometry.innerBoundaries[index] = BookScanServiceNative::polygonOf(page.analysisInnerEdge);
  geometry.innerEdges[index] = page.analysisInnerEdgeIndex;
}

void appendPageGeometry(DetectionResult& detection, const PageSplitResult& geometry, int index) {
  // Without exactly four corners the page is left out and the whole detection becomes invalid,
  // even if the geometry was marked valid. toDetection must therefore set the valid flag before
  // calling this.
  if (geometry.quads[index].size() != 4) {
    detection.valid = false;
    return;
  }
  PageGeometry page;
  for (int corner = 0; corner < 4; ++corner)
    page.quad[corner] = cv::Point2f(static_cast<float>(geometry.quads[index][corner].x()),
                                    static_cast<float>(geometry.quads[index][corner].y()));
  page.outline = BookScanServiceNative::polylineOf(geometry.outlines[index]);
  page.outputWidth = geometry.outputSizes[index].width();
  page.outputHeight = geometry.outputSizes[index].height();
  // At most four curves are taken. With only two in the list, curves 2 and 3 keep their default,
  // and a fifth would be ignored.
  for (int curve = 0; curve < std::min(4, int(geometry.boundaries[index].size())); ++curve)
    page.boundaries[curve] = BookScanServiceNative::polylineOf(geometry.boundaries[index][curve]);
  page.analysisInnerEdge = BookScanServiceNative::polylineOf(geometry.innerBoundaries[index]);
  page.analysisInnerEdgeIndex = geometry.innerEdges[index];
  detection.pages.push_back(std::move(page));
}

}  // namespace

namespace BookScanServiceNative {

QPolygonF polygonOf(const Polyline& points) {
  QPolygonF polygon;
  polygon.reserve(static_cast<int>(points.size()));
  for (const cv::Point2f& point : points) polygon << QPointF(point.x, point.y);
  return polygon;
}

Polyline polylineOf(const QPolygonF& polygon) {
  Polyline points;
  points.reserve(static_cast<size_t>(polygon.size()));
  // Qt's doubles are narrowed to the SDK's floats here, so a geometry that goes there and back may
  // differ in the last digits.
  for (const QPointF& point : polygon)
    points.emplace_back(static_cast<float>(point.x()), static_cast<float>(point.y()));
  return points;
}

std::vector<Polyline> polylinesOf(const QList<QPolygonF>& polygons) {
  std::vector<Polyline> lists;
  for (const QPolygonF& polygon : polygons) lists.push_back(BookScanServiceNative::polylineOf(polygon));
  return lists;
}

QList<QPolygonF> polygonsOf(const std::vector<Polyline>& lists) {
  QList<QPolygonF> polygons;
  for (const Polyline& points : lists) polygons << BookScanServiceNative::polygonOf(points);
  return polygons;
}

PageSplitResult fromDetection(const DetectionResult& detection) {
  PageSplitResult geometry;
  geometry.valid = detection.valid;
  geometry.needsReview = detection.needsReview;
  geometry.partial = detection.partial;
  geometry.sourceSize = QSize(detection.sourceWidth, detection.sourceHeight);
  geometry.experimentalPartition = detection.experimentalPartition;
  geometry.partitionCandidate = detection.partitionCandidate;
  geometry.boundaryRisk = detection.boundaryRisk;
  geometry.partitionReason = QString::fromStdString(detection.partitionReason);
  geometry.method = QString::fromStdString(detection.method);
  geometry.message = QString::fromStdString(detection.message);
  // Anything other than exactly two pages is reported as one, including a detection with no pages
  // at all. pageCount alone does not prove that slot 0 is filled.
  geometry.pageCount = detection.pages.size() == 2 ? 2 : 1;
  geometry.spine = BookScanServiceNative::polygonOf(detection.spine);
  // The line joins the two ends of the spine and ignores any bend between them. With fewer than
  // two points it keeps its default.
  if (geometry.spine.size() >= 2)
    geometry.spineLine = QLineF(geometry.spine.first(), geometry.spine.last());
  if (!detection.pages.empty()) {
    fillPage(geometry, 0, detection.pages[0]);
    // Bounds start as the first outline's box and are widened by the second. Outlines at x 100 to
    // 900 and 880 to 1700 give bounds from 100 to 1700.
    geometry.pagesBounds = geometry.outlines[0].boundingRect();
  }
  if (detection.pages.size() == 2) {
    fillPage(geometry, 1, detection.pages[1]);
    geometry.pagesBounds = geometry.pagesBounds.united(geometry.outlines[1].boundingRect());
  }
  return geometry;
}

// Picture regions have no place in the detection, so callers must carry them separately. The spine
// line and page bounds are also left out, but fromDetection derives them again.
DetectionResult toDetection(const PageSplitResult& geometry) {
  DetectionResult detection;
  detection.valid = geometry.valid;
  detection.needsReview = geometry.needsReview;
  detection.partial = geometry.partial;
  detection.sourceWidth = geometry.sourceSize.width();
  detection.sourceHeight = geometry.sourceSize.height();
  detection.method = geometry.method.toStdString();
  detection.message = geometry.message.toStdString();
  detection.partitionReason = geometry.partitionReason.toStdString();
  detection.experimentalPartition = geometry.experimentalPartition;
  detection.partitionCandidate = geometry.partitionCandidate;
  detection.boundaryRisk = geometry.boundaryRisk;
  appendPageGeometry(detection, geometry, 0);
  // The second page is recognised by its quad and not by pageCount. An empty quad means there is
  // no such page, while one with a wrong number of corners makes the detection invalid.
  if (!geometry.quads[1].isEmpty()) appendPageGeometry(detection, geometry, 1);
  detection.spine = BookScanServiceNative::polylineOf(geometry.spine);
  return detection;
}

}  // namespace BookScanServiceNative

PageSplitResult BookScanService::detectPages(const QImage& image, PageLayout layout,
                                             bool preview) {
  if (image.isNull()) return {};
  std::lock_guard lock(native_->mutex);
  try {
    auto& pipeline = native_->pipeline(preview, false);
    const cv::Mat photo = BookScanServiceNative::imageToBgrMat(image);
    DetectionResult detection = pipeline.detect(
        photo, layout == PageLayout::Spread ? Layout::TwoPageSpread : Layout::Automatic);
    // Only automatic layout gets a second attempt, as one dominant page on the stable pipeline,
    // and only after the experimental partition failed. The first detection, with its message, is
    // kept unless the retry is valid.
    if (layout == PageLayout::Auto && !detection.valid &&
        detection.method == kExperimentalPartitionMethod) {
      DetectionResult retry =
          native_->stablePipeline(preview).detect(photo, Layout::DominantPage);
      if (retry.valid) detection = std::move(retry);
    }
    std::vector<Polyline> regions;
    char error[kPictureErrorSize] = {};
    const QByteArray modelPath = sealModelPath().toUtf8();
    // May change the detection in place, so it has to follow the retry and come before the
    // conversion to a geometry. A result of 1 means the regions can be used; a negative one is
    // logged outside preview and detection goes on.
    const int refined = qd_bookscan_refine_picture_geometry(
        &photo, modelPath.constData(), preview ? 1 : 0, &detection, &regions, error,
        sizeof error);
    if (!preview) {
      if (refined < 0) qWarning() << "Book picture boundary check:" << error;
      // The gutter check needs an inner edge on both pages and is skipped in preview. A failure
      // marks the detection invalid and risky but keeps its pages, so the caller still receives
      // outlines along with the reason.
      if (detection.valid && detection.pages.size() == 2 &&
          !detection.pages[0].analysisInnerEdge.empty() &&
          !detection.pages[1].analysisInnerEdge.empty()) {
        QElapsedTimer timer;
        timer.start();
        std::string reason;
        if (!pipeline.preflightAutomaticGutter(photo, detection, reason)) {
          detection.valid = false;
          detection.needsReview = true;
          detection.boundaryRisk = true;
          detection.message += " " + reason;
        }
        qInfo() << "Book frozen-frame automatic gutter preflight: elapsedMs=" << timer.elapsed()
                << "valid=" << detection.valid << "reason=" << QString::fromStdString(reason);
      }
    }
    PageSplitResult geometry = BookScanServiceNative::fromDetection(detection);
    // On other results the known flag is not set, which leaves detectPictureRegions free to search
    // later.
    if (refined == 1) {
      geometry.pictureRegionsKnown = true;
      geometry.pictureRegions = BookScanServiceNative::polygonsOf(regions);
      geometry.automaticPictureRegions = geometry.pictureRegions;
    }
    return geometry;
  } catch (const std::exception& failure) {
    // An SDK exception does not reach the caller: it gets a geometry holding only the photo size
    // and the error text.
    PageSplitResult geometry;
    geometry.sourceSize = image.size();
    geometry.message = QString::fromUtf8(failure.what());
    return geometry;
  }
}

void BookScanService::detectPictureRegions(const QImage& image, PageSplitResult& geometry) {
  // Regions already known, including ones set by hand, are not searched for again or overwritten.
  if (image.isNull() || geometry.pictureRegionsKnown) return;
  std::lock_guard lock(native_->mutex);
  ProcessingScope scope(this, 120000);
  const cv::Mat photo = BookScanServiceNative::imageToBgrMat(image);
  std::vector<Polyline> regions;
  char error[kPictureErrorSize] = {};
  const QByteArray modelPath = sealModelPath().toUtf8();
  // Only a result of 1 changes the geometry. After a failure the known flag stays false, so a
  // later call tries again.
  if (qd_bookscan_detect_pictures(&photo, modelPath.constData(), &regions, error, sizeof error) ==
      1) {
    geometry.pictureRegions = BookScanServiceNative::polygonsOf(regions);
    geometry.pictureRegionsKnown = true;
    geometry.automaticPictureRegions = geometry.pictureRegions;
  } else {
    qWarning() << "Book picture detection failed:" << error;
  }
}

PageSplitResult BookScanService::prepareGeometry(const QImage& image, const PageSplitResult& saved,
                                                 bool refinePictures) const {
  // Saved coordinates are pixels of the original photo, so with another image size they would not
  // fit and are returned unchanged. The function uses neither native_ nor its pipelines and takes
  // no lock.
  if (image.isNull() || image.size() != saved.sourceSize) return saved;
  QString failure;
  try {
    DetectionResult detection = BookScanServiceNative::toDetection(saved);
    const cv::Mat photo = BookScanServiceNative::imageToBgrMat(image);
    // Regions set by hand do not move the page boundaries. The regions passed in are a local copy:
    // changes to the detection are kept, while the saved regions are restored below.
    if (refinePictures && !saved.pictureRegionsManual && !saved.pictureRegions.isEmpty()) {
      std::vector<Polyline> regions = BookScanServiceNative::polylinesOf(saved.pictureRegions);
      char error[kPictureErrorSize] = {};
      if (qd_bookscan_refine_picture_geometry(&photo, nullptr, 0, &detection, &regions, error,
                                              sizeof error) < 0)
        qWarning() << "Saved book picture boundary check:" << error;
    }
    std::string reason;
    if (quendal::bookscan::BookPipeline::preparePageGeometry(photo, detection, reason)) {
      PageSplitResult prepared = BookScanServiceNative::fromDetection(detection);
      // fromDetection knows nothing of picture regions; without these four lines the saved ones
      // would vanish.
      prepared.automaticPictureRegions = saved.automaticPictureRegions;
      prepared.pictureRegions = saved.pictureRegions;
      prepared.pictureRegionsKnown = saved.pictureRegionsKnown;
      prepared.pictureRegionsManual = saved.pictureRegionsManual;
      return prepared;
    }
    failure = QString::fromStdString(reason);
  } catch (const std::exception& error) {
    failure = QString::fromUtf8(error.what());
  }
  qWarning() << "Saved book geometry fit:" << failure;
  // When fitting fails, the saved geometry is kept and flagged for review, so the user's page
  // range is not lost.
  PageSplitResult kept = saved;
  kept.needsReview = true;
  kept.boundaryRisk = true;
  return kept;
}

BookScanService::SinglePageChoice BookScanService::selectSinglePage(
    const PageSplitResult& geometry, int side) {
  qd_bookscan_single_page_request request;
  request.valid = geometry.valid ? 1 : 0;
  request.width = geometry.sourceSize.width();
  request.height = geometry.sourceSize.height();
  request.page_count = geometry.pageCount == 2 ? 2 : 1;
  request.method = geometry.method.toStdString();
  for (int page = 0; page < request.page_count; ++page) {
    // The quad is preferred, and the outline stands in when the quad has fewer than three points.
    // Both are members of geometry, so the reference copies nothing.
    const QPolygonF& points =
        geometry.quads[page].size() >= 3 ? geometry.quads[page] : geometry.outlines[page];
    auto& target = page == 0 ? request.first_outline : request.second_outline;
    for (const QPointF& point : points) target.push_back({point.x(), point.y()});
  }
  qd_bookscan_single_page_choice answer;
  // Set before the call so that a reason is present even if the call does not write one.
  answer.reason = "invalid-geometry";
  qd_bookscan_select_single_page(&request, side, &answer);
  SinglePageChoice choice;
  choice.pageIndex = answer.page;
  choice.side = answer.side;
  choice.reason = QString::fromLatin1(answer.reason != nullptr ? answer.reason : "");
  choice.firstScore = answer.first_score;
  choice.secondScore = answer.second_score;
  return choice;
}
