#include "page_split/LayoutDetector.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/DebugImages.h"
#include "core/ImageMetadata.h"
#include "core/ProjectPages.h"
#include "imaging/BinaryImage.h"
#include "imaging/Morphology.h"
#include "imaging/RunSpanFinder.h"
#include "imaging/SlicedHistogram.h"
#include "imaging/Transform.h"

namespace page_split {

namespace {

using imageproc::Span;

// Page analyses work at this resolution, whatever the scan's.
constexpr double kWorkingDpi = 150;
// How close to a content block the middle of the image may fall before the split moves out.
constexpr int kSplitOffset = 15;

int width(const Span& span) { return span.end - span.begin; }

double splitAroundSpan(const Span& span, int imageWidth) {
  const double middle = imageWidth / 2.0;
  const double spanMiddle = (span.begin + span.end) / 2.0;
  if (std::abs(middle - spanMiddle) - width(span) / 2.0 > kSplitOffset) {
    return middle;
  }
  if (imageWidth - span.end < span.begin) {
    return std::max(0, span.begin - kSplitOffset);
  }
  return std::min(imageWidth, span.end + kSplitOffset);
}

// Drops narrow blocks at either end (page edges, thumbs) while their width fits the budget.
void trimEndSpans(std::vector<Span>& spans) {
  int budget = 0;
  for (const Span& span : spans) budget += width(span);
  budget /= 15;
  while (spans.size() > 1) {
    const bool lastIsNarrower = width(spans.back()) <= width(spans.front());
    const int narrower = lastIsNarrower ? width(spans.back()) : width(spans.front());
    if (narrower > budget) break;
    budget -= narrower;
    if (lastIsNarrower) {
      spans.pop_back();
    } else {
      spans.erase(spans.begin());
    }
  }
}

double twoPagesSplit(const std::vector<Span>& spans, int imageWidth) {
  if (spans.empty()) {
    return imageWidth / 2.0;
  }
  if (spans.size() == 1) {
    return splitAroundSpan(spans.front(), imageWidth);
  }
  const auto balance = [&](size_t gap) {
    const double left = spans[gap].end - spans.front().begin;
    const double right = spans.back().end - spans[gap + 1].begin;
    return std::min(left, right) / std::max(left, right);
  };
  size_t best = 0;
  for (size_t gap = 1; gap + 1 < spans.size(); ++gap) {
    if (balance(gap) > balance(best)) best = gap;
  }
  const double bestBalance = balance(best);
  if (bestBalance < 0.25) {
    return splitAroundSpan(Span{spans.front().begin, spans.back().end}, imageWidth);
  }
  const auto gapWidth = [&](size_t gap) { return spans[gap + 1].begin - spans[gap].end; };
  size_t chosen = best;
  for (size_t gap = best; gap-- > 0 && balance(gap) >= 0.9 * bestBalance;) {
    if (gapWidth(gap) > gapWidth(chosen)) chosen = gap;
  }
  for (size_t gap = best + 1; gap + 1 < spans.size() && balance(gap) >= 0.9 * bestBalance; ++gap) {
    if (gapWidth(gap) > gapWidth(chosen)) chosen = gap;
  }
  return (spans[chosen].end + spans[chosen + 1].begin) / 2.0;
}

// The x of the split between two pages, in result coordinates.
double findSplitLine(const QImage& grayImage, const ImageTransformation& xform,
                     imageproc::BinaryThreshold bwThreshold, DebugImages* debugImages) {
  const QRectF result = xform.resultingRect();
  const int dpi = xform.preScaledDpi().horizontal();
  const double scale = dpi >= 2 ? std::min(1.0, kWorkingDpi / dpi) : 1.0;
  const QRect workRect(0, 0, std::max(1, int(std::ceil(result.width() * scale))),
                       std::max(1, int(std::ceil(result.height() * scale))));
  const QTransform toWork = xform.transform() *
                            QTransform::fromTranslate(-result.left(), -result.top()) *
                            QTransform::fromScale(scale, scale);
  const imageproc::GrayImage work =
      imageproc::transformToGray(grayImage, toWork, workRect,
                                 imageproc::OutsideFill(imageproc::OutsideFill::Color, 0xffffffff));
  // Single-pixel specks would join the gutter to the text.
  const imageproc::BinaryImage bw = imageproc::openBrick(
      imageproc::BinaryImage(work.toQImage(), bwThreshold), QSize(2, 2), imageproc::WHITE);
  if (debugImages) debugImages->add(bw, "content");

  std::vector<Span> spans;
  imageproc::RunSpanFinder(2, 8).find(
      imageproc::SlicedHistogram(bw, imageproc::SlicedHistogram::Columns).counts(),
      [&](const Span& span) { spans.push_back(span); });
  trimEndSpans(spans);
  return result.left() + twoPagesSplit(spans, workRect.width()) / scale;
}

}  // namespace

int LayoutDetector::numPagesFor(LayoutType layoutType, const ImageTransformation& xform) {
  switch (layoutType) {
    case AUTO_LAYOUT_TYPE:
      return ProjectPages::suggestPageCount(
          ImageMetadata(xform.sourceRect().toRect().size(), xform.sourceDpi()),
          xform.preRotation());
    case TWO_PAGES:
      return 2;
    default:
      return 1;
  }
}

PageLayout LayoutDetector::detectLayout(LayoutType layoutType, const QImage& grayImage,
                                        const ImageTransformation& xform,
                                        imageproc::BinaryThreshold bwThreshold,
                                        DebugImages* debugImages) {
  const QRectF rect = xform.resultingRect();
  if (layoutType == SINGLE_PAGE_UNCUT) {
    return PageLayout(rect);
  }
  if (numPagesFor(layoutType, xform) == 1) {
    if (layoutType == PAGE_PLUS_OFFCUT) {
      return PageLayout(rect, QLineF(rect.topLeft(), rect.bottomLeft()),
                        QLineF(rect.topRight(), rect.bottomRight()));
    }
    return PageLayout(rect);
  }
  const double x = findSplitLine(grayImage, xform, bwThreshold, debugImages);
  return PageLayout(rect, QLineF(x, rect.top(), x, rect.bottom()));
}

}  // namespace page_split
