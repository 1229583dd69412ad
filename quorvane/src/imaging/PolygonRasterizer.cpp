/*
 * Turns a polygon into horizontal pixel spans. The ScanConverter constructor clips the polygon to
 * the target with QPainterPath and cuts its edges into pieces; paint then finds the pieces that
 * cross each row's centre line, sorts the crossings by x and hands the spans between them to a
 * callback. The callback fills a bi-level image or writes grey bytes, so both kinds of target
 * share one geometry. To paint the outside, the target's left and right sides join in as extra
 * edges.
 */
#include "imaging/PolygonRasterizer.h"

#include <QImage>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "imaging/BinaryImage.h"
#include "imaging/PolygonUtils.h"

namespace imageproc {

namespace {

// Halves go up. A span ending at 2.5 stops before pixel 3 and one starting at 2.5 begins with
// pixel 3, so spans that meet neither overlap nor leave a gap.
int nearest(double v) { return int(std::floor(v + 0.5)); }

// A non-horizontal edge stored from its upper to its lower end. Equal y values would divide by
// zero in the constructor, so buildPieces leaves such edges out.
struct Edge {
  double xUpper;
  double yUpper;
  double yLower;
  double dx;
  double inverseHeight;
  int direction;  // +1 where the polygon runs down, -1 up, 0 for the image's sides

  Edge(QPointF from, QPointF to, int dir) : direction(dir) {
    const QPointF upper = from.y() < to.y() ? from : to;
    const QPointF lower = from.y() < to.y() ? to : from;
    xUpper = upper.x();
    yUpper = upper.y();
    yLower = lower.y();
    dx = lower.x() - upper.x();
    inverseHeight = 1.0 / (lower.y() - upper.y());
  }

  // For an edge from (2, 0) to (6, 8), y = 2.5 gives 2.5 / 8 * 4 + 2 = 3.25.
  double xAt(double y) const { return (y - yUpper) * inverseHeight * dx + xUpper; }
};

// An edge cut between two consecutive break lines: the pieces active on one scan line form
// one contiguous run, found by a binary search, so no edge table carries over between rows.
struct Piece {
  // Active for yFrom <= y < yTo, so a scan line exactly at a vertex height meets the piece below
  // it and not the one above as well.
  double yFrom;
  double yTo;
  // Index into m_edges.
  int edge;
};

struct Crossing {
  double x;
  int direction;
};

class ScanConverter {
 public:
  // The target has to start at (0, 0): later code uses only its width and height as limits.
  ScanConverter(const QRect& target, const QPolygonF& polygon, Qt::FillRule fillRule, bool invert)
      : m_target(target), m_fillRule(fillRule), m_invert(invert) {
    QPainterPath area;
    area.setFillRule(fillRule);
    area.addRect(QRectF(target));
    QPainterPath shape;
    shape.setFillRule(fillRule);
    shape.addPolygon(PolygonUtils::round(polygon));
    shape.closeSubpath();
    const QPolygonF fillPolygon = area.intersected(shape).toFillPolygon();

    // The polygon covers nothing of the target. Painting the inside then does nothing, as no
    // pieces are built; painting the outside means painting every row in full.
    if (fillPolygon.isEmpty()) {
      m_paintAll = invert;
      return;
    }
    // When inverted, these are the bounds of what remains outside the polygon, so rows above and
    // below that remainder are not scanned.
    m_bounds = invert ? area.subtracted(shape).boundingRect() : fillPolygon.boundingRect();
    buildPieces(fillPolygon);
  }

  // paintSpan(y, x0, x1) paints pixels x0 <= x < x1 of row y.
  template <typename PaintSpan>
  void paint(PaintSpan paintSpan) const {
    if (m_paintAll) {
      for (int y = 0; y < m_target.height(); ++y) {
        paintSpan(y, 0, m_target.width());
      }
      return;
    }
    if (m_pieces.empty()) {
      return;
    }
    // Bounds from 1.2 to 3.7 give rows 1, 2 and 3, whose centres 1.5, 2.5 and 3.5 lie between
    // them.
    const int top = std::max(0, nearest(m_bounds.top()));
    const int bottom = std::min(m_target.height(), nearest(m_bounds.bottom()));
    std::vector<Crossing> crossings;
    for (int row = top; row < bottom; ++row) {
      const double y = row + 0.5;
      // The search needs the pieces ordered by yTo as well as by yFrom. Sorting by yFrom provides
      // both, because every piece spans exactly one gap between neighbouring breaks: two pieces
      // cover either the same interval or separate ones.
      const auto [first, last] =
          std::equal_range(m_pieces.begin(), m_pieces.end(), y,
                           [](const auto& a, const auto& b) { return yBelow(a, b); });
      if (first == last) {
        continue;
      }
      crossings.clear();
      for (auto it = first; it != last; ++it) {
        const Edge& edge = m_edges[it->edge];
        crossings.push_back({edge.xAt(y), edge.direction});
      }
      // Pieces in a run are in no particular x order, and the order can change from row to row
      // where edges cross.
      std::sort(crossings.begin(), crossings.end(),
                [](const Crossing& a, const Crossing& b) { return a.x < b.x; });
      paintRow(row, crossings, paintSpan);
    }
  }

 private:
  // Orders pieces against a scan line: a piece is "less" when it ends at or above it.
  static bool yBelow(const Piece& piece, double y) { return piece.yTo <= y; }
  static bool yBelow(double y, const Piece& piece) { return y < piece.yFrom; }

  // Collects every vertex height as a break, then cuts each edge at all breaks it passes. The
  // modulo closes the ring; if the last point repeats the first, the extra edge has no height and
  // is skipped.
  void buildPieces(const QPolygonF& fillPolygon) {
    const int n = fillPolygon.size();
    std::vector<double> breaks;
    for (int i = 0; i < n; ++i) {
      const QPointF from = fillPolygon[i];
      const QPointF to = fillPolygon[(i + 1) % n];
      breaks.push_back(from.y());
      if (from.y() != to.y()) {
        m_edges.emplace_back(from, to, to.y() > from.y() ? 1 : -1);
      }
    }
    // The sides have direction 0 so that they bound spans without changing the winding number.
    // Their ends must be breaks too, or their pieces would not reach the full height.
    if (m_invert) {
      const double w = m_target.width();
      const double h = m_target.height();
      m_edges.emplace_back(QPointF(0, 0), QPointF(0, h), 0);
      m_edges.emplace_back(QPointF(w, 0), QPointF(w, h), 0);
      breaks.push_back(0);
      breaks.push_back(h);
    }
    std::sort(breaks.begin(), breaks.end());
    breaks.erase(std::unique(breaks.begin(), breaks.end()), breaks.end());

    for (int e = 0; e < int(m_edges.size()); ++e) {
      const Edge& edge = m_edges[e];
      // Starts at the first break strictly below the edge's top. With breaks 0, 3 and 8, an edge
      // from 0 to 8 becomes the pieces 0 to 3 and 3 to 8; its lower end is itself a break, so
      // nothing is lost.
      auto it = std::upper_bound(breaks.begin(), breaks.end(), edge.yUpper);
      double from = edge.yUpper;
      for (; it != breaks.end() && *it <= edge.yLower; ++it) {
        m_pieces.push_back({from, *it, e});
        from = *it;
      }
    }
    std::sort(m_pieces.begin(), m_pieces.end(),
              [](const Piece& a, const Piece& b) { return a.yFrom < b.yFrom; });
  }

  template <typename PaintSpan>
  void paintRow(int row, const std::vector<Crossing>& crossings, PaintSpan& paintSpan) const {
    // Clamps to the row and drops spans that contain no pixel after rounding.
    auto span = [&](double xa, double xb) {
      const int x0 = std::max(0, nearest(xa));
      const int x1 = std::min(m_target.width(), nearest(xb));
      if (x0 < x1) {
        paintSpan(row, x0, x1);
      }
    };
    const size_t n = crossings.size();
    // Crossings pair up. Edges at 4 and 9 paint 4 to 9; when inverted in a target 20 wide, the
    // sides make it 0, 4, 9, 20, which paints 0 to 4 and 9 to 20.
    if (m_fillRule == Qt::OddEvenFill) {
      for (size_t k = 0; k + 1 < n; k += 2) {
        span(crossings[k].x, crossings[k + 1].x);
      }
      return;
    }
    // The sum of directions so far tells whether the gap up to the next crossing is inside (not
    // 0). With crossings 0, 4, 9, 20 the sums are 0, +1 or -1, and 0, so inverting paints the
    // first and last gap.
    int winding = 0;
    for (size_t k = 0; k + 1 < n; ++k) {
      winding += crossings[k].direction;
      if ((winding != 0) != m_invert) {
        span(crossings[k].x, crossings[k + 1].x);
      }
    }
  }

  QRect m_target;
  Qt::FillRule m_fillRule;
  bool m_invert;
  // Set only when the outside is wanted and the polygon misses the target.
  bool m_paintAll = false;
  QRectF m_bounds;
  std::vector<Edge> m_edges;
  std::vector<Piece> m_pieces;
};

void checkTarget(const BinaryImage& image) {
  if (image.isNull()) {
    throw std::invalid_argument("PolygonRasterizer: target image is null");
  }
}

void fillBinary(BinaryImage& image, BWColor color, const QPolygonF& polygon, Qt::FillRule fillRule,
                bool invert) {
  // Must come before the converter, which relies on a target of non-zero size.
  checkTarget(image);
  const ScanConverter converter(image.rect(), polygon, fillRule, invert);
  converter.paint(
      [&image, color](int y, int x0, int x1) { image.fill(QRect(x0, y, x1 - x0, 1), color); });
}

}  // namespace

void PolygonRasterizer::fill(BinaryImage& image, BWColor color, const QPolygonF& polygon,
                             Qt::FillRule fillRule) {
  fillBinary(image, color, polygon, fillRule, false);
}

void PolygonRasterizer::fillExcept(BinaryImage& image, BWColor color, const QPolygonF& polygon,
                                   Qt::FillRule fillRule) {
  fillBinary(image, color, polygon, fillRule, true);
}

void PolygonRasterizer::grayFillExcept(QImage& image, uint8_t level, const QPolygonF& polygon,
                                       Qt::FillRule fillRule) {
  if (image.isNull()) {
    throw std::invalid_argument("PolygonRasterizer: target image is null");
  }
  const QVector<QRgb> palette = image.colorTable();
  if (image.format() != QImage::Format_Indexed8 ||
      !std::all_of(palette.begin(), palette.end(), [](QRgb c) { return qIsGray(c); })) {
    throw std::invalid_argument("PolygonRasterizer: target image is not grayscale");
  }
  const ScanConverter converter(image.rect(), polygon, fillRule, true);
  converter.paint([&image, level](int y, int x0, int x1) {
    // One byte per pixel in this format, so x0 is also the byte offset; the byte stored is a
    // palette index.
    std::memset(image.scanLine(y) + x0, level, size_t(x1 - x0));
  });
}

}  // namespace imageproc
