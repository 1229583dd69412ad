/*
 * Puts two check boxes above the page choices of the shared apply dialog and, once the base class
 * reports the chosen pages, sends them on together with the state of both boxes.
 */
#include "select_content/ApplyDialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QVBoxLayout>

namespace select_content {

namespace {

const ApplyToDialog::Form kContentApplyForm{
    "select_content__ApplyDialog",
    "verticalLayout_7",
    QSize(362, 358),
    {"select_content::ApplyDialog", "groupBox", "verticalLayout_5", "thisPageOnlyRB",
     "This page only (already applied)", "horizontalLayout_3", "horizontalLayout_5"},
    ApplyScopePages::FROM_FIRST_SELECTED_RANGE,
    ApplyToDialog::NoPages,
    QT_TRANSLATE_NOOP("select_content::ApplyDialog", "Select Content")};

}  // namespace

ApplyDialog::ApplyDialog(QWidget* parent, const PageId& currentPage,
                         const PageSelectionAccessor& pageSelectionAccessor)
    : ApplyToDialog(parent, currentPage, pageSelectionAccessor, kContentApplyForm) {
  auto* options = new QGroupBox(tr("Options"), this);
  options->setObjectName("optionsBox");
  auto* optionsLayout = new QVBoxLayout(options);
  optionsLayout->setObjectName("verticalLayout_6");
  m_applyPageBoxOption = new QCheckBox(tr("Apply page box"), options);
  m_applyPageBoxOption->setObjectName("applyPageBoxOption");
  optionsLayout->addWidget(m_applyPageBoxOption);
  m_applyContentBoxOption = new QCheckBox(tr("Apply content box"), options);
  m_applyContentBoxOption->setObjectName("applyContentBoxOption");
  // The content box starts ticked and the page box unticked. Both can be cleared, and the signal
  // is then still sent, with two false flags.
  m_applyContentBoxOption->setChecked(true);
  optionsLayout->addWidget(m_applyContentBoxOption);
  dialogLayout()->insertWidget(0, options);
}

// The scope is left unused because the page set already expresses it. The signal takes the content
// flag before the page flag, the reverse of their order on screen, and swapping two bools would
// compile unnoticed.
void ApplyDialog::report(ApplyScope, const std::set<PageId>& pages) {
  emit applySelection(pages, m_applyContentBoxOption->isChecked(),
                      m_applyPageBoxOption->isChecked());
}

}  // namespace select_content
