#pragma once

#include <QSize>

namespace imageproc {

// A rectangle of offsets around the origin (inclusive bounds); empty when a maximum lies
// below its minimum.
class Brick {
 public:
  // Centred on odd sizes; an even size reaches one offset further on the negative side.
  explicit Brick(const QSize& size)
      : m_minX(-(size.width() / 2)),
        m_maxX(size.width() - size.width() / 2 - 1),
        m_minY(-(size.height() / 2)),
        m_maxY(size.height() - size.height() / 2 - 1) {}

  Brick(int minX, int maxX, int minY, int maxY)
      : m_minX(minX), m_maxX(maxX), m_minY(minY), m_maxY(maxY) {}

  int minX() const { return m_minX; }
  int maxX() const { return m_maxX; }
  int minY() const { return m_minY; }
  int maxY() const { return m_maxY; }
  int width() const { return m_maxX - m_minX + 1; }
  int height() const { return m_maxY - m_minY + 1; }
  bool isEmpty() const { return m_maxX < m_minX || m_maxY < m_minY; }

  // The reflection through the origin.
  Brick flipped() const { return Brick(-m_maxX, -m_minX, -m_maxY, -m_minY); }

 private:
  int m_minX;
  int m_maxX;
  int m_minY;
  int m_maxY;
};

}  // namespace imageproc
