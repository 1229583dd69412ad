/*
 * Configures the shared apply-to dialog for this stage through one constant form with its size,
 * names and texts; the class adds no behaviour of its own here.
 */
#include "fix_orientation/ApplyDialog.h"

namespace fix_orientation {

namespace {

// QT_TRANSLATE_NOOP only marks the title for extraction, as static initialisation can run before a
// translator is installed.
const ApplyToDialog::Form kOrientationApplyForm{
    "fix_orientation__ApplyDialog",
    "vboxLayout",
    QSize(364, 294),
    {"fix_orientation::ApplyDialog", "groupBox", "verticalLayout_5", "thisPageOnlyRB",
     "This page only (already applied)", "horizontalLayout_3", "horizontalLayout_5"},
    ApplyScopePages::FROM_FIRST_SELECTED_RANGE,
    ApplyToDialog::NoPages,
    QT_TRANSLATE_NOOP("fix_orientation::ApplyDialog", "Fix Orientation")};

}  // namespace

ApplyDialog::ApplyDialog(QWidget* parent, const PageId& currentPage,
                         const PageSelectionAccessor& pageSelectionAccessor)
    : ApplyToDialog(parent, currentPage, pageSelectionAccessor, kOrientationApplyForm) {}

}  // namespace fix_orientation
