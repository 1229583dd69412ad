#pragma once

#include <memory>

#include "core/PageOrderProvider.h"

namespace page_layout {

class Settings;

// Processed pages from the lowest hard height up, then the rest.
class OrderByHeightProvider : public PageOrderProvider {
 public:
  explicit OrderByHeightProvider(std::shared_ptr<Settings> settings)
      : m_settings(std::move(settings)) {}

  bool precedes(const PageId& lhsPage, bool lhsIncomplete, const PageId& rhsPage,
                bool rhsIncomplete) const override;

 private:
  std::shared_ptr<Settings> m_settings;
};

}  // namespace page_layout
