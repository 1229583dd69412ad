/*
 * Reads a saved JSON record back into a page geometry and scan parameters. savedBookGeometry is
 * strict: it fills a local geometry through readPage and pictureRegionsFrom and answers nothing as
 * soon as a required part is refused. applySavedBookOptions is lenient: it changes the caller's
 * parameters in place and replaces or skips what it cannot use. Points pass through
 * polylineFromJson, whose empty result stands for both missing and malformed input.
 */
#include "viewmodels/modules/BookSavedGeometry.h"

#include <QJsonArray>
#include <algorithm>
#include <cmath>

namespace {

constexpr int kMostPictureRegions = 64;
// The page pipeline's limits: a longer side or a larger page is refused there.
constexpr int kLongestOutputSide = 32766;
constexpr qint64 kLargestOutputPage = 12000000;

// A missing list reads as an empty one and is accepted, while one bad region or a 65th refuses the
// whole list. A malformed point empties its polygon, so the test for four corners catches that
// too.
std::optional<QList<QPolygonF>> pictureRegionsFrom(const QJsonValue& value) {
  const QJsonArray array = value.toArray();
  if (array.size() > kMostPictureRegions) return std::nullopt;
  QList<QPolygonF> regions;
  for (const QJsonValue& entry : array) {
    QPolygonF region = polylineFromJson(entry);
    if (region.size() != 4) return std::nullopt;
    regions << region;
  }
  return regions;
}

// 3.0 passes and 2.5 does not; a missing value or a text is no number and fails as well.
bool integral(const QJsonValue& value) {
  return value.isDouble() && std::isfinite(value.toDouble()) &&
         std::floor(value.toDouble()) == value.toDouble();
}

// The slot is written only after the last check, so a refused page leaves `geometry` as it was.
bool readPage(const QJsonObject& page, int slot, BookScanService::PageSplitResult& geometry) {
  const QPolygonF quad = polylineFromJson(page.value(QStringLiteral("quad")));
  if (quad.size() != 4) return false;
  QList<QPolygonF> boundaries;
  // An unreadable curve stays in the list as an empty polyline, so the curves after it keep their
  // positions.
  for (const QJsonValue& curve : page.value(QStringLiteral("boundaries")).toArray())
    boundaries << polylineFromJson(curve);
  const int width = page.value(QStringLiteral("output_width")).toInt(0);
  const int height = page.value(QStringLiteral("output_height")).toInt(0);
  if (width <= 1 || height <= 1) return false;
  // The limit itself is allowed: 4000 x 3000 is exactly 12000000 and passes, 4000 x 3001 is
  // refused.
  if (width > kLongestOutputSide || height > kLongestOutputSide ||
      qint64(width) * height > kLargestOutputPage)
    return false;
  int innerEdge = -1;
  QPolygonF innerBoundary;
  const QJsonValue edge = page.value(QStringLiteral("analysis_inner_edge"));
  const QJsonValue inner = page.value(QStringLiteral("analysis_inner_boundary"));
  // Records with neither value are accepted and keep -1 with an empty boundary. Once one is
  // present the two must agree: -1 needs an empty array, 0 to 3 a polyline of at least two points.
  // A boundary without an edge fails the whole-number test.
  if (!edge.isUndefined() || !inner.isUndefined()) {
    if (!integral(edge)) return false;
    const double index = edge.toDouble();
    if (index == -1) {
      if (!inner.isArray() || !inner.toArray().isEmpty()) return false;
    } else {
      if (index < 0 || index > 3) return false;
      innerBoundary = polylineFromJson(inner);
      if (innerBoundary.size() < 2) return false;
      innerEdge = int(index);
    }
  }
  geometry.quads[slot] = quad;
  geometry.boundaries[slot] = boundaries;
  geometry.outputSizes[slot] = QSize(width, height);
  geometry.outlines[slot] = polylineFromJson(page.value(QStringLiteral("outline")));
  geometry.innerBoundaries[slot] = innerBoundary;
  geometry.innerEdges[slot] = innerEdge;
  return true;
}

// A number outside the range is clamped, 1.7 to 1.0 and -0.2 to 0.0; only a value that is no
// number gives the fallback.
double strengthFrom(const QJsonObject& object, const char* key, double fallback) {
  const QJsonValue value = object.value(QLatin1String(key));
  return value.isDouble() ? std::clamp(value.toDouble(), 0.0, 1.0) : fallback;
}

}  // namespace

// All or nothing: one malformed or non-finite point empties the whole polyline, so no shape comes
// back with a corner missing. Callers that need points have to test the size.
QPolygonF polylineFromJson(const QJsonValue& value) {
  QPolygonF polyline;
  for (const QJsonValue& element : value.toArray()) {
    const QJsonArray point = element.toArray();
    if (!element.isArray() || point.size() != 2 || !point[0].isDouble() || !point[1].isDouble())
      return {};
    const double x = point[0].toDouble();
    const double y = point[1].toDouble();
    if (!std::isfinite(x) || !std::isfinite(y)) return {};
    polyline << QPointF(x, y);
  }
  return polyline;
}

std::optional<BookScanService::PageSplitResult> savedBookGeometry(const QJsonObject& record,
                                                                  QSize imageSize) {
  const QJsonObject detection = record.value(QStringLiteral("detection")).toObject();
  const QJsonArray pages = detection.value(QStringLiteral("pages")).toArray();
  if (pages.size() != 1 && pages.size() != 2) return std::nullopt;
  // The saved coordinates belong to an image of exactly this size. A missing size reads as 0 and
  // so matches no image with pixels.
  if (detection.value(QStringLiteral("source_width")).toInt(0) != imageSize.width() ||
      detection.value(QStringLiteral("source_height")).toInt(0) != imageSize.height())
    return std::nullopt;
  BookScanService::PageSplitResult geometry;
  geometry.sourceSize = imageSize;
  geometry.valid = true;
  geometry.needsReview = true;
  // Read as a number: a JSON true counts as 0 here, unlike the flags below.
  geometry.partial = detection.value(QStringLiteral("partial")).toInt(0) != 0;
  geometry.pageCount = pages.size() == 2 ? 2 : 1;
  geometry.method = QStringLiteral("saved_geometry");
  geometry.pictureRegionsKnown = detection.value(QStringLiteral("picture_regions_known")).toBool();
  geometry.pictureRegionsManual =
      detection.value(QStringLiteral("picture_regions_manual")).toBool();
  const auto automatic =
      pictureRegionsFrom(detection.value(QStringLiteral("automatic_picture_regions")));
  const auto regions = pictureRegionsFrom(detection.value(QStringLiteral("picture_regions")));
  if (!automatic || !regions) return std::nullopt;
  geometry.automaticPictureRegions = *automatic;
  geometry.pictureRegions = *regions;
  // The spine is optional: an unreadable one ends up empty and does not refuse the geometry.
  geometry.spine = polylineFromJson(detection.value(QStringLiteral("spine")));
  for (int slot = 0; slot < pages.size(); ++slot)
    if (!readPage(pages[slot].toObject(), slot, geometry)) return std::nullopt;
  return geometry;
}

// Page mode comes first because the side is taken only when the resulting mode is a single page,
// even if that mode was the caller's own.
bool applySavedBookOptions(const QJsonObject& record, BookScanParams& params) {
  const QJsonValue pageMode = record.value(QStringLiteral("page_mode"));
  if (pageMode.isDouble()) {
    // A fraction or a wrong type turns into -1 and fails the range test, which keeps the caller's
    // mode; the effect below works the same way.
    const int mode = pageMode.toInt(-1);
    if (mode >= 0 && mode <= 3) params.pageMode = static_cast<BookPageMode>(mode);
  }
  const QJsonValue side = record.value(QStringLiteral("selected_page_side"));
  if (params.pageMode == BookPageMode::SinglePage && !side.isUndefined())
    params.singlePageSide = std::clamp(side.toInt(-1), -1, 1);
  const QJsonValue effect = record.value(QStringLiteral("effect"));
  if (effect.isDouble()) {
    const int value = effect.toInt(-1);
    if (value >= 0 && value <= 6) params.outputEffect = bookOutputEffect(value);
  }
  // From here on a missing entry overwrites the caller's value with a fixed default instead of
  // keeping it.
  params.preservePictureTone = record.value(QStringLiteral("preserve_picture_tone")).toBool(true);
  params.removeFingers = record.value(QStringLiteral("remove_fingers")).toBool(false);
  params.binaryQuality = record.value(QStringLiteral("binary_quality")).toInt(0) == 1
                             ? BookBinaryQuality::Standard
                             : BookBinaryQuality::Fine;
  const QJsonObject enhancement = record.value(QStringLiteral("enhancement")).toObject();
  // The fallbacks are those of fresh settings, not the strengths already in `params`; without an
  // "enhancement" object all three apply.
  const BookEnhancementSettings defaults;
  params.enhancement.faintInkRetention =
      strengthFrom(enhancement, "faint_ink_retention", defaults.faintInkRetention);
  params.enhancement.speckleRemoval =
      strengthFrom(enhancement, "speckle_removal", defaults.speckleRemoval);
  params.enhancement.bleedthroughSuppression =
      strengthFrom(enhancement, "bleedthrough_suppression", defaults.bleedthroughSuppression);
  params.enhancement.repairStrokes =
      enhancement.value(QStringLiteral("repair_strokes")).toBool(true);
  // The result says nothing about how well the options were read: it is the record's confirmation
  // flag, and true when the record has none.
  return record.value(QStringLiteral("manual_confirmation")).toBool(true);
}
