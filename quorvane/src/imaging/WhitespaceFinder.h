#pragma once

#include <QRect>
#include <QSize>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "imaging/BinaryImage.h"
#include "imaging/IntegralImage.h"

namespace imageproc {

namespace max_whitespace_finder {

// A candidate area of the search with the obstacles known to cut it.
class SearchRegion {
 public:
  SearchRegion() = default;
  SearchRegion(uint32_t generation, const QRect& bounds)
      : m_generation(generation), m_bounds(bounds) {}

  uint32_t generation() const { return m_generation; }
  const QRect& bounds() const { return m_bounds; }
  const std::vector<QRect>& obstacles() const { return m_obstacles; }
  std::vector<QRect>& obstacles() { return m_obstacles; }

  void swap(SearchRegion& other) noexcept {
    std::swap(m_generation, other.m_generation);
    std::swap(m_bounds, other.m_bounds);
    m_obstacles.swap(other.m_obstacles);
  }

 private:
  // Entries of the finder's new-obstacle list already applied to this region.
  uint32_t m_generation = 0;
  QRect m_bounds;
  std::vector<QRect> m_obstacles;  // each cut to the bounds
};

// The queue of regions, best first.
class PriorityStorage {
 public:
  virtual ~PriorityStorage() = default;
  virtual bool empty() const = 0;
  virtual size_t size() const = 0;
  virtual SearchRegion& top() = 0;
  virtual void push(SearchRegion&& region) = 0;
  virtual void pop() = 0;
};

// A binary heap; Compare(a, b) tells whether region a is worse than region b.
template <typename Compare>
class PriorityStorageImpl final : public PriorityStorage {
 public:
  explicit PriorityStorageImpl(Compare compare = Compare()) : m_compare(compare) {}

  bool empty() const override { return m_heap.empty(); }
  size_t size() const override { return m_heap.size(); }
  SearchRegion& top() override { return m_heap.front(); }
  void push(SearchRegion&& region) override {
    m_heap.push_back(std::move(region));
    std::push_heap(m_heap.begin(), m_heap.end(), m_compare);
  }
  void pop() override {
    std::pop_heap(m_heap.begin(), m_heap.end(), m_compare);
    m_heap.pop_back();
  }

 private:
  Compare m_compare;
  std::deque<SearchRegion> m_heap;
};

// Ranks regions by the area of their bounds.
struct AreaCompare {
  bool operator()(const SearchRegion& a, const SearchRegion& b) const {
    return a.bounds().width() * a.bounds().height() < b.bounds().width() * b.bounds().height();
  }
};

}  // namespace max_whitespace_finder

// Finds, one after another, the largest rectangles holding no black pixel and overlapping no
// obstacle: a branch-and-bound search that splits the best region around an obstacle (or
// around a black box near its centre) until a clean region comes to the top.
class WhitespaceFinder {
 public:
  enum ObstaclePolicy { FoundBecomesObstacle = 0, CallerAddsObstacles = 1 };

  WhitespaceFinder(const BinaryImage& image, QSize minSize);
  WhitespaceFinder(const BinaryImage& image, QSize minSize,
                   std::unique_ptr<max_whitespace_finder::PriorityStorage> storage);

  void addObstacle(const QRect& obstacle);

  // The next rectangle, or a null one when the queue runs empty or maxIterations regions
  // were taken without finding one.
  QRect next(ObstaclePolicy policy = FoundBecomesObstacle, int maxIterations = 1000);

 private:
  bool holdsBlack(const QRect& r) const { return m_blackCounts.sum(r) != 0; }
  bool allBlack(const QRect& r) const {
    return m_blackCounts.sum(r) == uint32_t(r.width()) * uint32_t(r.height());
  }
  QPoint blackPixelNearCentre(QRect r) const;
  QRect blackBoxAround(const QPoint& p, const QRect& r) const;
  void split(const max_whitespace_finder::SearchRegion& region, const QRect& pivot);

  IntegralImage<uint32_t> m_blackCounts;
  std::unique_ptr<max_whitespace_finder::PriorityStorage> m_storage;
  std::vector<QRect> m_newObstacles;
  QSize m_minSize;
};

}  // namespace imageproc
