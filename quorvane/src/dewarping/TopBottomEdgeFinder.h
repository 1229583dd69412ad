#pragma once

#include <QImage>
#include <QLineF>
#include <utility>
#include <vector>

class DebugImages;
class TaskStatus;

namespace dewarping {

class DistortionModelBuilder;

// Finds up to two strong edges running across the page from the left to the right vertical
// bound (the top and bottom of the text block) and adds them to the builder as curves.
class TopBottomEdgeFinder {
 public:
  // The image is 8-bit grey; bounds run downwards, left first.
  static void trace(const QImage& image, const std::pair<QLineF, QLineF>& bounds,
                    DistortionModelBuilder& builder, const TaskStatus& status,
                    DebugImages* dbg = nullptr);

  // The size the edges are sought at: large images are fitted into 1000 x 1000.
  static QSize workingSize(const QSize& imageSize);

  struct EndCandidate {
    QPoint pos;
    float cost;
  };
  // The two cheapest end points at least 100 px apart, in the order met, among those costing
  // below 0.95.
  static std::vector<EndCandidate> pickEndPoints(const std::vector<EndCandidate>& alongBound);
};

}  // namespace dewarping
