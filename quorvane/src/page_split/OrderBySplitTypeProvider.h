#pragma once

#include <memory>

#include "core/PageOrderProvider.h"

namespace page_split {

class Settings;

// Processed images by their layout: uncut, then cut, then two pages, then undecided; the
// unprocessed ones last.
class OrderBySplitTypeProvider : public PageOrderProvider {
 public:
  explicit OrderBySplitTypeProvider(std::shared_ptr<Settings> settings)
      : m_settings(std::move(settings)) {}

  bool precedes(const PageId& lhsPage, bool lhsIncomplete, const PageId& rhsPage,
                bool rhsIncomplete) const override;

 private:
  int keyOf(const PageId& page) const;

  std::shared_ptr<Settings> m_settings;
};

}  // namespace page_split
