#pragma once

#include <memory>

#include "core/PageId.h"

// The order in which a stage lists its pages. An incomplete page has no finished result of the
// stage yet. Providers are owned by shared pointers.
class PageOrderProvider : public std::enable_shared_from_this<PageOrderProvider> {
 public:
  virtual ~PageOrderProvider() = default;

  // Whether the left page goes before the right one.
  virtual bool precedes(const PageId& lhsPage, bool lhsIncomplete, const PageId& rhsPage,
                        bool rhsIncomplete) const = 0;

  // The opposite order; throws std::bad_weak_ptr when this provider isn't shared-owned.
  virtual std::shared_ptr<const PageOrderProvider> reversed() const;
};
