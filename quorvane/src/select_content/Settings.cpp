#include "select_content/Settings.h"

#include <cmath>
#include <limits>

namespace select_content {

namespace {

// The content's diagonal in millimetres; NaN while unmeasured.
double deviationValue(const Params& params) {
  const QSizeF& size = params.contentSizeMM;
  if (size.width() < 0 || size.height() < 0) return std::numeric_limits<double>::quiet_NaN();
  return std::hypot(size.width(), size.height());
}

}  // namespace

Settings::Settings() : PageParamsStore(deviationValue) {}

}  // namespace select_content
