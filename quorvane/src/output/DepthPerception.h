#pragma once

#include <QString>

namespace output {

// How strongly dewarping flattens a curved page: a number kept within 1.0 .. 3.0.
class DepthPerception {
 public:
  DepthPerception() = default;
  // Above 3 gives 3; 1 or below, and not-a-number, give 1.
  explicit DepthPerception(double value) : m_value(clamped(value)) {}
  // A number clamped the same way; 2.0 for a text that is no number.
  explicit DepthPerception(const QString& text);

  double value() const { return m_value; }
  void setValue(double value) { m_value = clamped(value); }
  QString toString() const;

  bool operator==(const DepthPerception& other) const = default;

 private:
  static double clamped(double value);

  double m_value = 2.0;
};

}  // namespace output
