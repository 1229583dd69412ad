#pragma once

#include "core/PageOrderProvider.h"

class ReversedPageOrderProvider : public PageOrderProvider {
 public:
  explicit ReversedPageOrderProvider(std::shared_ptr<const PageOrderProvider> delegate)
      : m_delegate(std::move(delegate)) {}

  bool precedes(const PageId& lhsPage, bool lhsIncomplete, const PageId& rhsPage,
                bool rhsIncomplete) const override {
    return m_delegate->precedes(rhsPage, rhsIncomplete, lhsPage, lhsIncomplete);
  }

 private:
  std::shared_ptr<const PageOrderProvider> m_delegate;
};
