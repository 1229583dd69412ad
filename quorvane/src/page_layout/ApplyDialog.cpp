/*
 * Sets up the shared apply dialog with the texts and layout for margins and alignment, and passes
 * the chosen pages on as a signal.
 */
#include "page_layout/ApplyDialog.h"

namespace page_layout {

namespace {

const ApplyToDialog::Form kMarginsApplyForm{
    "page_layout__ApplyDialog",
    "verticalLayout",
    QSize(361, 290),
    {"page_layout::ApplyDialog", "groupBox_2", "verticalLayout_2", "thisPageRB",
     "This page only (already applied)", "horizontalLayout_2", "horizontalLayout"},
    ApplyScopePages::FROM_FIRST_SELECTED_RANGE,
    ApplyToDialog::NoPages};

}  // namespace

ApplyDialog::ApplyDialog(QWidget* parent, const PageId& currentPage,
                         const PageSelectionAccessor& pageSelectionAccessor)
    : ApplyToDialog(parent, currentPage, pageSelectionAccessor, kMarginsApplyForm) {}

// The scope is dropped, so a receiver learns only the pages, not which choice produced them.
void ApplyDialog::report(ApplyScope, const std::set<PageId>& pages) { emit accepted(pages); }

}  // namespace page_layout
