#include "fix_orientation/ApplyDialog.h"

namespace fix_orientation {

namespace {

const ApplyToDialog::Form kOrientationApplyForm{
    "fix_orientation__ApplyDialog",
    "vboxLayout",
    QSize(364, 294),
    {"fix_orientation::ApplyDialog", "groupBox", "verticalLayout_5", "thisPageOnlyRB",
     "This page only (already applied)", "horizontalLayout_3", "horizontalLayout_5"}};

}  // namespace

ApplyDialog::ApplyDialog(QWidget* parent, const PageId& currentPage,
                         const PageSelectionAccessor& pageSelectionAccessor)
    : ApplyToDialog(parent, currentPage, pageSelectionAccessor, kOrientationApplyForm) {
  setWindowTitle(tr("Fix Orientation"));
}

void ApplyDialog::onSubmit() {
  const ApplyScope scope = checkedScope();
  if (scope == ApplyScope::AllPages) {
    emit appliedToAllPages(scopePages().pagesOf(scope, ApplyScopePages::FROM_FIRST_SELECTED_RANGE));
  } else if (scope == ApplyScope::ThisPage) {
    emit appliedTo({});
  } else {
    emit appliedTo(scopePages().pagesOf(scope, ApplyScopePages::FROM_FIRST_SELECTED_RANGE));
  }
  accept();
}

}  // namespace fix_orientation
