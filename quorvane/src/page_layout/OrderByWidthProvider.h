#pragma once

#include <QSizeF>
#include <memory>

#include "core/PageOrderProvider.h"

namespace page_layout {

class Settings;

// The page's hard size (content plus hard margins) for ordering; the unmeasured -1 x -1 for an
// incomplete page or one without a record.
QSizeF hardSizeForOrder(const Settings& settings, const PageId& page, bool incomplete);

// Processed pages from the narrowest hard width up, then the rest.
class OrderByWidthProvider : public PageOrderProvider {
 public:
  explicit OrderByWidthProvider(std::shared_ptr<Settings> settings)
      : m_settings(std::move(settings)) {}

  bool precedes(const PageId& lhsPage, bool lhsIncomplete, const PageId& rhsPage,
                bool rhsIncomplete) const override;

 private:
  std::shared_ptr<Settings> m_settings;
};

}  // namespace page_layout
