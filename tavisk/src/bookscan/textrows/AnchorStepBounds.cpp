/*
 * Checks that each anchor can be reached from the previous one within the step limits, then clamps
 * the values between them in a forward and a backward sweep.
 */
#include "bookscan/textrows/AnchorStepBounds.h"

#include <algorithm>

namespace quendal::bookscan {

bool boundStepsBetweenAnchors(std::vector<double>& values, const std::vector<bool>& anchors,
                              double minStep, double maxStep) {
  const size_t n = values.size();
  if (n == 0 || anchors.size() != n || minStep > maxStep) return false;
  size_t c = 0;
  for (size_t i = 1; i < n; ++i) {
    if (!anchors[i]) continue;
    const double span = static_cast<double>(i - c);
    const double rise = values[i] - values[c];
    if (rise < span * minStep - 1e-7 || rise > span * maxStep + 1e-7) return false;
    for (size_t k = c + 1; k < i; ++k)
      values[k] = std::clamp(values[k], values[k - 1] + minStep, values[k - 1] + maxStep);
    // The forward sweep never looks at the right anchor, so this one works back from it to fit the
    // last step.
    for (size_t k = i - 1; k > c; --k)
      values[k] = std::clamp(values[k], values[k + 1] - maxStep, values[k + 1] - minStep);
    c = i;
  }
  return c == n - 1;
}

}  // namespace quendal::bookscan
