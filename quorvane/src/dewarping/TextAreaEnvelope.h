#pragma once

#include <QLineF>
#include <QPoint>
#include <deque>
#include <vector>

class QImage;

namespace imageproc {
class BinaryImage;
}

namespace dewarping {

// The outer convex chain of a text area's black pixels seen from one side, built column by
// column from that side inwards, and the near-vertical line hugging it.
class TextAreaEnvelope {
 public:
  enum Side { LEFT = 0, RIGHT = 1 };

  struct Segment {
    QPoint a;  // upper
    QPoint b;  // lower
    double unitX;
    double unitY;
    int weight;
  };

  TextAreaEnvelope(QSize imageSize, Side side);

  // One non-empty column, met in sweep order.
  void addColumn(int x, int top, int bottom);

  const std::deque<QPoint>& chain() const { return m_chain; }
  QPoint firstPoint() const { return m_firstPoint; }

  // The dominant near-vertical direction of the chain (RANSAC, seeded identically on every
  // call), through the outermost chain point; inliers may be null.
  static QLineF fitLine(const TextAreaEnvelope& envelope, std::vector<Segment>* inliers);

  QImage drawChainImage(const imageproc::BinaryImage& image) const;
  static QImage drawInliersImage(const imageproc::BinaryImage& image,
                                 const std::vector<Segment>& inliers);

 private:
  static bool touchesOuterColumn(const Segment& segment, const QPoint& firstPoint);
  QLineF placeLine(const std::vector<Segment>& inliers) const;

  QPoint m_firstPoint;
  std::deque<QPoint> m_chain;
  int m_maxLink2;
  int m_sign;
  Side m_side;
};

}  // namespace dewarping
