#pragma once

namespace dewarping {

// s -> (a s + b) / (c s + 1).
class ProjectiveMap1D {
 public:
  ProjectiveMap1D(double a, double b, double c) : m_a(a), m_b(b), m_c(c) {}

  // The map through three (s, t) pairs; equal s values make the solve throw.
  static ProjectiveMap1D fromThreePairs(const double s[3], const double t[3]);

  double a() const { return m_a; }
  double b() const { return m_b; }
  double c() const { return m_c; }

  double operator()(double s) const { return (m_a * s + m_b) / (m_c * s + 1); }

 private:
  double m_a;
  double m_b;
  double m_c;
};

}  // namespace dewarping
