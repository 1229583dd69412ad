/*
 * Finds two steep lines along the left and right sides of a page's black pixels. The topmost and
 * bottommost black row of each column feed two chains, one swept left to right and one right to
 * left; the order matters, because a chain takes its first column as the outermost one. The steep
 * links of a chain then vote on a direction, and a line of that direction is pushed out to the
 * chain's outermost point. The caller gets it moved one pixel further out and spanning y = 0 to y
 * = height.
 */
#include "dewarping/TextAreaEnvelope.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <random>

#include "core/DebugImages.h"
#include "dewarping/TextLineFinder.h"
#include "imaging/BinaryImage.h"
#include "imaging/BitOps.h"

namespace dewarping {

namespace {

int envelopeDistance2(const QPoint& a, const QPoint& b) {
  const QPoint d = a - b;
  return d.x() * d.x() + d.y() * d.y();
}

// The RANSAC of one envelope's segments.
class EnvelopeRansac {
 public:
  // Keeps only a pointer, so the segments must outlive this object and stay unchanged while it is
  // in use.
  explicit EnvelopeRansac(const std::vector<TextAreaEnvelope::Segment>& segments)
      : m_segments(&segments), m_tolerance(std::cos(4.0 * M_PI / 180.0)) {}

  void tryHypothesis(const TextAreaEnvelope::Segment& candidate) {
    std::vector<TextAreaEnvelope::Segment> inliers{candidate};
    int support = candidate.weight;
    for (const TextAreaEnvelope::Segment& s : *m_segments) {
      // Both directions have length 1, so the product is the cosine of the angle between them, and
      // the limit is cos 4° = 0.9976. Against a vertical candidate, a lean of 1 in 20 gives 0.9988
      // and joins, while 1 in 10 gives 0.9950 and does not.
      if (s.unitX * candidate.unitX + s.unitY * candidate.unitY > m_tolerance) {
        inliers.push_back(s);
        support += s.weight;
      }
    }
    // Strictly greater, so on a tie the hypothesis tried first stays; fitLine relies on this by
    // trying its preferred segments first.
    if (support > m_bestSupport) {
      m_bestSupport = support;
      m_best = std::move(inliers);
    }
  }

  const std::vector<TextAreaEnvelope::Segment>& best() const { return m_best; }

 private:
  const std::vector<TextAreaEnvelope::Segment>* m_segments;
  std::vector<TextAreaEnvelope::Segment> m_best;
  int m_bestSupport = 0;
  double m_tolerance;
};

// Both ends of each line of y = 0 and y = h where the infinite line crosses them.
QLineF envelopeBoundSpanning(const QLineF& line, int height) {
  // A line parallel to y = 0 would leave both points at (0, 0); fitLine's results are steep, so
  // they cross both levels.
  QPointF top;
  QPointF bottom;
  line.intersects(QLineF(0, 0, 1, 0), &top);
  line.intersects(QLineF(0, height, 1, height), &bottom);
  return QLineF(top, bottom);
}

}  // namespace

TextAreaEnvelope::TextAreaEnvelope(QSize imageSize, Side side)
    : m_maxLink2((imageSize.width() * imageSize.width() + imageSize.height() * imageSize.height()) /
                 3),
      m_sign(side == LEFT ? -1 : 1),
      m_side(side) {}

void TextAreaEnvelope::addColumn(int x, int top, int bottom) {
  if (m_chain.empty()) {
    m_firstPoint = QPoint(x, top);
    m_chain.push_back(QPoint(x, top));
    if (bottom != top) {
      m_chain.push_back(QPoint(x, bottom));
    }
    return;
  }
  // Columns come from outside inwards, so one that stays within the rows already covered lies
  // behind the chain and changes nothing. Only a column reaching higher or lower adds a point.
  if (top < m_chain.front().y()) {
    const QPoint p(x, top);
    size_t k = 0;
    auto turn = [&](size_t i) {
      const QPoint& a = m_chain[i];
      const QPoint& b = m_chain[i + 1];
      return (a.x() - p.x()) * (b.y() - a.y()) - (b.x() - a.x()) * (a.y() - p.y());
    };
    // Walks past points that lie inwards of the straight link from p to the point after them. On
    // the left side with the chain (30, 50), (10, 100) and p = (31, 10), the turn at the first
    // point is 750, so it is passed and p would link to (10, 100). Points exactly on the link
    // stay.
    while (k + 1 < m_chain.size() && turn(k) * m_sign < 0) {
      ++k;
    }
    // Where the new link would be too long, nothing is erased and p is just put in front, so a
    // far-off column cannot wipe out the detail between. The chain may then be concave there.
    if (envelopeDistance2(m_chain[k], p) <= m_maxLink2) {
      m_chain.erase(m_chain.begin(), m_chain.begin() + ptrdiff_t(k));
    }
    m_chain.push_front(p);
  }
  if (bottom > m_chain.back().y()) {
    const QPoint p(x, bottom);
    size_t j = m_chain.size() - 1;
    auto turn = [&](size_t i) {
      const QPoint& a = m_chain[i];
      const QPoint& b = m_chain[i - 1];
      return (p.y() - a.y()) * (a.x() - b.x()) - (a.y() - b.y()) * (p.x() - a.x());
    };
    // j is unsigned and turn(j) reads the point before it, so j >= 1 has to be tested first.
    while (j >= 1 && turn(j) * m_sign < 0) {
      --j;
    }
    if (envelopeDistance2(m_chain[j], p) <= m_maxLink2) {
      // The point at j itself stays, so the chain never becomes empty and its rows keep increasing
      // from front to back.
      m_chain.erase(m_chain.begin() + ptrdiff_t(j) + 1, m_chain.end());
    }
    m_chain.push_back(p);
  }
}

// True when neither end lies in the first column met. False sorts before true, so fitLine's
// ordering brings the segments that do touch that column to the front.
bool TextAreaEnvelope::touchesOuterColumn(const Segment& segment, const QPoint& firstPoint) {
  return !(segment.a.x() == firstPoint.x() || segment.b.x() == firstPoint.x());
}

QLineF TextAreaEnvelope::fitLine(const TextAreaEnvelope& envelope, std::vector<Segment>* inliers) {
  std::vector<Segment> segments;
  const std::deque<QPoint>& chain = envelope.m_chain;
  for (size_t i = 1; i < chain.size(); ++i) {
    const QPoint a = chain[i - 1];
    const QPoint b = chain[i];
    const int dx = b.x() - a.x();
    const int dy = b.y() - a.y();
    // Links flatter than 45 degrees say nothing about a side edge. Those kept have dy of at least
    // 1, so the length is never zero and every direction points down.
    if (std::abs(dx) > std::abs(dy)) {
      continue;
    }
    const double len = std::hypot(double(dx), double(dy));
    segments.push_back(Segment{a, b, dx / len, dy / len, dy});
  }
  // Seeded at every fit, so that the bounds depend on the image alone.
  std::minstd_rand generator(0);
  const size_t preferred = std::min<size_t>(segments.size(), 6);
  const QPoint first = envelope.m_firstPoint;
  std::partial_sort(segments.begin(), segments.begin() + ptrdiff_t(preferred), segments.end(),
                    [first](const Segment& x, const Segment& y) {
                      return touchesOuterColumn(x, first) < touchesOuterColumn(y, first);
                    });
  EnvelopeRansac ransac(segments);
  for (size_t i = 0; i < preferred; ++i) {
    ransac.tryHypothesis(segments[i]);
  }
  // The modulo needs at least one segment. Drawing the same segment again does no harm, since an
  // equal support replaces nothing.
  if (!segments.empty()) {
    for (int i = 0; i < 200; ++i) {
      ransac.tryHypothesis(segments[generator() % segments.size()]);
    }
  }
  if (inliers) {
    *inliers = ransac.best();
  }
  // Without a steep link, as on a blank page or with a single black row, the answer is a vertical
  // line through the first point. placeLine would divide by a zero total here.
  if (ransac.best().empty()) {
    return QLineF(QPointF(first), QPointF(first) + QPointF(0, 1));
  }
  return envelope.placeLine(ransac.best());
}

QLineF TextAreaEnvelope::placeLine(const std::vector<Segment>& inliers) const {
  double ax = 0.0;
  double ay = 0.0;
  double total = 0.0;
  for (const Segment& s : inliers) {
    // The root dampens long links: one 400 rows high counts 20 against 5 for one of 25 rows, four
    // times as much instead of sixteen.
    const double w = std::sqrt(double(s.weight));
    ax += w * s.unitX;
    ay += w * s.unitY;
    total += w;
  }
  ax /= total;
  ay /= total;
  double nx = -ay;
  double ny = ax;
  // Turns the normal inwards, to the right for the left side and to the left for the right side,
  // so that a negative distance below means further out.
  if ((m_side == RIGHT && ay <= 0) || (m_side == LEFT && ay > 0)) {
    nx = -nx;
    ny = -ny;
  }
  QPointF anchor(m_chain.front());
  for (const QPoint& p : m_chain) {
    if ((p.x() - anchor.x()) * nx + (p.y() - anchor.y()) * ny < 0) {
      anchor = QPointF(p);
    }
  }
  return QLineF(anchor, anchor + QPointF(ax, ay));
}

QImage TextAreaEnvelope::drawChainImage(const imageproc::BinaryImage& image) const {
  QImage canvas = image.toQImage().convertToFormat(QImage::Format_RGB32);
  QPainter painter(&canvas);
  painter.setRenderHint(QPainter::Antialiasing);
  QPen pen(QColor(255, 0, 0, 180));
  pen.setWidthF(3.0);
  painter.setPen(pen);
  QPolygonF polygon;
  for (const QPoint& p : m_chain) {
    polygon << QPointF(p);
  }
  painter.drawPolyline(polygon);
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::blue);
  painter.setOpacity(0.7);
  for (const QPoint& p : m_chain) {
    painter.drawEllipse(QPointF(p) + QPointF(0.5, 0.5), 4.5, 4.5);
  }
  return canvas;
}

QImage TextAreaEnvelope::drawInliersImage(const imageproc::BinaryImage& image,
                                          const std::vector<Segment>& inliers) {
  QImage canvas = image.toQImage().convertToFormat(QImage::Format_RGB32);
  QPainter painter(&canvas);
  painter.setRenderHint(QPainter::Antialiasing);
  QPen pen(Qt::red);
  pen.setWidthF(3.0);
  painter.setPen(pen);
  painter.setOpacity(0.7);
  for (const Segment& s : inliers) {
    painter.drawLine(QPointF(s.a), QPointF(s.b));
  }
  return canvas;
}

namespace {

// The first row of every column that is black there, going down from the top or up from the
// bottom; columns without black keep their entry. Row by row, 32 columns to a word, so the
// rows are read in the order they lie in memory.
void envelopeFirstBlackRows(const imageproc::BinaryImage& image, bool fromTop,
                            std::vector<int>& rows) {
  const int w = image.width();
  const int h = image.height();
  const int wpl = image.wordsPerLine();
  if (w <= 0 || h <= 0) {
    return;
  }
  std::vector<uint32_t> open(size_t(wpl), ~uint32_t{0});
  // Clears the bits past the last column, which would otherwise write beyond the end of rows. With
  // 70 columns, (70 - 1) & 31 = 5 leaves columns 64 to 69 open in the third word.
  open.back() = imageproc::maskUpToBit((w - 1) & 31);
  int remaining = w;
  for (int n = 0; n < h && remaining > 0; ++n) {
    const int y = fromTop ? n : h - 1 - n;
    const uint32_t* line = image.data() + ptrdiff_t(y) * wpl;
    for (int i = 0; i < wpl; ++i) {
      uint32_t found = line[i] & open[size_t(i)];
      if (found == 0) {
        continue;
      }
      // A column is closed at its first black pixel, so later rows cannot overwrite its entry, and
      // the scan stops once none is open.
      open[size_t(i)] &= ~found;
      do {
        const int bit = imageproc::leadingZeroCount(found);
        rows[size_t(i) * 32 + size_t(bit)] = y;
        --remaining;
        found &= ~(uint32_t{0x80000000} >> bit);
      } while (found != 0);
    }
  }
}

}  // namespace

TextLineFinder::Bounds TextLineFinder::findVerticalBounds(const imageproc::BinaryImage& image,
                                                          DebugImages* dbg) {
  const int w = image.width();
  const int h = image.height();
  // -1 marks a column without black. Both scans see the same pixels, so testing tops alone is
  // enough below.
  std::vector<int> tops(size_t(std::max(w, 0)), -1);
  std::vector<int> bottoms(size_t(std::max(w, 0)), -1);
  envelopeFirstBlackRows(image, true, tops);
  envelopeFirstBlackRows(image, false, bottoms);
  TextAreaEnvelope left(image.size(), TextAreaEnvelope::LEFT);
  TextAreaEnvelope right(image.size(), TextAreaEnvelope::RIGHT);
  for (int x = 0; x < w; ++x) {
    if (tops[size_t(x)] >= 0) {
      left.addColumn(x, tops[size_t(x)], bottoms[size_t(x)]);
    }
  }
  for (int x = w - 1; x >= 0; --x) {
    if (tops[size_t(x)] >= 0) {
      right.addColumn(x, tops[size_t(x)], bottoms[size_t(x)]);
    }
  }
  if (dbg) {
    dbg->add(left.drawChainImage(image), "left_envelope");
    dbg->add(right.drawChainImage(image), "right_envelope");
  }
  std::vector<TextAreaEnvelope::Segment> inliers;
  // Without black pixels both chains are empty and the two lines end up as verticals at x = -1 and
  // x = 1.
  const QLineF leftLine =
      TextAreaEnvelope::fitLine(left, dbg ? &inliers : nullptr).translated(-1, 0);
  const QLineF leftBound = envelopeBoundSpanning(leftLine, h);
  if (dbg) {
    dbg->add(TextAreaEnvelope::drawInliersImage(image, inliers), "left_ransac_model");
  }
  const QLineF rightLine =
      TextAreaEnvelope::fitLine(right, dbg ? &inliers : nullptr).translated(1, 0);
  const QLineF rightBound = envelopeBoundSpanning(rightLine, h);
  if (dbg) {
    dbg->add(TextAreaEnvelope::drawInliersImage(image, inliers), "right_ransac_model");
  }
  return {leftBound, rightBound};
}

}  // namespace dewarping
