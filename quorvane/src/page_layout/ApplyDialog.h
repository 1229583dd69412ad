#pragma once

#include <set>

#include "core/ApplyToDialog.h"

namespace page_layout {

// Carries the current page's margins or alignment over to other pages; the panel gives its
// title.
class ApplyDialog : public ApplyToDialog {
  Q_OBJECT

 public:
  ApplyDialog(QWidget* parent, const PageId& currentPage,
              const PageSelectionAccessor& pageSelectionAccessor);

 signals:
  // Every choice; "This page only" reports an empty set: the page already holds what it shows.
  void accepted(const std::set<PageId>& pages);

 private:
  void report(ApplyScope scope, const std::set<PageId>& pages) override;
};

}  // namespace page_layout
