#pragma once

#include <set>

#include "core/ApplyToDialog.h"

class QCheckBox;

namespace select_content {

// Carries the current page's boxes over to other pages, the content box, the page box or both.
class ApplyDialog : public ApplyToDialog {
  Q_OBJECT

 public:
  ApplyDialog(QWidget* parent, const PageId& currentPage,
              const PageSelectionAccessor& pageSelectionAccessor);

 signals:
  // "This page only" reports an empty set: the boxes are already stored.
  void applySelection(const std::set<PageId>& pages, bool applyContentBox, bool applyPageBox);

 private:
  void report(ApplyScope scope, const std::set<PageId>& pages) override;

  QCheckBox* m_applyPageBoxOption;
  QCheckBox* m_applyContentBoxOption;
};

}  // namespace select_content
