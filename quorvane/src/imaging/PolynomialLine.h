#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace imageproc {

// A least-squares polynomial through evenly spaced samples, positions running over 0 .. 1.
// A fit that cannot be solved leaves all coefficients 0.
class PolynomialLine {
 public:
  // Samples are read at samples[i * step]; throws std::invalid_argument for a negative degree
  // or no samples.
  template <typename T>
  PolynomialLine(int degree, const T* samples, int numSamples, int step) {
    checkArguments(degree, numSamples);
    std::vector<double> values(static_cast<size_t>(numSamples));
    for (int i = 0; i < numSamples; ++i) {
      values[size_t(i)] = double(samples[ptrdiff_t(i) * step]);
    }
    fit(degree, values);
  }

  // Writes the fitted value at every sample position; 8-bit samples are rounded half up and
  // clamped to 0 .. 255.
  template <typename T>
  void output(T* samples, int numSamples, int step) const {
    for (int i = 0; i < numSamples; ++i) {
      const double v = valueAt(i, numSamples);
      if constexpr (std::is_same_v<T, uint8_t>) {
        samples[ptrdiff_t(i) * step] = uint8_t(std::clamp(int(std::floor(v + 0.5)), 0, 255));
      } else {
        samples[ptrdiff_t(i) * step] = T(v);
      }
    }
  }

  // Constant term first.
  const std::vector<double>& coefficients() const { return m_coefficients; }

 private:
  static void checkArguments(int degree, int numSamples);
  void fit(int degree, const std::vector<double>& values);
  double valueAt(int i, int numSamples) const;

  std::vector<double> m_coefficients;
};

}  // namespace imageproc
