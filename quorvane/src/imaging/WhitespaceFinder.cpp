/*
 * Searches a black and white image for empty rectangles by splitting regions kept in a priority
 * storage. The constructor counts black pixels in an integral image and queues the whole image.
 * Each call of next takes regions from the top and replaces them with the parts left around an
 * obstacle or black box, until one is free of both. Obstacles that arrive during the search go on
 * a shared list, and a region's generation tells how much of that list it already knows.
 */
#include "imaging/WhitespaceFinder.h"

namespace imageproc {

using max_whitespace_finder::AreaCompare;
using max_whitespace_finder::PriorityStorage;
using max_whitespace_finder::PriorityStorageImpl;
using max_whitespace_finder::SearchRegion;

WhitespaceFinder::WhitespaceFinder(const BinaryImage& image, QSize minSize)
    : WhitespaceFinder(image, minSize, std::make_unique<PriorityStorageImpl<AreaCompare>>()) {}

WhitespaceFinder::WhitespaceFinder(const BinaryImage& image, QSize minSize,
                                   std::unique_ptr<PriorityStorage> storage)
    : m_blackCounts(image.width(), image.height()),
      m_storage(std::move(storage)),
      m_minSize(minSize) {
  for (int y = 0; y < image.height(); ++y) {
    m_blackCounts.beginRow();
    for (int x = 0; x < image.width(); ++x) {
      m_blackCounts.push(image.getPixel(x, y));
    }
  }
  m_storage->push(SearchRegion(0, image.rect()));
}

// An only region can take the obstacle directly. Otherwise it waits in the list until a region
// comes to the top. Entries are never removed from that list, since generations are positions in
// it.
void WhitespaceFinder::addObstacle(const QRect& obstacle) {
  if (m_storage->size() == 1) {
    m_storage->top().obstacles().push_back(obstacle);
  } else {
    m_newObstacles.push_back(obstacle);
  }
}

QRect WhitespaceFinder::next(ObstaclePolicy policy, int maxIterations) {
  for (; maxIterations > 0 && !m_storage->empty(); --maxIterations) {
    SearchRegion region;
    // Swapping takes the obstacle list along without copying it. The region leaves the storage
    // before split pushes its parts there.
    region.swap(m_storage->top());
    m_storage->pop();

    // A region pushed when the list held 2 entries and taken when it holds 5 still has to apply
    // entries 2, 3 and 4; split has already handed down the earlier ones.
    for (size_t i = region.generation(); i < m_newObstacles.size(); ++i) {
      const QRect cut = m_newObstacles[i].intersected(region.bounds());
      if (!cut.isEmpty()) {
        region.obstacles().push_back(cut);
      }
    }

    if (region.obstacles().empty()) {
      if (!holdsBlack(region.bounds())) {
        // Queued regions may overlap this one, so without a new obstacle later calls could return
        // rectangles that overlap it. Under CallerAddsObstacles that is left to the caller.
        if (policy == FoundBecomesObstacle) {
          m_newObstacles.push_back(region.bounds());
        }
        return region.bounds();
      }
      const QPoint black = blackPixelNearCentre(region.bounds());
      split(region, blackBoxAround(black, region.bounds()));
      continue;
    }

    // The obstacle whose centre is nearest the region's; the later one on a tie.
    const QPoint centre = region.bounds().center();
    const QRect* pivot = nullptr;
    int64_t best = 0;
    for (const QRect& obstacle : region.obstacles()) {
      const QPoint d = obstacle.center() - centre;
      const int64_t distance = int64_t(d.x()) * d.x() + int64_t(d.y()) * d.y();
      if (!pivot || distance <= best) {
        pivot = &obstacle;
        best = distance;
      }
    }
    split(region, *pivot);
  }
  return QRect();
}

// Any rectangle that avoids the pivot lies wholly above, below, left or right of it, so these four
// parts lose no solution. Each keeps the region's full extent along the other axis, so they
// overlap at the corners. A 100 by 100 region with a pivot over 40..59 both ways gives two parts
// of 100 by 40 and two of 40 by 100.
void WhitespaceFinder::split(const SearchRegion& region, const QRect& pivot) {
  const QRect a = region.bounds();
  auto push = [&](const QRect& bounds) {
    // next has just applied the whole list to the parent, so the parts start at its current end.
    SearchRegion part(uint32_t(m_newObstacles.size()), bounds);
    for (const QRect& obstacle : region.obstacles()) {
      const QRect cut = obstacle.intersected(bounds);
      if (!cut.isEmpty()) {
        part.obstacles().push_back(cut);
      }
    }
    m_storage->push(std::move(part));
  };
  if (pivot.top() - a.top() >= m_minSize.height()) {
    push(QRect(QPoint(a.left(), a.top()), QPoint(a.right(), pivot.top() - 1)));
  }
  if (a.bottom() - pivot.bottom() >= m_minSize.height()) {
    push(QRect(QPoint(a.left(), pivot.bottom() + 1), QPoint(a.right(), a.bottom())));
  }
  if (pivot.left() - a.left() >= m_minSize.width()) {
    push(QRect(QPoint(a.left(), a.top()), QPoint(pivot.left() - 1, a.bottom())));
  }
  if (a.right() - pivot.right() >= m_minSize.width()) {
    push(QRect(QPoint(pivot.right() + 1, a.top()), QPoint(a.right(), a.bottom())));
  }
}

namespace {

// The rectangle halfway between outer and inner on every side.
QRect midway(const QRect& outer, const QRect& inner) {
  // Left and top round towards inner, right and bottom towards outer. When a side differs by two
  // or more, the result therefore differs from both rectangles and the bisection moves on: outer
  // 0..2 with inner 1..1 gives 1..2.
  return QRect(QPoint(outer.left() + (inner.left() - outer.left() + 1) / 2,
                      outer.top() + (inner.top() - outer.top() + 1) / 2),
               QPoint(outer.right() - (outer.right() - inner.right()) / 2,
                      outer.bottom() - (outer.bottom() - inner.bottom()) / 2));
}

bool moreThanOneApart(const QRect& outer, const QRect& inner) {
  return outer.width() - inner.width() > 1 || outer.height() - inner.height() > 1;
}

}  // namespace

// r must hold a black pixel. Each round narrows r to a single row or column that still holds one,
// and looks at its centre again.
QPoint WhitespaceFinder::blackPixelNearCentre(QRect r) const {
  while (true) {
    const QPoint c = r.center();
    if (holdsBlack(QRect(c, QSize(1, 1)))) {
      return c;
    }
    // Concentric bisection: outer holds black, inner does not.
    QRect outer = r;
    QRect inner(c, QSize(1, 1));
    // Afterwards the two differ by at most one column and one row, so only those strips need
    // testing.
    while (moreThanOneApart(outer, inner)) {
      const QRect mid = midway(outer, inner);
      if (holdsBlack(mid)) {
        outer = mid;
      } else {
        inner = mid;
      }
    }
    // The black pixel lies on the ring of outer outside inner.
    if (inner.left() != outer.left()) {
      const QRect column(outer.left(), outer.top(), 1, outer.height());
      if (outer.height() == 1) {
        return holdsBlack(column) ? outer.topLeft() : outer.topRight();
      }
      if (holdsBlack(column)) {
        r = column;
        continue;
      }
    }
    if (inner.right() != outer.right()) {
      const QRect column(outer.right(), outer.top(), 1, outer.height());
      if (outer.height() == 1) {
        return holdsBlack(column) ? outer.topRight() : outer.topLeft();
      }
      if (holdsBlack(column)) {
        r = column;
        continue;
      }
    }
    if (inner.top() != outer.top()) {
      const QRect row(outer.left(), outer.top(), outer.width(), 1);
      if (outer.width() == 1) {
        return holdsBlack(row) ? outer.topLeft() : outer.bottomLeft();
      }
      if (holdsBlack(row)) {
        r = row;
        continue;
      }
    }
    // The strips at the left, right and top are ruled out by now, which leaves the bottom row.
    if (outer.width() == 1) {
      return outer.bottomLeft();
    }
    r = QRect(outer.left(), outer.bottom(), outer.width(), 1);
  }
}

// p must be a black pixel inside r. The box grows from it by bisection and inner stays all black
// throughout; a larger box leaves smaller parts for split.
QRect WhitespaceFinder::blackBoxAround(const QPoint& p, const QRect& r) const {
  // The bisection needs an outer rectangle that is not all black, so this case is settled first.
  if (allBlack(r)) {
    return r;
  }
  QRect inner(p, QSize(1, 1));
  QRect outer = r;
  while (moreThanOneApart(outer, inner)) {
    const QRect mid = midway(outer, inner);
    if (allBlack(mid)) {
      inner = mid;
    } else {
      outer = mid;
    }
  }
  return inner;
}

}  // namespace imageproc
