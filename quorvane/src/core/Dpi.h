#pragma once

#include <QSize>
#include <QString>

class QDomDocument;
class QDomElement;
class QImage;
class DotsPerMeter;

// Resolution in dots per inch; (0, 0) is the null resolution.
class Dpi {
 public:
  Dpi() = default;
  Dpi(int horizontal, int vertical) : m_horizontal(horizontal), m_vertical(vertical) {}
  explicit Dpi(const DotsPerMeter& dpm);
  // Reads the "horizontal" and "vertical" attributes; a missing one is 0.
  explicit Dpi(const QDomElement& element);

  int horizontal() const { return m_horizontal; }
  int vertical() const { return m_vertical; }

  // Both values when both are at least 2, else an invalid size.
  QSize toSize() const;
  QDomElement toXml(QDomDocument& doc, const QString& name) const;

  bool operator==(const Dpi& other) const = default;

 private:
  int m_horizontal = 0;
  int m_vertical = 0;
};

// Resolution in dots per metre, the unit QImage carries.
class DotsPerMeter {
 public:
  explicit DotsPerMeter(const QImage& image);
  explicit DotsPerMeter(const Dpi& dpi);
  explicit DotsPerMeter(QSize size) : m_horizontal(size.width()), m_vertical(size.height()) {}

  int horizontal() const { return m_horizontal; }
  int vertical() const { return m_vertical; }

  // Null when the equivalent dots per inch have a value below 2.
  bool isNull() const;
  QSize toSize() const;

 private:
  int m_horizontal;
  int m_vertical;
};

// Round half away from zero, as every resolution conversion does.
int roundHalfAwayFromZero(double value);

inline constexpr double kInchesPerMeter = 0.0254;
inline constexpr double kDotsPerMeterPerDpi = 39.37007874015748;
