#include "select_content/Settings.h"

#include <cmath>
#include <limits>

namespace select_content {

namespace {

// The content's diagonal in millimetres; NaN while unmeasured or when there is no content to
// speak of (under a millimetre once rounded).
double contentDiagonalDeviation(const Params& params) {
  const QSizeF& size = params.contentSizeMM;
  if (size.toSize().isEmpty()) return std::numeric_limits<double>::quiet_NaN();
  return std::hypot(size.width(), size.height());
}

}  // namespace

Settings::Settings() : PageParamsStore(contentDiagonalDeviation) {}

QSizeF Settings::pageDetectionBox() const {
  std::lock_guard<std::mutex> lock(m_detectionMutex);
  return m_pageDetectionBox;
}

void Settings::setPageDetectionBox(const QSizeF& boxMM) {
  std::lock_guard<std::mutex> lock(m_detectionMutex);
  m_pageDetectionBox = boxMM;
}

double Settings::pageDetectionTolerance() const {
  std::lock_guard<std::mutex> lock(m_detectionMutex);
  return m_pageDetectionTolerance;
}

void Settings::setPageDetectionTolerance(double tolerance) {
  std::lock_guard<std::mutex> lock(m_detectionMutex);
  m_pageDetectionTolerance = tolerance;
}

}  // namespace select_content
