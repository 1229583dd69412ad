/*
 * Gives the shared apply-to dialog its deskew form: object names, start size, the text of the
 * first choice and how pages are ordered; the behaviour, signals included, comes from the base
 * class.
 */
#include "deskew/ApplyDialog.h"

namespace deskew {

namespace {

const ApplyToDialog::Form kDeskewApplyForm{
    "deskew__ApplyDialog",
    "verticalLayout_3",
    QSize(355, 307),
    {"deskew::ApplyDialog", "groupBox_2", "verticalLayout_2", "thisPageRB",
     "This page only (already applied)", "horizontalLayout_2", "horizontalLayout"},
    ApplyScopePages::IN_PAGE_ID_ORDER,
    ApplyToDialog::Nothing};

}  // namespace

ApplyDialog::ApplyDialog(QWidget* parent, const PageId& currentPage,
                         const PageSelectionAccessor& pageSelectionAccessor)
    : ApplyToDialog(parent, currentPage, pageSelectionAccessor, kDeskewApplyForm) {}

}  // namespace deskew
