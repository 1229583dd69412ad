#include "page_layout/Settings.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace page_layout {

Settings::Settings()
    : PageParamsStore([](const Params& params) {
        const QSizeF size = hardSizeMM(params);
        return size.isValid() ? std::hypot(size.width(), size.height())
                              : std::numeric_limits<double>::quiet_NaN();
      }) {}

QSizeF Settings::hardSizeMM(const Params& params) {
  const QSizeF& content = params.contentSizeMM();
  if (content.width() < 0 || content.height() < 0) {
    return QSizeF();
  }
  const Margins& margins = params.hardMarginsMM();
  return QSizeF(content.width() + margins.left() + margins.right(),
                content.height() + margins.top() + margins.bottom());
}

QSizeF Settings::aggregateHardSizeMM() const {
  QSizeF aggregate(0, 0);
  for (const auto& [page, params] : pageParams()) {
    const QSizeF size = hardSizeMM(params);
    if (params.alignment().isNull() || !size.isValid()) continue;
    aggregate = aggregate.expandedTo(size);
  }
  return aggregate;
}

}  // namespace page_layout
