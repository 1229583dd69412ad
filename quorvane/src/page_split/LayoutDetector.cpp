/*
 * Finds how a scanned image divides into pages. It first looks for vertical lines such as a fold
 * or a paper edge, and only if these give no layout does it binarize the image and study where the
 * content lies across the width. The content path works on a scaled, cleaned and straightened
 * copy; a transform gathers the scaling, halving and shearing along the way, and its inverse
 * brings the layout back. Each step that changes the copy's geometry must therefore be entered in
 * that transform, in the same order.
 */
#include "page_split/LayoutDetector.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <deque>
#include <vector>

#include "core/DebugImages.h"
#include "core/ImageMetadata.h"
#include "core/ImageSizeLimit.h"
#include "core/ProjectPages.h"
#include "imaging/BinaryImage.h"
#include "imaging/ConnectedComponentEraser.h"
#include "imaging/GrayImage.h"
#include "imaging/Morphology.h"
#include "imaging/OrthogonalRotation.h"
#include "imaging/RasterOp.h"
#include "imaging/ReduceThreshold.h"
#include "imaging/RunSpanFinder.h"
#include "imaging/ScaleToGray.h"
#include "imaging/SeedFill.h"
#include "imaging/Shear.h"
#include "imaging/SkewFinder.h"
#include "imaging/SlicedHistogram.h"
#include "page_split/SpanLayouts.h"
#include "page_split/VerticalLineDetector.h"

namespace page_split {

namespace {

using namespace imageproc;

constexpr int kMaxLayoutLines = 8;
// 300 dpi in dots per metre, about 11811, the unit in which QImage gives its resolution.
constexpr double kContentDotsPerMetre = 300 * 39.37007874015748;

double middleX(const QLineF& line) { return (line.x1() + line.x2()) / 2; }

QLineF leftEdgeOf(const QRectF& rect) { return QLineF(rect.topLeft(), rect.bottomLeft()); }
QLineF rightEdgeOf(const QRectF& rect) { return QLineF(rect.topRight(), rect.bottomRight()); }

// Lines must be sorted from left to right, as the front and back ones are taken as the page's
// edges. The result is empty only for PAGE_PLUS_OFFCUT without lines, which sends the caller on to
// the content; the other types settle for the uncut page.
std::optional<PageLayout> singlePageFromLines(LayoutType layoutType,
                                              const std::vector<QLineF>& lines,
                                              const QRectF& rect) {
  const double cx = rect.center().x();
  const auto nearCentre = [&](const QLineF& line) {
    // Lines this near the middle are not taken for paper edges. In a rectangle from 0 to 1000 the
    // limit is 325, so a line at 200 leaves the page uncut while one at 100 cuts it.
    return std::abs(cx - middleX(line)) <= 0.65 * cx;
  };
  if (layoutType != PAGE_PLUS_OFFCUT &&
      (lines.empty() ||
       (nearCentre(lines.front()) && (lines.size() < 2 || nearCentre(lines.back()))))) {
    return PageLayout(rect);
  }
  if (lines.empty()) {
    return std::nullopt;
  }
  if (lines.size() >= 2) {
    return PageLayout(rect, lines.front(), lines.back());
  }
  // A single line in the right half is the page's right edge and one in the left half its left
  // edge; the other edge is the image's own.
  if (cx <= middleX(lines.front())) {
    return PageLayout(rect, leftEdgeOf(rect), lines.front());
  }
  return PageLayout(rect, lines.front(), rightEdgeOf(rect));
}

// From here on the page is at 150 dpi, without specks and without the dark shadows a book's
// edges and the scanner's lid leave along the borders.
BinaryImage removeGarbageAndShadows(const BinaryImage& bw, DebugImages* debugImages) {
  BinaryImage reduced = ReduceThreshold(bw).reduce(2).image();
  if (debugImages) debugImages->add(reduced, "reduced");

  // Only pieces with a black run of at least 4 pixels across or down leave a seed. The fill then
  // restores those pieces whole, so letters keep their shape while specks vanish.
  BinaryImage seed = openBrick(reduced, QSize(4, 1), WHITE);
  rasterOp<RopOr<RopSrc, RopDst>>(seed, openBrick(reduced, QSize(1, 4), WHITE));
  reduced = seedFill(seed, reduced, EightConnected);
  if (debugImages) debugImages->add(reduced, "garbage_removed");

  // Only solid black blocks of at least 200 by 14 or 14 by 300 pixels survive here, far more than
  // the strokes of ordinary text fill.
  seed = openBrick(reduced, QSize(200, 14), BLACK);
  rasterOp<RopOr<RopSrc, RopDst>>(seed, openBrick(reduced, QSize(14, 300), BLACK));
  if (debugImages) debugImages->add(seed, "shadows_seed");

  // The fill runs inside a slightly thickened picture, so it crosses gaps of up to two pixels and
  // takes the ragged rim of a shadow too. Whatever it reaches is then erased from the page,
  // including print that touches a shadow.
  const BinaryImage shadows =
      seedFill(seed, dilateBrick(reduced, Brick(QSize(3, 3)), WHITE), EightConnected);
  if (debugImages) debugImages->add(shadows, "shadowsDilated");
  rasterOp<RopAnd<RopDst, RopComplement<RopSrc>>>(reduced, shadows);
  return reduced;
}

// The boxes of the components big and square enough to be text or pictures.
BinaryImage contentBoxes(const BinaryImage& bw) {
  BinaryImage content(bw.size(), WHITE);
  ConnectedComponentEraser eraser(bw, EightConnected);
  for (ConnectedComponent cc = eraser.nextComponent(); cc.pixelCount != 0;
       cc = eraser.nextComponent()) {
    const QRect& box = cc.boundingBox;
    // Tall thin shapes such as rules are left out: a box of 5 by 30 pixels passes, one of 5 by 31
    // does not. Wide ones are kept.
    if (box.width() > 4 && box.height() > 4 && box.height() <= 6 * box.width()) {
      // The whole box is filled, so the column counts reflect the extent of a component and not
      // its ink, and open letters leave no gaps.
      content.fill(box, BLACK);
    }
  }
  return content;
}

void addSpansImage(DebugImages* debugImages, const std::deque<Span>& spans, const BinaryImage& bw,
                   const QString& name) {
  if (!debugImages) return;
  QImage canvas = bw.toQImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&canvas);
  for (const Span& span : spans) {
    painter.fillRect(QRect(span.begin, 0, span.end - span.begin, canvas.height()),
                     QColor(255, 0, 0, 80));
  }
  painter.end();
  debugImages->add(canvas, name);
}

// Counts the black pixels of the content boxes in each column and turns the counts into spans of
// content. The edge flags matter for a single page only; for two pages the end spans are trimmed
// before the split is chosen.
PageLayout layoutFromSpans(LayoutType layoutType, int numPages, const BinaryImage& bw,
                           bool leftEdgeBlack, bool rightEdgeBlack, DebugImages* debugImages) {
  const BinaryImage content = contentBoxes(bw);
  if (debugImages) debugImages->add(content, "ccImg");
  std::deque<Span> spans;
  RunSpanFinder(2, 8).find(SlicedHistogram(content, SlicedHistogram::Columns).counts(),
                           [&](const Span& span) { spans.push_back(span); });
  addSpansImage(debugImages, spans, bw, "spans");
  if (numPages == 1) {
    return singlePageFromSpans(layoutType, spans, bw.width(), bw.height(), leftEdgeBlack,
                               rightEdgeBlack);
  }
  trimEndSpans(spans);
  addSpansImage(debugImages, spans, bw, "spans_refined");
  return twoPagesFromSpans(spans, bw.width(), bw.height());
}

// Scale factors to 300 dpi; none when the image's resolution is unusable (below 2 dpi) or the
// scaled copy would pass the page size limit.
QSizeF contentScaleOf(const QImage& image) {
  const double minDotsPerMetre = 2 * 39.37007874015748;
  if (image.dotsPerMeterX() < minDotsPerMetre || image.dotsPerMeterY() < minDotsPerMetre) {
    return QSizeF(1, 1);
  }
  const double sx = kContentDotsPerMetre / image.dotsPerMeterX();
  const double sy = kContentDotsPerMetre / image.dotsPerMeterY();
  // The size is checked in 64 bits before detectFromContent converts the same products to int. A
  // 600 dpi image 5000 pixels wide has a factor of 0.5 and counts as 2500 here.
  if (exceedsImagePixelLimit(qint64(std::ceil(image.width() * sx)),
                             qint64(std::ceil(image.height() * sy)))) {
    return QSizeF(1, 1);
  }
  return QSizeF(sx, sy);
}

}  // namespace

int LayoutDetector::numPagesFor(LayoutType layoutType, const ImageTransformation& xform) {
  switch (layoutType) {
    case AUTO_LAYOUT_TYPE:
      return ProjectPages::suggestPageCount(
          ImageMetadata(xform.sourceRect().toRect().size(), xform.sourceDpi()),
          xform.preRotation());
    case SINGLE_PAGE_UNCUT:
    case PAGE_PLUS_OFFCUT:
      return 1;
    case TWO_PAGES:
      return 2;
  }
  return 0;
}

// An uncut page needs no look at the pixels. The threshold is used only by the content search, so
// it has no effect when lines decide the layout.
PageLayout LayoutDetector::detectLayout(LayoutType layoutType, const QImage& grayImage,
                                        const ImageTransformation& xform,
                                        BinaryThreshold bwThreshold, DebugImages* debugImages) {
  if (layoutType == SINGLE_PAGE_UNCUT) {
    return PageLayout(xform.resultingRect());
  }
  if (std::optional<PageLayout> layout =
          detectFromLines(layoutType, grayImage, xform, debugImages)) {
    return *layout;
  }
  return detectFromContent(layoutType, grayImage, xform, bwThreshold, debugImages);
}

std::optional<PageLayout> LayoutDetector::detectFromLines(LayoutType layoutType,
                                                          const QImage& grayImage,
                                                          const ImageTransformation& xform,
                                                          DebugImages* debugImages) {
  const int numPages = numPagesFor(layoutType, xform);
  std::vector<QLineF> lines =
      VerticalLineDetector::findLines(grayImage, xform, kMaxLayoutLines, debugImages);
  // Both this method and singlePageFromLines rely on this order to find the outermost lines at the
  // front and back.
  std::sort(lines.begin(), lines.end(),
            [](const QLineF& a, const QLineF& b) { return middleX(a) < middleX(b); });
  const QRectF rect(xform.transform().mapRect(grayImage.rect()));
  const double cx = rect.center().x();

  if (numPages == 1) {
    if (lines.size() >= 2) {
      const double dFirst = cx - middleX(lines.front());
      const double dLast = cx - middleX(lines.back());
      // Both outermost lines far out on one side: the one nearer the middle is the offcut's.
      if ((dFirst < 0) == (dLast < 0) && std::abs(dFirst) >= 0.3 * cx &&
          std::abs(dLast) >= 0.3 * cx) {
        // With the centre at 500 and lines at 850 and 950, the one at 850 is kept. Taking both as
        // edges would leave only the strip between them as the page.
        const QLineF kept = std::abs(dLast) <= std::abs(dFirst) ? lines.back() : lines.front();
        lines = {kept};
      }
    }
    return singlePageFromLines(layoutType, lines, rect);
  }

  const double halfWidth = rect.width() / 2;
  // A fold lies near the middle, so outer lines are dropped: at a width of 1000 the limit is 300,
  // which keeps a line at 250 and drops one at 150. If none is left, the content decides.
  lines.erase(std::remove_if(lines.begin(), lines.end(),
                             [&](const QLineF& line) {
                               return std::abs(middleX(line) - halfWidth) > 0.6 * halfWidth;
                             }),
              lines.end());
  if (lines.empty()) {
    return std::nullopt;
  }
  const auto nearest =
      std::min_element(lines.begin(), lines.end(), [&](const QLineF& a, const QLineF& b) {
        return std::abs(middleX(a) - cx) < std::abs(middleX(b) - cx);
      });
  return PageLayout(rect, *nearest);
}

PageLayout LayoutDetector::detectFromContent(LayoutType layoutType, const QImage& grayImage,
                                             const ImageTransformation& xform,
                                             BinaryThreshold bwThreshold,
                                             DebugImages* debugImages) {
  QTransform toWork;
  const QSizeF scale = contentScaleOf(grayImage);
  BinaryImage bw;
  // Within 10 percent of 300 dpi the image is used as it is, which saves the resampling; toWork
  // then stays the identity.
  if (std::abs(scale.width() - 1) < 0.1 && std::abs(scale.height() - 1) < 0.1) {
    bw = BinaryImage(GrayImage(grayImage).toQImage(), bwThreshold);
  } else {
    toWork *= QTransform::fromScale(scale.width(), scale.height());
    const QSize scaledSize(std::max(1, int(std::ceil(grayImage.width() * scale.width()))),
                           std::max(1, int(std::ceil(grayImage.height() * scale.height()))));
    bw = BinaryImage(scaleToGray(GrayImage(grayImage), scaledSize).toQImage(), bwThreshold);
  }
  bw = orthogonalRotation(bw, xform.preRotation().toDegrees());
  if (debugImages) debugImages->add(bw, "bw300");
  const int numPages = numPagesFor(layoutType, xform);
  if (bw.width() < 2 || bw.height() < 2) {
    // Too small to halve: nothing to look at, the layout of an empty page.
    PageLayout empty =
        numPages == 1 ? singlePageFromSpans(layoutType, {}, bw.width(), bw.height(), false, false)
                      : twoPagesFromSpans({}, bw.width(), bw.height());
    empty = empty.transformed(toWork.inverted());
    empty.setOutline(xform.resultingRect());
    return empty;
  }

  bw = removeGarbageAndShadows(bw, debugImages);
  // removeGarbageAndShadows has halved the picture, so the halving is recorded here.
  toWork *= QTransform::fromScale(0.5, 0.5);
  if (debugImages) debugImages->add(bw, "no_garbage");

  const int width = bw.width();
  const int height = bw.height();
  // The edges are sampled before the shear, which brings in white at the sides and is followed by
  // a crop that may remove these very columns. The two outermost columns are skipped.
  const bool leftEdgeBlack = bw.countBlackPixels(QRect(2, 2, 3, height - 4)) > 0;
  const bool rightEdgeBlack = bw.countBlackPixels(QRect(width - 5, 2, 3, height - 4)) > 0;

  SkewFinder skewFinder;
  skewFinder.setCoarseReduction(0);
  skewFinder.setFineReduction(0);
  skewFinder.setAccuracy(0.5);
  const Skew skew = skewFinder.findSkew(bw);
  if (skew.angle() != 0 && skew.confidence() >= Skew::goodConfidence) {
    const double m = std::tan(skew.angle() * M_PI / 180);
    // The shear moves the top and bottom rows the furthest, and this many columns are cut from
    // each side to drop the corners it leaves blank. For a height of 1000 and a skew of 2 degrees
    // that is 500 * 0.0349, rounded up to 18, so a width of 800 becomes 764.
    const int trim = int(std::ceil(std::abs(height / 2.0 * m)));
    const int keptWidth = width - 2 * trim;
    // A crop that would leave no columns is skipped together with the shear, and toWork stays as
    // it was.
    if (keptWidth > 0) {
      shearHorizontalInPlace(bw, m, height / 2.0, WHITE);
      BinaryImage cropped(keptWidth, height);
      rasterOp<RopSrc>(cropped, cropped.rect(), bw, QPoint(trim, 0));
      bw = cropped;
      if (debugImages) debugImages->add(bw, "shear_applied");
      // The same step as on the pixels: x becomes x + m * (y - height / 2) - trim and y is
      // unchanged. If the two differed, the cut would come back shifted or slanted.
      toWork *= QTransform::fromTranslate(-width / 2.0, -height / 2.0) *
                QTransform(1, 0, m, 1, 0, 0) *
                QTransform::fromTranslate(width / 2.0 - trim, height / 2.0);
    }
  }

  const PageLayout layout =
      layoutFromSpans(layoutType, numPages, bw, leftEdgeBlack, rightEdgeBlack, debugImages);
  PageLayout result = layout.transformed(toWork.inverted());
  // Rounded sizes, the crop and the shear keep the mapped outline from matching the page exactly,
  // so the true page rectangle replaces it and only the cuts come from the working copy.
  result.setOutline(xform.resultingRect());
  return result;
}

}  // namespace page_split
