#pragma once

#include <QPoint>
#include <QRect>
#include <vector>

#include "imaging/BinaryImage.h"
#include "imaging/Connectivity.h"

namespace imageproc {

struct ConnectedComponent {
  QPoint seed;        // the component's first pixel in raster order
  QRect boundingBox;  // null when there was no further component
  int pixelCount = 0;
};

// Walks the connected components of an image one at a time in the raster order of their
// first pixels, erasing each from its own copy of the image (the caller's image is never
// changed) with a scan-line fill.
class ConnectedComponentEraser {
 public:
  ConnectedComponentEraser(const BinaryImage& image, Connectivity connectivity);

  // The next component; once none is left, a value with a null box and count 0.
  ConnectedComponent nextComponent();

  // The image with every component returned so far erased.
  const BinaryImage& image() const { return m_image; }

 private:
  struct Segment {
    int xLeft;
    int xRight;
    int y;
    int dy;  // the row is scanned for pixels connected to the parent span in row y - dy
  };

  bool findBlackPixel();
  ConnectedComponent eraseFrom(int x, int y);

  BinaryImage m_image;
  uint32_t* m_words = nullptr;
  int m_width;
  int m_height;
  int m_wordsPerLine;
  Connectivity m_connectivity;
  std::vector<Segment> m_stack;
  int m_x = 0;
  int m_y = 0;
};

// The eraser, plus the image of each component's own pixels.
class ComponentImageEraser {
 public:
  ComponentImageEraser(const BinaryImage& image, Connectivity connectivity);

  ConnectedComponent nextComponent();

  // Exactly the last component's pixels, of its bounding box's size; null without one.
  BinaryImage componentImage() const;

 private:
  ConnectedComponentEraser m_eraser;
  BinaryImage m_lastImage;  // the eraser's image before the last component was erased
  ConnectedComponent m_last;
};

}  // namespace imageproc
