/*
 * Traces edges as bottleneck paths and then refines them as snakes. trace() shrinks a large image,
 * takes its derivative along the bounds' mean direction and runs a heap-driven search over
 * EdgeGrid from the first bound. pickEndPoints() chooses ends on the second bound, and following
 * the stored links back gives polylines. runEdgeSnakePass() pushes each polyline off its edge and
 * pulls it back before it goes to the builder in image coordinates. The nodes' cost field is
 * shared: it holds path costs until the ends are picked, then the blurred derivative magnitude, so
 * those phases cannot swap places.
 */
#include "dewarping/TopBottomEdgeFinder.h"

#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <memory>

#include "core/DebugImages.h"
#include "core/GridLineTraverser.h"
#include "core/TaskStatus.h"
#include "dewarping/DistortionModelBuilder.h"
#include "dewarping/FloatGrid.h"
#include "dewarping/NeighbourSteps.h"
#include "dewarping/TextLineFinder.h"
#include "imaging/GrayImage.h"
#include "imaging/HugePages.h"
#include "imaging/ScaleToGray.h"
#include "math/LineGeometry.h"
#include "math/LineProjector.h"

namespace dewarping {

namespace {

// The low 28 bits of a link hold the node's heap position. All ones there means the node is not in
// the heap, so this constant is both mask and marker, and real positions must stay below it.
constexpr uint32_t kEdgeNotQueued = 0x0fffffffu;
// Set once bits 28 to 30 hold the kEdgeOffsets index of the step back to the previous node. Seeds
// never get it, which is what ends a walk back.
constexpr uint32_t kEdgeHasPredecessor = 0x80000000u;
// Opposite steps have indices that add up to 7: entry 2 is (1, -1) and entry 5 is (-1, 1). The
// search stores the way back as 7 - j, so the order matters.
constexpr int kEdgeOffsets[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0},
                                    {1, 0},   {-1, 1}, {0, 1},  {1, 1}};

struct EdgeNode {
  float dirDeriv;
  float cost;
  uint32_t link;
};

// Gives the nodes back to the huge-page allocator they came from.
struct EdgeNodesRelease {
  // The element count passed to allocate(), needed again to deallocate the block.
  size_t count;
  void operator()(EdgeNode* nodes) const {
    imageproc::HugePageAllocator<EdgeNode>().deallocate(nodes, count);
  }
};

// The node grid with a one-node margin, and the min-heap of the path search over it. The nodes
// start unset: the finder writes every one before the search reads it. They are fresh memory
// of a page's size, so they take huge pages: a fault per 4 KiB on their first write cost more
// than the writing.
class EdgeGrid {
 public:
  EdgeGrid(int width, int height)
      : m_width(width), m_height(height), m_stride(width + 2),
        m_nodes(newEdgeNodes(size_t(width + 2) * size_t(height + 2))) {}

  EdgeNode& at(int x, int y) { return m_nodes[index(x, y)]; }
  // The margin shifts both coordinates by one: for a width of 10 the stride is 12 and node (0, 0)
  // has index 13. Coordinates from -1 up to the width or height are therefore valid.
  size_t index(int x, int y) const { return size_t(y + 1) * size_t(m_stride) + size_t(x + 1); }
  EdgeNode& node(size_t i) { return m_nodes[i]; }
  int stride() const { return m_stride; }
  int width() const { return m_width; }
  int height() const { return m_height; }
  QPoint position(size_t i) const { return QPoint(int(i % size_t(m_stride)) - 1, int(i / size_t(m_stride)) - 1); }

  // The sifts move a hole and write each moved entry once, which leaves every entry where
  // swapping it level by level would.
  void push(size_t i) {
    m_heap.push_back(uint32_t(i));
    siftUp(m_heap.size() - 1);
  }
  // The node's cost has just been lowered: it can only rise in the heap.
  void decreased(size_t i) { siftUp(m_nodes[i].link & kEdgeNotQueued); }
  bool empty() const { return m_heap.empty(); }
  // The heap must not be empty. The last entry fills the root and sinks to its place; the popped
  // node is marked unqueued even when it was the sole entry.
  size_t pop() {
    const size_t top = m_heap.front();
    const uint32_t last = m_heap.back();
    m_heap.pop_back();
    if (!m_heap.empty()) {
      m_heap.front() = last;
      siftDown(0);
    }
    setHeapPos(top, kEdgeNotQueued);
    return top;
  }

 private:
  static std::unique_ptr<EdgeNode[], EdgeNodesRelease> newEdgeNodes(size_t count) {
    return std::unique_ptr<EdgeNode[], EdgeNodesRelease>(
        imageproc::HugePageAllocator<EdgeNode>().allocate(count), EdgeNodesRelease{count});
  }
  // Replaces the position bits alone, so a node keeps its way back while it moves through the
  // heap.
  void setHeapPos(size_t node, size_t pos) {
    m_nodes[node].link = (m_nodes[node].link & ~kEdgeNotQueued) | uint32_t(pos);
  }
  float key(uint32_t node) const { return m_nodes[node].cost; }
  void place(uint32_t node, size_t pos) {
    m_heap[pos] = node;
    setHeapPos(node, pos);
  }
  void siftUp(size_t pos) {
    const uint32_t moving = m_heap[pos];
    const float cost = key(moving);
    while (pos > 0) {
      const size_t parent = (pos - 1) / 2;
      // A node rises only past strictly dearer parents; an equal one stays above it.
      if (!(key(m_heap[parent]) > cost)) {
        break;
      }
      place(m_heap[parent], pos);
      pos = parent;
    }
    place(moving, pos);
  }
  void siftDown(size_t pos) {
    const uint32_t moving = m_heap[pos];
    const float cost = key(moving);
    const size_t size = m_heap.size();
    for (;;) {
      const size_t left = 2 * pos + 1;
      if (left >= size) {
        break;
      }
      size_t child = left;
      // On a tie the right child moves up. This affects which of several equally cheap nodes is
      // popped first, and so which of several equally good paths is kept.
      if (left + 1 < size && key(m_heap[left + 1]) <= key(m_heap[left])) {
        child = left + 1;
      }
      if (!(cost > key(m_heap[child]))) {
        break;
      }
      place(m_heap[child], pos);
      pos = child;
    }
    place(moving, pos);
  }

  int m_width;
  int m_height;
  int m_stride;
  std::unique_ptr<EdgeNode[], EdgeNodesRelease> m_nodes;
  std::vector<uint32_t> m_heap;
};

// A line of zero length gives a zero vector instead of a division by zero.
QPointF edgeUnit(const QLineF& line) {
  const double len = line.length();
  return len > 0 ? (line.p2() - line.p1()) / len : QPointF();
}

QPointF edgeNormalised(const QPointF& v) {
  const float len = std::hypot(float(v.x()), float(v.y()));
  return len > 0 ? QPointF(float(v.x()) / len, float(v.y()) / len) : v;
}

// Every node before the search: the directional first derivative (the text-line finder's)
// inside, unreached and unqueued; the margin's nodes count as settled below any cost, so the
// search never steps onto them.
void initEdgeNodes(EdgeGrid& grid, const FloatGrid& derivative) {
  const int w = grid.width();
  const int h = grid.height();
  const EdgeNode margin{0.0f, -1.0f, kEdgeNotQueued};
  for (int x = -1; x <= w; ++x) {
    grid.at(x, -1) = margin;
    grid.at(x, h) = margin;
  }
  for (int y = 0; y < h; ++y) {
    // Points at column 0, so row[-1] and row[w] are the margin nodes on either side.
    EdgeNode* row = &grid.at(0, y);
    const float* values = derivative.data() + size_t(y) * size_t(derivative.stride());
    row[-1] = margin;
    for (int x = 0; x < w; ++x) {
      row[x] = EdgeNode{values[x], FLT_MAX, kEdgeNotQueued};
    }
    row[w] = margin;
  }
}

// Scales by the largest magnitude, so the strongest value gets full colour: positive values shade
// to red, negative ones to blue, and zero is white. A positive value of half the largest gives a =
// 128 and the colour (255, 127, 127). An all-zero field stays white.
QImage edgeFieldImage(EdgeGrid& grid, bool signedField) {
  float largest = 0.0f;
  for (int y = 0; y < grid.height(); ++y) {
    for (int x = 0; x < grid.width(); ++x) {
      const EdgeNode& n = grid.at(x, y);
      largest = std::max(largest, std::fabs(signedField ? n.dirDeriv : n.cost));
    }
  }
  QImage image(grid.width(), grid.height(), QImage::Format_RGB32);
  for (int y = 0; y < grid.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < grid.width(); ++x) {
      const float v = signedField ? grid.at(x, y).dirDeriv : grid.at(x, y).cost;
      const int a = largest > 0 ? int(std::fabs(v) / largest * 255.0f + 0.5f) : 0;
      line[x] = v > 0 ? qRgb(255, 255 - a, 255 - a) : qRgb(255 - a, 255 - a, 255);
    }
  }
  return image;
}

void drawEdgeSnakes(QImage& image, const std::vector<std::vector<QPointF>>& snakes,
                    const std::pair<QLineF, QLineF>& bounds) {
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  QPen green(QColor(0, 255, 0));
  green.setWidthF(1.5);
  for (const std::vector<QPointF>& snake : snakes) {
    painter.setPen(green);
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(snake.data(), int(snake.size()));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 0, 180));
    for (const QPointF& p : snake) {
      painter.drawEllipse(p, 3.5, 3.5);
    }
  }
  QPen blue(Qt::blue);
  blue.setWidthF(1.5);
  painter.setPen(blue);
  painter.drawLine(bounds.first);
  painter.drawLine(bounds.second);
}

// Bilinear sample of the blurred magnitude, or of the negated derivative magnitude, so that a
// strong edge is a low value. All four surrounding nodes must lie inside: with a width of 10, x =
// 9 already returns the marker 1000. The blurred variant is valid only after trace() has
// overwritten the costs.
float edgeSample(EdgeGrid& grid, float x, float y, bool blurred) {
  const float fx = std::floor(x);
  const float fy = std::floor(y);
  if (!(fx >= 0 && fy >= 0 && fx + 1 < float(grid.width()) && fy + 1 < float(grid.height()))) {
    return 1000.0f;
  }
  const int x0 = int(fx);
  const int y0 = int(fy);
  auto value = [&](int xx, int yy) {
    const EdgeNode& n = grid.at(xx, yy);
    return blurred ? n.cost : -std::fabs(n.dirDeriv);
  };
  const float ax = x - fx;
  const float ay = y - fy;
  const float top = value(x0, y0) * (1 - ax) + value(x0 + 1, y0) * ax;
  const float bottom = value(x0, y0 + 1) * (1 - ax) + value(x0 + 1, y0 + 1) * ax;
  return top * (1 - ay) + bottom * ay;
}

// The vector from the polyline's centroid along down to the farther border of the image.
QPointF edgeSnakeDirection(const std::vector<QPointF>& snake, const QPointF& down, QSize size) {
  QPointF centroid;
  for (const QPointF& p : snake) {
    centroid += p;
  }
  centroid /= double(snake.size());
  QLineF line(centroid, centroid + down);
  stretchLineToRect(line, QRectF(QPoint(0, 0), size));
  const QPointF a = line.p1() - centroid;
  const QPointF b = line.p2() - centroid;
  return QPointF::dotProduct(a, a) > QPointF::dotProduct(b, b) ? a : b;
}

// One position open to a snake point in an iteration. The predecessor indexes the layer of the
// point before it, and is -1 in the first layer; cost is the total of the chain up to here.
struct EdgeCandidateState {
  float x;
  float y;
  int predecessor;
  float cost;
};

// Moves the points by dynamic programming: each iteration lists the positions every point may
// take, links each to its cheapest predecessor, and replaces the snake with the cheapest chain.
// There are always 40 iterations, so a point shifts by at most 40 pixels per axis when descending
// and 20 otherwise. The number of points stays the same.
void runEdgeSnakePass(std::vector<QPointF>& snake, EdgeGrid& grid, const QPointF& direction,
                      bool descending) {
  if (snake.size() < 2) {
    return;
  }
  float total = 0.0f;
  for (size_t i = 1; i < snake.size(); ++i) {
    total += std::hypot(float(snake[i].x() - snake[i - 1].x()),
                        float(snake[i].y() - snake[i - 1].y()));
  }
  // Measured once, before any point moves, so the spacing term keeps pulling towards the original
  // spacing rather than one that drifts with the iterations.
  const float mean = total / float(snake.size() - 1);
  const float unit = descending ? 1.0f : 0.5f;
  // Staying put must be entry 0, as the costs below test k == 0. The others are the neighbour
  // steps with a component along the direction: for one pointing straight down, (-1, 1), (0, 1)
  // and (1, 1), halved in the second pass.
  std::vector<QPointF> steps{QPointF(0, 0)};
  for (const auto& [dx, dy] : kEdgeOffsets) {
    if (dx * direction.x() + dy * direction.y() > 0) {
      steps.emplace_back(dx * unit, dy * unit);
    }
  }
  const float bendWeight = descending ? 8.0f : 3.0f;
  for (int iteration = 0; iteration < 40; ++iteration) {
    std::vector<std::vector<EdgeCandidateState>> layers;
    for (size_t i = 0; i < snake.size(); ++i) {
      const float ox = float(snake[i].x());
      const float oy = float(snake[i].y());
      const float own = edgeSample(grid, ox, oy, true);
      std::vector<EdgeCandidateState> layer;
      for (size_t k = 0; k < steps.size(); ++k) {
        const float qx = ox + float(steps[k].x());
        const float qy = oy + float(steps[k].y());
        float base;
        if (descending) {
          const float v = edgeSample(grid, qx, qy, true);
          // A point already on low ground, with nothing worth gaining from the step, is left with
          // fewer moves. Entry 0 is never skipped, so no layer is empty and the next one always
          // finds a predecessor.
          if (k > 0 && own < 0.01f && own - v < 0.01f) {
            continue;
          }
          // The 100 makes staying a last resort, so points go on moving until the test above has
          // removed their steps.
          base = 0.4f * v + (k == 0 ? 100.0f : 0.0f);
        } else {
          const float w = edgeSample(grid, qx, qy, false);
          const float sampled = w == 1000.0f ? -1000.0f : w;
          // Staying is penalised only where the derivative is weak. At a magnitude of 0.01 it
          // costs -0.02 + 100 = 99.98, so the point moves on; at 0.5 it costs -1, and the point
          // can rest on the edge.
          base = 2.0f * sampled + (k == 0 && sampled > -0.02f ? 100.0f : 0.0f);
        }
        EdgeCandidateState state{qx, qy, -1, base};
        if (i > 0) {
          const std::vector<EdgeCandidateState>& previous = layers.back();
          float best = FLT_MAX;
          for (int p = 0; p < int(previous.size()); ++p) {
            const EdgeCandidateState& prev = previous[size_t(p)];
            const float hx = qx - prev.x;
            const float hy = qy - prev.y;
            const float h = std::hypot(hx, hy);
            // Uneven spacing costs up in proportion: with a mean of 16, a gap of 12 adds 4 / 16 *
            // 0.6 = 0.15. A gap under one pixel adds 1000 on top, which keeps points from
            // collapsing onto each other.
            float t = base + prev.cost + std::fabs(mean - h) / mean * 0.6f;
            if (h < 1) {
              t += 1000.0f;
            }
            if (prev.predecessor >= 0 && h >= 1) {
              // The bend is measured against the one predecessor already chosen for prev, not
              // against every pair of earlier positions, which keeps the work per layer small.
              const EdgeCandidateState& r = layers[layers.size() - 2][size_t(prev.predecessor)];
              const float ax = prev.x - r.x;
              const float ay = prev.y - r.y;
              const float la = std::hypot(ax, ay);
              if (la < 1) {
                t += 1000.0f;
              } else {
                // The sine of the angle between the two segments. A turn of 30 degrees gives 0.25
                // when squared, which adds 2 when descending and 0.75 on the way back.
                const float cross = (ax * hy - ay * hx) / (la * h);
                t += bendWeight * cross * cross;
              }
            }
            if (t < best) {
              best = t;
              state.predecessor = p;
            }
          }
          state.cost = best;
        }
        layer.push_back(state);
      }
      layers.push_back(std::move(layer));
    }
    int index = 0;
    const std::vector<EdgeCandidateState>& last = layers.back();
    for (int k = 1; k < int(last.size()); ++k) {
      if (last[size_t(k)].cost < last[size_t(index)].cost) {
        index = k;
      }
    }
    std::vector<QPointF> reversed;
    // Predecessors lead from the last point to the first, so the chain is collected backwards and
    // reversed on assignment. The index becomes -1 only after layer 0 has been read.
    for (size_t layer = layers.size(); layer-- > 0;) {
      const EdgeCandidateState& s = layers[layer][size_t(index)];
      reversed.emplace_back(s.x, s.y);
      index = s.predecessor;
    }
    snake.assign(reversed.rbegin(), reversed.rend());
  }
}

}  // namespace

// A longer side of 1499 is left alone, while 1500 is already reduced to 1000; 3000 x 1500 becomes
// 1000 x 500.
QSize TopBottomEdgeFinder::workingSize(const QSize& imageSize) {
  if (std::max(imageSize.width(), imageSize.height()) < 1500) {
    return imageSize;
  }
  return imageSize.scaled(1000, 1000, Qt::KeepAspectRatio);
}

std::vector<TopBottomEdgeFinder::EndCandidate> TopBottomEdgeFinder::pickEndPoints(
    const std::vector<EndCandidate>& alongBound) {
  std::vector<EndCandidate> entries;
  for (const EndCandidate& point : alongBound) {
    int nearest = -1;
    int nearest2 = 0;
    for (int i = 0; i < int(entries.size()); ++i) {
      const QPoint d = entries[size_t(i)].pos - point.pos;
      const int d2 = d.x() * d.x() + d.y() * d.y();
      if (nearest < 0 || d2 < nearest2) {
        nearest = i;
        nearest2 = d2;
      }
    }
    // Within 100 pixels, that distance included, a point competes only with its nearest entry, so
    // one edge crossing many pixels of the bound does not fill both places. On equal cost the
    // earlier point stays.
    if (nearest >= 0 && nearest2 <= 10000) {
      if (point.cost < entries[size_t(nearest)].cost) {
        entries[size_t(nearest)] = point;
      }
      continue;
    }
    if (entries.size() < 2) {
      entries.push_back(point);
      continue;
    }
    for (EndCandidate& entry : entries) {
      if (entry.cost > point.cost) {
        entry = point;
        break;
      }
    }
  }
  std::vector<EndCandidate> kept;
  for (const EndCandidate& entry : entries) {
    // A path costs as much as its weakest node, so 0.95 drops paths that cross a node with a
    // derivative magnitude of 0.05 or less. Ends the search never reached still cost FLT_MAX and
    // go too.
    if (entry.cost < 0.95f) {
      kept.push_back(entry);
    }
  }
  return kept;
}

void TopBottomEdgeFinder::trace(const QImage& image, const std::pair<QLineF, QLineF>& inputBounds,
                                DistortionModelBuilder& builder, const TaskStatus& status,
                                DebugImages* dbg) {
  // A bound of zero length has no direction, so nothing is traced and the builder is left
  // untouched.
  if (image.isNull() || inputBounds.first.p1() == inputBounds.first.p2() ||
      inputBounds.second.p1() == inputBounds.second.p2()) {
    return;
  }
  std::pair<QLineF, QLineF> bounds = inputBounds;
  QImage working = image;
  // Stays the identity when the image is not scaled, so the mapping back at the end needs no
  // special case.
  QTransform toWorking;
  const QSize size = workingSize(image.size());
  if (size != image.size()) {
    toWorking.scale(double(size.width()) / image.width(), double(size.height()) / image.height());
    working = imageproc::scaleToGray(imageproc::GrayImage(image), size).toQImage();
    if (dbg) {
      dbg->add(working, "downscaled");
    }
    status.throwIfCancelled();
    bounds = {toWorking.map(bounds.first), toWorking.map(bounds.second)};
  } else if (working.format() != QImage::Format_Indexed8 &&
             working.format() != QImage::Format_Grayscale8) {
    working = imageproc::GrayImage(image).toQImage();
  }
  const int w = working.width();
  const int h = working.height();
  // One less in each dimension, so that the stretched bounds end on the last pixel row or column
  // rather than just past it.
  const QRectF area = QRectF(working.rect()).adjusted(0, 0, -1, -1);
  if (!stretchLineToRect(bounds.first, area) || !stretchLineToRect(bounds.second, area)) {
    return;
  }
  // Opposed bounds would cancel out in the sum below, so the second is turned to run the same way
  // as the first.
  if (QPointF::dotProduct(bounds.second.p2() - bounds.second.p1(),
                          bounds.first.p2() - bounds.first.p1()) < 0) {
    bounds.second = QLineF(bounds.second.p2(), bounds.second.p1());
  }
  const QPointF down = edgeNormalised(edgeUnit(bounds.first) + edgeUnit(bounds.second));

  EdgeGrid grid(w, h);
  // Kept for the blur of its magnitude after the search.
  FloatGrid field(w, h, FloatGrid::Unfilled());
  TextLineFinder::firstDerivativeAlong(working, down, field);
  initEdgeNodes(grid, field);
  if (dbg) {
    dbg->add(edgeFieldImage(grid, true), "gradient");
  }
  // The last cancellation check in this method: the search and both snake passes run to their end.
  status.throwIfCancelled();

  for (GridLineTraverser seeds(bounds.first); seeds.hasNext();) {
    const QPoint p = seeds.next();
    if (p.x() < 0 || p.y() < 0 || p.x() >= w || p.y() >= h) {
      continue;
    }
    EdgeNode& n = grid.at(p.x(), p.y());
    // A pixel the traverser yields twice must not enter the heap twice, as a node has room for one
    // position only. Seeds cost 0, which no later cost can undercut, so they never gain a
    // predecessor.
    if ((n.link & kEdgeNotQueued) == kEdgeNotQueued) {
      n.cost = 0.0f;
      grid.push(grid.index(p.x(), p.y()));
    }
  }
  // The perpendicular from the middle of the first bound to the second gives the general direction
  // of the search. It is left unscaled when the bounds all but meet there.
  const QPointF mid = bounds.first.pointAt(0.5);
  QPointF ltr = LineProjector(bounds.second).projectionPoint(mid) - mid;
  if (float(QPointF::dotProduct(ltr, ltr)) > 1e-5f) {
    ltr = edgeNormalised(ltr);
  }
  // The three steps towards the second bound and both along it: an edge meeting the bounds
  // steeper than 45 degrees is followed whichever way they lean. The search still ends: a node
  // taken from the queue is never lowered again, as every cost it passes on is at least its own.
  const std::array<QPoint, 8> nearest = neighbourStepsNearestFirst(ltr.x(), ltr.y());
  std::vector<int> allowed;
  for (int j = 0; j < 8; ++j) {
    const QPoint offset(kEdgeOffsets[j][0], kEdgeOffsets[j][1]);
    if (std::find(nearest.begin(), nearest.begin() + 5, offset) != nearest.begin() + 5) {
      allowed.push_back(j);
    }
  }
  const int stride = grid.stride();
  while (!grid.empty()) {
    const size_t n = grid.pop();
    const EdgeNode current = grid.node(n);
    // A path costs as much as its worst node, not the sum of its nodes: derivative magnitudes of
    // 0.9, 0.3 and 0.8 in turn pass on 0.1, 0.7 and 0.7. One gap in an edge thus weighs the same
    // however long the edge is.
    const float c = std::max(current.cost, 1.0f - std::fabs(current.dirDeriv));
    for (int j : allowed) {
      // Popped nodes lie inside the image, so the margin keeps this index within the array without
      // a bounds test.
      const size_t m = size_t(ptrdiff_t(n) + kEdgeOffsets[j][1] * stride + kEdgeOffsets[j][0]);
      EdgeNode& neighbour = grid.node(m);
      if (c < neighbour.cost) {
        neighbour.cost = c;
        const bool queued = (neighbour.link & kEdgeNotQueued) != kEdgeNotQueued;
        // Keeps the heap position but clears the old direction first, since OR-ing two codes would
        // mix them. For j = 4, a step right, it stores 3, a step left.
        neighbour.link = (neighbour.link & kEdgeNotQueued) | kEdgeHasPredecessor |
                         (uint32_t(7 - j) << 28);
        if (queued) {
          grid.decreased(m);
        } else {
          grid.push(m);
        }
      }
    }
  }

  std::vector<EndCandidate> alongBound;
  for (GridLineTraverser ends(bounds.second); ends.hasNext();) {
    const QPoint p = ends.next();
    if (p.x() >= 0 && p.y() >= 0 && p.x() < w && p.y() < h) {
      alongBound.push_back({p, grid.at(p.x(), p.y()).cost});
    }
  }
  const std::vector<EndCandidate> endPoints = pickEndPoints(alongBound);

  // Walks from an end to its seed and thins the pixels to a polyline, so points run from the
  // second bound to the first. It reads only links, and therefore still works once the costs are
  // overwritten.
  auto backTrace = [&](QPoint end) {
    std::vector<QPointF> path{QPointF(end)};
    QPoint last = end;
    QPoint current = end;
    for (;;) {
      const uint32_t link = grid.at(current.x(), current.y()).link;
      if (!(link & kEdgeHasPredecessor)) {
        break;
      }
      const QPoint d = current - last;
      // Squared distances in whole pixels: above 224 means at least 15 pixels from the last point
      // kept, and above 48 below means at least 7 for the seed. A straight run of 40 pixels keeps
      // 40, 25, 10 and 0; one of 35 keeps 35, 20 and 5 and drops the seed.
      if (d.x() * d.x() + d.y() * d.y() > 224) {
        path.emplace_back(current);
        last = current;
      }
      const int code = int((link >> 28) & 7);
      current += QPoint(kEdgeOffsets[code][0], kEdgeOffsets[code][1]);
    }
    const QPoint d = current - last;
    if (d.x() * d.x() + d.y() * d.y() > 48) {
      path.emplace_back(current);
    }
    return path;
  };

  if (dbg) {
    QImage canvas = working.convertToFormat(QImage::Format_RGB32);
    for (const EndCandidate& end : endPoints) {
      QPoint current = end.pos;
      for (;;) {
        canvas.setPixel(current, 0xffff0000u);
        const uint32_t link = grid.at(current.x(), current.y()).link;
        if (!(link & kEdgeHasPredecessor)) {
          break;
        }
        const int code = int((link >> 28) & 7);
        current += QPoint(kEdgeOffsets[code][0], kEdgeOffsets[code][1]);
      }
    }
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::blue, 1.0));
    painter.drawLine(bounds.first);
    painter.drawLine(bounds.second);
    painter.end();
    dbg->add(canvas, "best_paths_ltr");
  }

  // The sign is dropped before blurring, or the rising and falling sides of a thin line would
  // cancel out. The nodes keep the signed derivative for the second pass.
  float* magnitude = field.data();
  for (size_t i = 0, count = size_t(w) * size_t(h); i < count; ++i) {
    magnitude[i] = std::fabs(magnitude[i]);
  }
  TextLineFinder::recursiveGaussianBlur(field, 2.0f, 2.0f);
  for (int y = 0; y < h; ++y) {
    EdgeNode* row = &grid.at(0, y);
    const float* blurred = field.data() + size_t(y) * size_t(field.stride());
    for (int x = 0; x < w; ++x) {
      row[x].cost = blurred[x];
    }
  }

  std::vector<std::vector<QPointF>> snakes;
  // Each snake is pulled back the way it was pushed: taken afresh from its moved points, the
  // direction flips for an edge near the middle of the image, and the second pass pushed the
  // snake further off instead.
  std::vector<QPointF> pushedAlong;
  for (const EndCandidate& end : endPoints) {
    snakes.push_back(backTrace(end.pos));
    pushedAlong.push_back(edgeSnakeDirection(snakes.back(), down, working.size()));
    runEdgeSnakePass(snakes.back(), grid, pushedAlong.back(), true);
  }
  if (dbg) {
    QImage canvas = edgeFieldImage(grid, false);
    drawEdgeSnakes(canvas, snakes, bounds);
    dbg->add(canvas, "down_the_hill_snakes");
  }
  // The second pass uses the sharp derivative instead of the blurred one, and half-pixel steps, to
  // settle the points more finely on the edge.
  for (size_t i = 0; i < snakes.size(); ++i) {
    runEdgeSnakePass(snakes[i], grid, -pushedAlong[i], false);
  }
  if (dbg) {
    QImage canvas = edgeFieldImage(grid, true);
    drawEdgeSnakes(canvas, snakes, bounds);
    dbg->add(canvas, "up_the_hill_snakes");
  }
  const QTransform toImage = toWorking.inverted();
  for (std::vector<QPointF>& snake : snakes) {
    for (QPointF& p : snake) {
      p = toImage.map(p);
    }
    builder.addCurve(snake);
  }
}

}  // namespace dewarping
