#pragma once

#include "core/ApplyToDialog.h"

namespace deskew {

// Carries the current page's angle and mode over to other pages; the panel gives its title.
// "This page only" reports nothing: the angle is already stored.
class ApplyDialog : public ApplyToDialog {
  Q_OBJECT

 public:
  ApplyDialog(QWidget* parent, const PageId& currentPage,
              const PageSelectionAccessor& pageSelectionAccessor);
};

}  // namespace deskew
