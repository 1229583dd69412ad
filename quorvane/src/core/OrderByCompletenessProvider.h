#pragma once

#include "core/PageOrderProvider.h"

// Finished pages before unfinished ones. Two pages of the same state precede each other both
// ways, so this is no strict order: sort with a stable fallback.
class OrderByCompletenessProvider : public PageOrderProvider {
 public:
  bool precedes(const PageId&, bool lhsIncomplete, const PageId&,
                bool rhsIncomplete) const override {
    if (lhsIncomplete == rhsIncomplete) return true;
    return rhsIncomplete;
  }
};
