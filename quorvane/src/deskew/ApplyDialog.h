#pragma once

#include <set>

#include "core/ApplyToDialog.h"

namespace deskew {

// Carries the current page's angle and mode over to other pages; the panel gives its title.
class ApplyDialog : public ApplyToDialog {
  Q_OBJECT

 public:
  ApplyDialog(QWidget* parent, const PageId& currentPage,
              const PageSelectionAccessor& pageSelectionAccessor);

 signals:
  // "This page only" reports nothing: the angle is already stored.
  void appliedTo(const std::set<PageId>& pages);
  void appliedToAllPages(const std::set<PageId>& pages);

 private:
  void onSubmit() override;
};

}  // namespace deskew
