#pragma once

#include <QSizeF>

#include "core/PageParamsStore.h"
#include "page_layout/Params.h"

namespace page_layout {

// The margins record of each page; pages deviate by the diagonal of their hard size (content
// plus hard margins, in millimetres).
class Settings : public PageParamsStore<Params> {
 public:
  Settings();

  // The largest hard width and height over the pages that take part in alignment; 0 x 0 when
  // none does.
  QSizeF aggregateHardSizeMM() const;

  // The content's size plus the hard margins; invalid while the content is unmeasured.
  static QSizeF hardSizeMM(const Params& params);
};

}  // namespace page_layout
