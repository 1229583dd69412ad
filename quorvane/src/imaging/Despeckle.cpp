/*
 * Erases the black components of a page that have no chain of support leading to a big one.
 * despeckleImpl labels the image, merges the big components into one label and grows the labels
 * into the white around them with NearestComponentMap. Labels that meet there are neighbours, with
 * a squared distance per pair. Components that reach only neighbours too small to hold them get a
 * second spread, around the pixels of the others, to find more pairs. A search from the big label
 * then marks what stays, and the rest is cleared. The public functions only choose the Settings
 * and whether to copy first.
 */
#include "imaging/Despeckle.h"

#include <QColor>
#include <algorithm>
#include <cmath>
#include <deque>
#include <unordered_map>
#include <vector>

#include "core/DebugImages.h"
#include "core/Dpi.h"
#include "core/TaskStatus.h"
#include "imaging/ComponentStatistics.h"
#include "imaging/ConnectivityMap.h"
#include "imaging/HugePages.h"

namespace imageproc {
namespace {

struct Settings {
  double ratio = 0;    // A neighbour must have at least ratio times the pixels.
  uint32_t reach = 0;  // n pixels reach a neighbour at squared distance d when n * reach >= d.
  int bigSize = 0;     // A bounding box this wide or high is certainly content.
};

int nearest(double value) { return int(std::floor(value + 0.5)); }

// The coarser axis decides: 300 dpi gives 1, and 600 by 400 dpi gives about 1.33.
double resolutionFactor(const Dpi& dpi) {
  return std::min(dpi.horizontal(), dpi.vertical()) / 300.0;
}

Settings continuousSettings(double level, const Dpi& dpi) {
  const double k = resolutionFactor(dpi);
  // The root is 10, 6.5 and 3.5 at levels 1, 2 and 3; squared and truncated, that is the reach of
  // 100, 42 and 12 of the fixed levels. The reach takes no factor k, since pixel counts and
  // squared distances both grow with the square of the resolution.
  const double root = 0.25 * level * level - 4.25 * level + 14;
  return {(0.05 * level + 0.075) * k, uint32_t(root * root), nearest((5 * level + 2) * k)};
}

Settings fixedSettings(DespeckleLevel level, const Dpi& dpi) {
  const double k = resolutionFactor(dpi);
  switch (level) {
    case DespeckleLevel::light:
      return {0.125 * k, 100, nearest(7 * k)};
    case DespeckleLevel::medium:
      return {0.175 * k, 42, nearest(12 * k)};
    case DespeckleLevel::strong:
      return {0.225 * k, 12, nearest(17 * k)};
  }
  return {};
}

// The way from a cell to its nearest component pixel; {0, 0} together with a label marks such a
// pixel itself.
struct Offset {
  int16_t dx;
  int16_t dy;
};

constexpr Offset kBarrier{32767, 32767};

bool isBarrier(Offset o) { return o.dx == kBarrier.dx && o.dy == kBarrier.dy; }

// Vertical steps weigh double in the map, so the regions follow text lines.
int64_t mapDistance(int64_t dx, int64_t dy) { return dx * dx + 4 * dy * dy; }

// The nearest-component map over the connectivity grid: per cell an offset to the nearest
// component pixel and that component's label.
class NearestComponentMap {
 public:
  explicit NearestComponentMap(const ConnectivityMap& map)
      : m_width(map.size().width()),
        m_height(map.size().height()),
        m_stride(map.stride()),
        m_labels(map.data() - map.stride() - 1,
                 map.data() - map.stride() - 1 + size_t(m_stride) * (m_height + 2)),
        m_offsets(m_labels.size(), Offset{0, 0}) {
    // The top frame row has to be filled before the first sweep, because row 1 reads it.
    for (int col = 0; col < m_stride; ++col) {
      m_offsets[col] = farOffset(col);
    }
    // Goes one row past the image so that the backward sweep finds usable offsets in the bottom
    // frame row.
    sweepForward(1, m_height + 1, false);
    sweepBackward(false);
  }

  // The second map: only the special components spread, everything else is cleared, and the
  // pixels of the other components block the way.
  template <typename IsSpecial>
  void spreadOnly(IsSpecial isSpecial) {
    for (int y = 1; y <= m_height; ++y) {
      for (int x = 1; x <= m_width; ++x) {
        const size_t i = size_t(y) * m_stride + x;
        if (isSpecial(m_labels[i])) {
          continue;
        }
        // Has to be read before the offset is overwritten. A white cell then gets the same value
        // as farOffset(x) and can be claimed again.
        const bool pixel = m_offsets[i].dx == 0 && m_offsets[i].dy == 0;
        m_offsets[i] = pixel ? kBarrier : Offset{int16_t(32766 - (x - 1)), 0};
        m_labels[i] = 0;
      }
    }
    sweepForward(1, m_height, true);
    sweepBackward(true);
  }

  template <typename Visit>
  void forEachNeighbourPair(Visit visit) const {
    const ptrdiff_t steps[] = {-m_stride, -1, 1, m_stride};
    for (int y = 1; y <= m_height; ++y) {
      for (int x = 1; x <= m_width; ++x) {
        const size_t i = size_t(y) * m_stride + x;
        const uint32_t label = m_labels[i];
        for (ptrdiff_t step : steps) {
          const uint32_t other = m_labels[i + step];
          if (other == 0 || other == label) {
            continue;
          }
          // The two offsets start in adjacent cells, so their difference measures the white gap
          // between two component pixels. Pixels in columns 10 and 16 that meet at cells 13 and 14
          // have dx -3 and 2, giving 25 for the 5 columns between them. Vertical distance has no
          // extra weight here, unlike in mapDistance.
          const int64_t ddx = m_offsets[i].dx - m_offsets[i + step].dx;
          const int64_t ddy = m_offsets[i].dy - m_offsets[i + step].dy;
          // Barrier offsets can push the sum past 32 bits, so it is capped before narrowing.
          visit(label, other, uint32_t(std::min<int64_t>(ddx * ddx + ddy * ddy, UINT32_MAX)));
        }
      }
    }
  }

  // The map is taken by value, so writing these labels into it leaves the caller's grid alone.
  QImage toDebugImage(ConnectivityMap map) const {
    std::copy(m_labels.begin(), m_labels.end(), map.data() - map.stride() - 1);
    return map.toDebugImage(Qt::black);
  }

 private:
  // Points from any column at the same distant column 32767; from column 3 that is 32764. A far
  // offset passed along a row therefore comes out equal to the next cell's own and is not taken.
  static Offset farOffset(int col) { return Offset{int16_t(32767 - col), 0}; }

  // Takes the neighbour's offset, moved by (mx, my), when it is strictly nearer.
  void takeIfNearer(size_t cell, size_t neighbour, int mx, int my, bool barriers) {
    const Offset n = m_offsets[neighbour];
    // A barrier neither receives a label nor hands one on.
    if (barriers && (isBarrier(n) || isBarrier(m_offsets[cell]))) {
      return;
    }
    const Offset own = m_offsets[cell];
    // The move makes the neighbour's offset relative to this cell: dx 2 seen from the right
    // neighbour is 3 from here. Ties keep the current owner, so the order of the sweeps decides
    // them.
    if (mapDistance(n.dx + mx, n.dy + my) < mapDistance(own.dx, own.dy)) {
      m_offsets[cell] = Offset{int16_t(n.dx + mx), int16_t(n.dy + my)};
      m_labels[cell] = m_labels[neighbour];
    }
  }

  void sweepForward(int firstRow, int lastRow, bool barriers) {
    for (int y = firstRow; y <= lastRow; ++y) {
      const size_t row = size_t(y) * m_stride;
      m_offsets[row] = farOffset(0);
      m_offsets[row + m_width + 1] = farOffset(m_width + 1);
      for (int x = 1; x <= m_width; ++x) {
        const size_t i = row + x;
        if (!barriers) {
          if (y <= m_height && m_offsets[i].dx == 0 && m_offsets[i].dy == 0 && m_labels[i]) {
            continue;  // A component pixel.
          }
          // A background cell starts from the upper neighbour, then looks left.
          const Offset up = m_offsets[i - m_stride];
          m_offsets[i] = Offset{up.dx, int16_t(up.dy - 1)};
          m_labels[i] = m_labels[i - m_stride];
        } else {
          // Here the cell may still hold a valid offset from the first map, so the upper neighbour
          // must win a comparison instead of simply replacing it.
          takeIfNearer(i, i - m_stride, 0, -1, true);
        }
        takeIfNearer(i, i - 1, -1, 0, barriers);
      }
      // Carries labels leftwards, which the run from left to right cannot do.
      for (int x = m_width; x >= 1; --x) {
        takeIfNearer(row + x, row + x + 1, 1, 0, barriers);
      }
    }
  }

  // Brings in component pixels from further down. It only improves offsets that exist already, so
  // a forward sweep has to come first.
  void sweepBackward(bool barriers) {
    for (int y = m_height; y >= 1; --y) {
      const size_t row = size_t(y) * m_stride;
      m_offsets[row] = farOffset(0);
      m_offsets[row + m_width + 1] = farOffset(m_width + 1);
      for (int x = m_width; x >= 1; --x) {
        takeIfNearer(row + x, row + x + 1, 1, 0, barriers);
        takeIfNearer(row + x, row + x + m_stride, 0, 1, barriers);
      }
      for (int x = 1; x <= m_width; ++x) {
        takeIfNearer(row + x, row + x - 1, -1, 0, barriers);
      }
    }
  }

  // The sizes are declared before the vectors because members are initialised in this order and
  // the vectors' initialisers read them.
  int m_width;
  int m_height;
  int m_stride;
  std::vector<uint32_t, HugePageAllocator<uint32_t>> m_labels;
  std::vector<Offset, HugePageAllocator<Offset>> m_offsets;
};

// Smallest squared distance per neighbouring pair (smaller label, larger label).
using PairDistances = std::unordered_map<uint64_t, uint32_t>;

// Keeps what pairs already holds, so a second call can only add pairs or shorten distances.
void collectPairs(const NearestComponentMap& map, PairDistances& pairs) {
  map.forEachNeighbourPair([&](uint32_t a, uint32_t b, uint32_t d) {
    // The smaller label takes the high half, so a border visited from both sides falls on one key:
    // 7 and 3 are stored as (3, 7) either way.
    const uint64_t key = (uint64_t(std::min(a, b)) << 32) | std::max(a, b);
    const auto [it, inserted] = pairs.try_emplace(key, d);
    if (!inserted) {
      it->second = std::min(it->second, d);
    }
  });
}

// Whether the `from` component hangs on to `to` at squared distance d.
bool hangsOn(uint32_t fromCount, uint32_t toCount, uint32_t d, const Settings& s) {
  // With reach 12 and ratio 0.225, a component of 10 pixels reaches up to d = 120 and needs a
  // neighbour of at least 3 pixels. The 64-bit product keeps a large count from wrapping.
  return uint64_t(fromCount) * s.reach >= d && toCount >= fromCount * s.ratio;
}

void despeckleImpl(BinaryImage& image, const Settings& settings, const TaskStatus& status,
                   DebugImages* dbg) {
  ConnectivityMap map(image, EightConnected);
  // Also ends the run for a null image, whose map has no cells to point into.
  if (map.maxLabel() == 0) {
    return;
  }
  status.throwIfCancelled();

  const int width = image.width();
  const int height = image.height();
  const std::vector<ComponentStatistics> components = componentStatistics(map);
  status.throwIfCancelled();

  // Every big component shares one label; small ones are numbered in order.
  std::vector<uint32_t> relabel(components.size(), 0);
  // Slot 0 stands for the background; its count of 0 means it can support no component.
  std::vector<uint32_t> counts{0};
  uint32_t bigLabel = 0;
  for (uint32_t label = 1; label < components.size(); ++label) {
    const ComponentStatistics& c = components[label];
    // One long side is enough to be big, so a thin ruled line is kept whatever its pixel count.
    const bool small = c.width() < settings.bigSize && c.height() < settings.bigSize;
    if (small) {
      relabel[label] = uint32_t(counts.size());
      counts.push_back(c.count);
    } else {
      if (bigLabel == 0) {
        bigLabel = uint32_t(counts.size());
        // The image area is an upper bound for any component's pixel count, so no small component
        // outnumbers the big label.
        counts.push_back(uint32_t(width) * uint32_t(height));
      }
      relabel[label] = bigLabel;
    }
  }
  for (int y = 0; y < height; ++y) {
    uint32_t* row = map.data() + ptrdiff_t(y) * map.stride();
    for (int x = 0; x < width; ++x) {
      row[x] = relabel[row[x]];
    }
  }
  if (dbg) dbg->add(map.toDebugImage(Qt::black), "big_components_unified");
  status.throwIfCancelled();

  NearestComponentMap nearest(map);
  if (dbg) dbg->add(nearest.toDebugImage(map), "voronoi");
  status.throwIfCancelled();

  PairDistances pairs;
  collectPairs(nearest, pairs);
  status.throwIfCancelled();

  enum Mark : uint8_t { None = 0, Attached = 1, Blocked = 2 };
  std::vector<uint8_t> marks(counts.size(), None);
  for (const auto& [key, d] : pairs) {
    const uint32_t a = uint32_t(key >> 32);
    const uint32_t b = uint32_t(key);
    // Each pair is tested both ways. A component with both bits set no longer equals Blocked, and
    // an Attached one is not tested again, so the unordered iteration does not affect which
    // components end up special.
    for (auto [first, second] : {std::pair{a, b}, std::pair{b, a}}) {
      if (!(marks[first] & Attached) && uint64_t(counts[first]) * settings.reach >= d) {
        marks[first] |= counts[second] >= counts[first] * settings.ratio ? Attached : Blocked;
      }
    }
  }
  if (bigLabel) marks[bigLabel] |= Attached;
  const auto isSpecial = [&](uint32_t label) { return marks[label] == Blocked; };
  if (std::any_of(marks.begin(), marks.end(), [](uint8_t m) { return m == Blocked; })) {
    nearest.spreadOnly(isSpecial);
    if (dbg) dbg->add(nearest.toDebugImage(map), "voronoi_special");
    collectPairs(nearest, pairs);
  }
  status.throwIfCancelled();

  // edges[x] lists the labels that hang on x, so the search below runs from support to dependant.
  std::vector<std::vector<uint32_t>> edges(counts.size());
  for (const auto& [key, d] : pairs) {
    const uint32_t a = uint32_t(key >> 32);
    const uint32_t b = uint32_t(key);
    if (hangsOn(counts[a], counts[b], d, settings)) edges[b].push_back(a);
    if (hangsOn(counts[b], counts[a], d, settings)) edges[a].push_back(b);
  }
  std::vector<char> reached(counts.size(), 0);
  // Only the big label is a starting point, so two specks that hang on nothing but each other are
  // erased. Without a big component the search starts at 0, on which nothing hangs while the ratio
  // is positive, and every black pixel is cleared.
  std::deque<uint32_t> queue{bigLabel};
  reached[bigLabel] = 1;
  while (!queue.empty()) {
    const uint32_t label = queue.front();
    queue.pop_front();
    for (uint32_t next : edges[label]) {
      if (!reached[next]) {
        reached[next] = 1;
        queue.push_back(next);
      }
    }
  }
  // Last chance to cancel: the image has not been written so far, so a cancelled run leaves it as
  // it was.
  status.throwIfCancelled();

  const int wpl = image.wordsPerLine();
  uint32_t* words = image.data();
  for (int y = 0; y < height; ++y) {
    const uint32_t* row = map.data() + ptrdiff_t(y) * map.stride();
    uint32_t* line = words + ptrdiff_t(y) * wpl;
    for (int x = 0; x < width; ++x) {
      if (row[x] && !reached[row[x]]) {
        line[x >> 5] &= ~(uint32_t{1} << (31 - (x & 31)));
      }
    }
  }
}

}  // namespace

void despeckleInPlace(BinaryImage& image, const Dpi& dpi, double level, const TaskStatus& status,
                      DebugImages* dbg) {
  despeckleImpl(image, continuousSettings(level, dpi), status, dbg);
}

void despeckleInPlace(BinaryImage& image, const Dpi& dpi, DespeckleLevel level,
                      const TaskStatus& status, DebugImages* dbg) {
  despeckleImpl(image, fixedSettings(level, dpi), status, dbg);
}

BinaryImage despeckle(const BinaryImage& src, const Dpi& dpi, double level,
                      const TaskStatus& status, DebugImages* dbg) {
  BinaryImage copy(src);
  despeckleInPlace(copy, dpi, level, status, dbg);
  return copy;
}

BinaryImage despeckle(const BinaryImage& src, const Dpi& dpi, DespeckleLevel level,
                      const TaskStatus& status, DebugImages* dbg) {
  BinaryImage copy(src);
  despeckleInPlace(copy, dpi, level, status, dbg);
  return copy;
}

}  // namespace imageproc
