#pragma once

#include "core/ApplyToDialog.h"

namespace fix_orientation {

// Carries the current image's quarter turn over to other pages. "This page only" reports an
// empty set through appliedTo: the turn is already stored.
class ApplyDialog : public ApplyToDialog {
  Q_OBJECT

 public:
  ApplyDialog(QWidget* parent, const PageId& currentPage,
              const PageSelectionAccessor& pageSelectionAccessor);
};

}  // namespace fix_orientation
