/*
 * Turns the horizontal runs of content in a page image into cutter positions. The spans must run
 * from left to right without overlapping, since the first and last are taken as the outer ends of
 * the content and neighbours as the sides of a gap. Two-page splitting looks for a balanced gap
 * and falls back to a cut beside the content; single-page layout looks only at the outermost
 * spans. Trimming alters the caller's deque, so it has to come before a layout call that is to
 * profit from it.
 */
#include "page_split/SpanLayouts.h"

#include <algorithm>
#include <cmath>

namespace page_split {

namespace {

using imageproc::Span;

// How close to a content block the middle of the image may fall before the split moves out.
constexpr int kSpanSplitOffset = 15;
// The cut beside a lone content block, on the side of the offcut.
constexpr int kSpanOffcutMargin = 20;

int spanWidth(const Span& span) { return span.end - span.begin; }

QLineF verticalAt(double x) { return QLineF(x, 0, x, 1); }

double splitAroundSpan(const Span& span, int imageWidth) {
  const double middle = imageWidth / 2.0;
  const double spanMiddle = (span.begin + span.end) / 2.0;
  // The left side is the distance from the image's middle to the nearest block edge, negative
  // inside the block. For a block from 300 to 600 in a width of 1000 it is 50 - 150 = -100, so the
  // split moves into the wider right margin, to 615.
  if (std::abs(middle - spanMiddle) - spanWidth(span) / 2.0 > kSpanSplitOffset) {
    return middle;
  }
  if (imageWidth - span.end < span.begin) {
    return std::max(0, span.begin - kSpanSplitOffset);
  }
  return std::min(imageWidth, span.end + kSpanSplitOffset);
}

double splitBetweenSpans(const std::deque<Span>& spans, int imageWidth) {
  if (spans.empty()) {
    return imageWidth / 2.0;
  }
  if (spans.size() == 1) {
    return splitAroundSpan(spans.front(), imageWidth);
  }
  // Ratio of the narrower to the wider side, gaps within a side included. For spans 0-100, 120-400
  // and 460-800, gap 0 gives 100/680 = 0.15 and gap 1 gives 340/400 = 0.85.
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
  // No gap comes near the middle of the content, so all of it counts as one block.
  if (bestBalance < 0.25) {
    return splitAroundSpan(Span{spans.front().begin, spans.back().end}, imageWidth);
  }
  const auto gapWidth = [&](size_t gap) { return spans[gap + 1].begin - spans[gap].end; };
  size_t chosen = best;
  // Walks outwards from the best gap and stops at the first one below 90% of its balance, so a
  // wide gap beyond that is not reached. Equal widths keep the earlier choice.
  for (size_t gap = best; gap-- > 0 && balance(gap) >= 0.9 * bestBalance;) {
    if (gapWidth(gap) > gapWidth(chosen)) chosen = gap;
  }
  for (size_t gap = best + 1; gap + 1 < spans.size() && balance(gap) >= 0.9 * bestBalance; ++gap) {
    if (gapWidth(gap) > gapWidth(chosen)) chosen = gap;
  }
  return (spans[chosen].end + spans[chosen + 1].begin) / 2.0;
}

}  // namespace

PageLayout singlePageFromSpans(LayoutType layoutType, const std::deque<Span>& spans, int width,
                               int height, bool leftEdgeBlack, bool rightEdgeBlack) {
  const QRectF rect(0, 0, width, height);
  const QLineF leftEdge(rect.topLeft(), rect.bottomLeft());
  const QLineF rightEdge(rect.topRight(), rect.bottomRight());
  if (layoutType == AUTO_LAYOUT_TYPE && leftEdgeBlack != rightEdgeBlack) {
    if (leftEdgeBlack) {
      double x = 0;
      if (!spans.empty()) {
        const Span& first = spans.front();
        // Content clear of the black edge is cut halfway to that edge. Content touching it is
        // itself cut off if it is at most half the width: with spans 0-120 and 200-900 the cutter
        // goes to 160.
        if (first.begin > 0) {
          x = first.begin / 2.0;
        } else if (spanWidth(first) > width / 2) {
          return PageLayout(rect);
        } else {
          x = spans.size() == 1 ? std::min(width, first.end + kSpanOffcutMargin)
                                : (first.end + spans[1].begin) / 2.0;
        }
      }
      return PageLayout(rect, verticalAt(x), rightEdge);
    }
    double x = width;
    if (!spans.empty()) {
      const Span& last = spans.back();
      if (last.end < width) {
        x = (width + last.end) / 2.0;
      } else if (spanWidth(last) > width / 2) {
        return PageLayout(rect);
      } else {
        x = spans.size() == 1 ? std::max(0, last.begin - kSpanOffcutMargin)
                              : (spans[spans.size() - 2].end + last.begin) / 2.0;
      }
    }
    return PageLayout(rect, leftEdge, verticalAt(x));
  }
  if (layoutType == PAGE_PLUS_OFFCUT) {
    return PageLayout(rect, leftEdge, rightEdge);
  }
  return PageLayout(rect);
}

PageLayout twoPagesFromSpans(const std::deque<Span>& spans, int width, int height) {
  return PageLayout(QRectF(0, 0, width, height), verticalAt(splitBetweenSpans(spans, width)));
}

void trimEndSpans(std::deque<Span>& spans) {
  int budget = 0;
  for (const Span& span : spans) budget += spanWidth(span);
  budget /= 15;
  // The last remaining span always stays. Widths 10, 500 and 240 give a budget of 750 / 15 = 50:
  // the 10 goes, leaving 40, and the 240 then ends the loop.
  while (spans.size() > 1) {
    const bool lastIsNarrower = spanWidth(spans.back()) <= spanWidth(spans.front());
    const int narrower = lastIsNarrower ? spanWidth(spans.back()) : spanWidth(spans.front());
    if (narrower > budget) break;
    budget -= narrower;
    if (lastIsNarrower) {
      spans.pop_back();
    } else {
      spans.pop_front();
    }
  }
}

}  // namespace page_split
