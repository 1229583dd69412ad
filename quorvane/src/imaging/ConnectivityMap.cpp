/*
 * Gives every black pixel of a bilevel image the number of its connected component, and edits and
 * draws such label grids. Labelling starts a label at each horizontal run, lowers the labels to
 * the smallest one in their component with a forward pass, a backward pass and a queue, then
 * closes the gaps in the numbering. Adding, removing and copying components work on the same
 * framed cell vector. They keep m_maxLabel at the highest label given out, because the next free
 * label and the lookup table in removeComponents depend on it.
 */
#include "imaging/ConnectivityMap.h"

#include <algorithm>
#include <stdexcept>

#include "imaging/BlockQueue.h"
#include "imaging/InfluenceMap.h"

namespace imageproc {

namespace {

// Cell values while labelling: background is the largest value so it never wins a minimum,
// and a black pixel waits for its run's label with the next largest.
constexpr uint32_t kBackground = 0xFFFFFFFF;
constexpr uint32_t kUnlabelled = 0xFFFFFFFE;

}  // namespace

ConnectivityMap::ConnectivityMap(const QSize& size) {
  if (size.isEmpty()) {
    return;
  }
  m_size = size;
  m_stride = size.width() + 2;
  m_cells.assign(size_t(m_stride) * size_t(size.height() + 2), 0);
}

ConnectivityMap::ConnectivityMap(const BinaryImage& image, Connectivity connectivity) {
  if (image.isNull()) {
    return;
  }
  label(image, connectivity);
}

void ConnectivityMap::label(const BinaryImage& image, Connectivity connectivity) {
  const int width = image.width();
  const int height = image.height();
  m_size = image.size();
  m_stride = width + 2;
  const ptrdiff_t s = m_stride;
  m_cells.assign(size_t(m_stride) * size_t(height + 2), kBackground);
  // Points at pixel (0, 0) inside the frame. The frame holds kBackground during labelling, so
  // neighbour reads at the image edge need no bounds test and no label leaves the image.
  uint32_t* const cells = m_cells.data() + s + 1;

  // Run starts take labels in raster order.
  uint32_t nextLabel = 1;
  const uint32_t* words = image.data();
  const int wpl = image.wordsPerLine();
  for (int y = 0; y < height; ++y) {
    uint32_t* row = cells + y * s;
    const uint32_t* line = words + ptrdiff_t(y) * wpl;
    for (int x = 0; x < width; ++x) {
      if ((line[x >> 5] >> (31 - (x & 31))) & 1) {
        // In the row X.XX the black pixels get 1, 2 and kUnlabelled. The forward pass fills the
        // waiting pixel from its left neighbour, which it has visited just before.
        row[x] = row[x - 1] == kBackground ? nextLabel++ : kUnlabelled;
      }
    }
  }

  const bool eight = connectivity == EightConnected;
  // Forward: the smallest of the cell and its already visited neighbours.
  for (int y = 0; y < height; ++y) {
    uint32_t* p = cells + y * s;
    for (int x = 0; x < width; ++x, ++p) {
      if (*p == kBackground) {
        continue;
      }
      uint32_t v = std::min({*p, p[-1], p[-s]});
      if (eight) {
        v = std::min({v, p[-s - 1], p[-s + 1]});
      }
      *p = v;
    }
  }

  // Backward: the smallest of the cell and its remaining neighbours; a cell that can still
  // lower one of them goes on the queue.
  BlockQueue<uint32_t*> queue;
  for (int y = height - 1; y >= 0; --y) {
    uint32_t* p = cells + y * s + width - 1;
    for (int x = width - 1; x >= 0; --x, --p) {
      if (*p == kBackground) {
        continue;
      }
      const uint32_t old = *p;
      uint32_t v = std::min({old, p[1], p[s]});
      if (eight) {
        v = std::min({v, p[s - 1], p[s + 1]});
      }
      *p = v;
      // Only a lowered cell can be below its neighbours to the right and underneath, which this
      // pass has already left behind. Those to the left and above are still to come and will read
      // the new value.
      if (v < old) {
        auto lower = [v](uint32_t n) { return n != kBackground && v < n; };
        if (lower(p[1]) || lower(p[s]) || (eight && (lower(p[s - 1]) || lower(p[s + 1])))) {
          queue.push(p);
        }
      }
    }
  }

  // Propagation. Adding 1 to both sides wraps the background to 0, which nothing is below.
  const ptrdiff_t four[] = {-s, 1, s, -1};
  const ptrdiff_t all[] = {-s, -s + 1, 1, s + 1, s, s - 1, -1, -s - 1};
  const ptrdiff_t* offsets = eight ? all : four;
  const int count = eight ? 8 : 4;
  // Ends because a cell is queued again only after its label has dropped.
  while (!queue.empty()) {
    uint32_t* p = queue.pop();
    const uint32_t v = *p;
    for (int i = 0; i < count; ++i) {
      uint32_t* n = p + offsets[i];
      if (uint32_t(*n + 1) > uint32_t(v + 1)) {
        *n = v;
        queue.push(n);
      }
    }
  }

  // Compaction: the surviving labels renumbered in the order of their values.
  std::vector<uint32_t> renumbered(nextLabel, 0);
  for (int y = 0; y < height; ++y) {
    const uint32_t* p = cells + y * s;
    for (int x = 0; x < width; ++x) {
      if (p[x] != kBackground) {
        renumbered[p[x]] = 1;
      }
    }
  }
  uint32_t components = 0;
  // A component keeps the label of the run that holds its first pixel, so the order of values is
  // raster order. The rows X.X and XXX start runs 1, 2 and 3; all their cells settle on 1, and 2
  // and 3 drop out.
  for (uint32_t label = 1; label < nextLabel; ++label) {
    if (renumbered[label]) {
      renumbered[label] = ++components;
    }
  }
  // Runs over the frame too, which turns from kBackground into the 0 that the finished grid needs.
  for (uint32_t& cell : m_cells) {
    cell = cell == kBackground ? 0 : renumbered[cell];
  }
  m_maxLabel = components;
}

ConnectivityMap& ConnectivityMap::operator=(const InfluenceMap& influenceMap) {
  m_size = influenceMap.size();
  m_stride = influenceMap.stride();
  m_maxLabel = influenceMap.maxLabel();
  if (influenceMap.size().isEmpty()) {
    m_cells.clear();
    return *this;
  }
  // Steps back from pixel (0, 0) to the corner of the frame, so the frame is copied with the rest.
  // This relies on both grids having the same one-cell frame and stride.
  const InfluenceMap::Cell* source = influenceMap.data() - m_stride - 1;
  m_cells.resize(size_t(m_stride) * size_t(m_size.height() + 2));
  for (size_t i = 0; i < m_cells.size(); ++i) {
    m_cells[i] = source[i].label;
  }
  return *this;
}

void ConnectivityMap::addComponent(const BinaryImage& mask) {
  if (mask.size() != m_size) {
    throw std::invalid_argument("ConnectivityMap::addComponent: sizes do not match");
  }
  if (m_cells.empty()) {
    return;
  }
  // Cells that already carry a label are overwritten, so an earlier component can lose its pixels
  // while m_maxLabel still counts it.
  const uint32_t label = ++m_maxLabel;
  uint32_t* cells = data();
  for (int y = 0; y < m_size.height(); ++y) {
    for (int x = 0; x < m_size.width(); ++x) {
      if (mask.getPixel(x, y) == BLACK) {
        cells[y * m_stride + x] = label;
      }
    }
  }
}

void ConnectivityMap::addComponents(const BinaryImage& mask, Connectivity connectivity) {
  if (mask.size() != m_size) {
    throw std::invalid_argument("ConnectivityMap::addComponents: sizes don't match");
  }
  if (m_cells.empty()) {
    return;
  }
  // Equal sizes mean equal strides, so one index serves both grids. With base 4, the mask's
  // component 2 becomes label 6.
  const ConnectivityMap added(mask, connectivity);
  const uint32_t base = m_maxLabel;
  const uint32_t* from = added.data();
  uint32_t* to = data();
  for (int y = 0; y < m_size.height(); ++y) {
    for (int x = 0; x < m_size.width(); ++x) {
      const uint32_t label = from[y * m_stride + x];
      if (label != 0) {
        to[y * m_stride + x] = base + label;
      }
    }
  }
  m_maxLabel = base + added.maxLabel();
}

void ConnectivityMap::removeComponents(const std::unordered_set<uint32_t>& labels) {
  if (m_cells.empty() || labels.empty()) {
    return;
  }
  // Slot 0 stays 0, so background and frame survive the lookup. With four labels and 2 removed, 1,
  // 3 and 4 become 1, 2 and 3. A requested label outside 1 to m_maxLabel has no effect.
  std::vector<uint32_t> renumbered(size_t(m_maxLabel) + 1, 0);
  uint32_t kept = 0;
  for (uint32_t label = 1; label <= m_maxLabel; ++label) {
    if (!labels.count(label)) {
      renumbered[label] = ++kept;
    }
  }
  for (uint32_t& cell : m_cells) {
    cell = renumbered[cell];
  }
  m_maxLabel = kept;
}

BinaryImage ConnectivityMap::nonZeroMask() const {
  if (m_cells.empty()) {
    return BinaryImage();
  }
  BinaryImage mask(m_size, WHITE);
  uint32_t* words = mask.data();
  const int wpl = mask.wordsPerLine();
  const uint32_t* cells = data();
  for (int y = 0; y < m_size.height(); ++y) {
    for (int x = 0; x < m_size.width(); ++x) {
      if (cells[y * m_stride + x] != 0) {
        // The leftmost pixel of a word is its highest bit: x = 33 sets bit 30 of word 1.
        words[y * wpl + (x >> 5)] |= uint32_t(1) << (31 - (x & 31));
      }
    }
  }
  return mask;
}

namespace {

// Bit-reversing the label's significant bits sends neighbouring labels to distant hues.
QRgb labelColor(uint32_t label) {
  int bits = 0;
  while (bits < 32 && (label >> bits) != 0) {
    ++bits;
  }
  uint32_t reversed = 0;
  for (int i = 0; i < bits; ++i) {
    reversed |= ((label >> i) & 1) << (bits - 1 - i);
  }
  const double range = double((uint64_t(1) << bits) - 1);
  // Labels 4 and 5 (binary 100 and 101) reverse to 1 and 5 out of 7, hues 0.14 and 0.71. The
  // factor 0.99 stops short of hue 1.0, which is the same red as 0. A label of 0 would make range
  // 0, so callers must skip it.
  return QColor::fromHsvF(double(reversed) / range * 0.99, 1.0, 1.0).rgb();
}

}  // namespace

QImage ConnectivityMap::toDebugImage(const QColor& background) const {
  if (m_cells.empty()) {
    return QImage();
  }
  QImage image(m_size, QImage::Format_ARGB32);
  if (image.isNull()) {
    throw std::bad_alloc();
  }
  image.fill(qPremultiply(background.rgba()));
  const uint32_t* cells = data();
  for (int y = 0; y < m_size.height(); ++y) {
    QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < m_size.width(); ++x) {
      const uint32_t label = cells[y * m_stride + x];
      if (label != 0) {
        line[x] = labelColor(label);
      }
    }
  }
  return image;
}

}  // namespace imageproc
