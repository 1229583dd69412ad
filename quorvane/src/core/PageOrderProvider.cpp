/*
 * Makes the opposite order by handing a shared pointer to this provider to a reversing one.
 */
#include "core/PageOrderProvider.h"

#include "core/ReversedPageOrderProvider.h"

std::shared_ptr<const PageOrderProvider> PageOrderProvider::reversed() const {
  return std::make_shared<ReversedPageOrderProvider>(shared_from_this());
}
