#include "page_layout/ApplyDialog.h"

namespace page_layout {

namespace {

const ApplyToDialog::Form kMarginsApplyForm{
    "page_layout__ApplyDialog",
    "verticalLayout",
    QSize(361, 290),
    {"page_layout::ApplyDialog", "groupBox_2", "verticalLayout_2", "thisPageRB",
     "This page only (already applied)", "horizontalLayout_2", "horizontalLayout"}};

}  // namespace

ApplyDialog::ApplyDialog(QWidget* parent, const PageId& currentPage,
                         const PageSelectionAccessor& pageSelectionAccessor)
    : ApplyToDialog(parent, currentPage, pageSelectionAccessor, kMarginsApplyForm) {}

void ApplyDialog::onSubmit() {
  const ApplyScope scope = checkedScope();
  emit accepted(scope == ApplyScope::ThisPage
                    ? std::set<PageId>()
                    : scopePages().pagesOf(scope, ApplyScopePages::FROM_FIRST_SELECTED_RANGE));
  accept();
}

}  // namespace page_layout
