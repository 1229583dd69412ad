#pragma once

#include <set>

#include "core/ApplyToDialog.h"

namespace fix_orientation {

// Carries the current image's quarter turn over to other pages.
class ApplyDialog : public ApplyToDialog {
  Q_OBJECT

 public:
  ApplyDialog(QWidget* parent, const PageId& currentPage,
              const PageSelectionAccessor& pageSelectionAccessor);

 signals:
  // "This page only" reports an empty set: the turn is already stored.
  void appliedTo(const std::set<PageId>& pages);
  void appliedToAllPages(const std::set<PageId>& pages);

 private:
  void onSubmit() override;
};

}  // namespace fix_orientation
