/*
 * Finds how a scanned image divides into pages and crops the parts out. splitPages makes a gray
 * copy, computes a threshold from it, runs the layout detector and reduces the layout to a
 * SplitResult. The rectangle getters work from that result alone, and the extract methods use
 * their rectangles as pixel areas of the image they are given, so it should be the image that was
 * split.
 */
#include "quorvane/PageSplitter.h"

#include <algorithm>
#include <stdexcept>

#include "core/Dpi.h"
#include "core/ImageTransformation.h"
#include "imaging/BinaryThreshold.h"
#include "imaging/Grayscale.h"
#include "page_split/LayoutDetector.h"
#include "page_split/PageLayout.h"

namespace page_splitter {

namespace {

// A value without its own case falls back to automatic detection.
page_split::LayoutType stageLayoutType(LayoutType type) {
  switch (type) {
    case SingleUncut:
      return page_split::SINGLE_PAGE_UNCUT;
    case TwoPages:
      return page_split::TWO_PAGES;
    case SingleCut:
      return page_split::PAGE_PLUS_OFFCUT;
    default:
      return page_split::AUTO_LAYOUT_TYPE;
  }
}

// A cutter may slant while the page rectangles are upright, so its middle stands for the whole
// line: ends at x 100 and 120 give 110.
double cutterMiddleX(const QLineF& line) { return (line.x1() + line.x2()) / 2; }

// Rounds to whole pixels and clips to the image, so a rectangle reaching over the edge yields just
// the part inside. An empty rectangle or one with no overlap gives a null image.
QImage pagePart(const QImage& image, const QRectF& rect) {
  if (rect.isEmpty()) return QImage();
  const QRect area = rect.toRect() & image.rect();
  return area.isEmpty() ? QImage() : image.copy(area);
}

}  // namespace

struct PageSplitter::Impl {
  int dpi = 300;
  bool debugEnabled = false;
};

PageSplitter::PageSplitter() : m_impl(new Impl) {}

PageSplitter::~PageSplitter() { delete m_impl; }

void PageSplitter::setDpi(int dpi) { m_impl->dpi = dpi; }

void PageSplitter::setDebugEnabled(bool enabled) { m_impl->debugEnabled = enabled; }

SplitResult PageSplitter::splitPages(const QImage& image, LayoutType type) {
  SplitResult result;
  if (image.isNull()) return result;
  try {
    const ImageTransformation xform(QRectF(image.rect()), Dpi(m_impl->dpi, m_impl->dpi));
    const QImage gray = imageproc::toGrayscale(image);
    const imageproc::BinaryThreshold threshold = imageproc::BinaryThreshold::otsuThreshold(gray);
    const page_split::PageLayout layout = page_split::LayoutDetector::detectLayout(
        stageLayoutType(type), gray, xform, threshold, nullptr);
    result.valid = !layout.isNull();
    if (!result.valid) return result;
    switch (layout.type()) {
      case page_split::PageLayout::SINGLE_CUT:
        result.layoutType = SingleCut;
        break;
      case page_split::PageLayout::TWO_PAGES:
        result.layoutType = TwoPages;
        break;
      // A layout that is neither cut nor two pages is reported as one uncut page.
      default:
        result.layoutType = SingleUncut;
    }
    result.pageRect = layout.outline().boundingRect();
    // Two pages share one dividing line, kept in cutter1, while a cut single page has a line for
    // each side. The counts are checked before a cutter is read by index.
    if (layout.type() == page_split::PageLayout::TWO_PAGES && layout.numCutters() >= 1) {
      result.cutter1 = layout.cutterLine(0);
    } else if (layout.type() == page_split::PageLayout::SINGLE_CUT && layout.numCutters() >= 2) {
      result.cutter1 = layout.cutterLine(0);
      result.cutter2 = layout.cutterLine(1);
    }
  } catch (const std::exception&) {
    // A failure in detection reaches the caller as an invalid result, not as an exception. Fields
    // filled before the throw may keep their values, so valid has to be checked first.
    result.valid = false;
  }
  return result;
}

QRectF PageSplitter::getLeftPageRect(const SplitResult& result) const {
  // The empty rectangle for other layouts makes extractLeftPage return a null image.
  if (!result.valid || result.layoutType != TwoPages) return QRectF();
  const QRectF& page = result.pageRect;
  return QRectF(QPointF(page.left(), page.top()),
                QPointF(cutterMiddleX(result.cutter1), page.bottom()));
}

QRectF PageSplitter::getRightPageRect(const SplitResult& result) const {
  if (!result.valid || result.layoutType != TwoPages) return QRectF();
  const QRectF& page = result.pageRect;
  // Starts at the x where the left page ends, so the two areas meet: a page from 0 to 1000 with
  // the cutter's middle at 480 gives 0 to 480 and 480 to 1000.
  return QRectF(QPointF(cutterMiddleX(result.cutter1), page.top()),
                QPointF(page.right(), page.bottom()));
}

QRectF PageSplitter::getMainPageRect(const SplitResult& result) const {
  if (!result.valid || result.layoutType != SingleCut) return QRectF();
  const double a = cutterMiddleX(result.cutter1);
  const double b = cutterMiddleX(result.cutter2);
  const QRectF& page = result.pageRect;
  // The cutters may come in either order; sorting their middles keeps the width from turning
  // negative. Middles of 900 and 100 give 100 to 900.
  return QRectF(QPointF(std::min(a, b), page.top()), QPointF(std::max(a, b), page.bottom()));
}

QImage PageSplitter::extractLeftPage(const QImage& image, const SplitResult& result) const {
  return pagePart(image, getLeftPageRect(result));
}

QImage PageSplitter::extractRightPage(const QImage& image, const SplitResult& result) const {
  return pagePart(image, getRightPageRect(result));
}

QImage PageSplitter::extractMainPage(const QImage& image, const SplitResult& result) const {
  return pagePart(image, getMainPageRect(result));
}

}  // namespace page_splitter
