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
     "This page only (already applied)", "horizontalLayout_3", "horizontalLayout_5"}};

}  // namespace

ApplyDialog::ApplyDialog(QWidget* parent, const PageId& currentPage,
                         const PageSelectionAccessor& pageSelectionAccessor)
    : ApplyToDialog(parent, currentPage, pageSelectionAccessor, kContentApplyForm) {
  setWindowTitle(tr("Select Content"));
  auto* options = new QGroupBox(tr("Options"), this);
  options->setObjectName("optionsBox");
  auto* optionsLayout = new QVBoxLayout(options);
  optionsLayout->setObjectName("verticalLayout_6");
  m_applyPageBoxOption = new QCheckBox(tr("Apply page box"), options);
  m_applyPageBoxOption->setObjectName("applyPageBoxOption");
  optionsLayout->addWidget(m_applyPageBoxOption);
  m_applyContentBoxOption = new QCheckBox(tr("Apply content box"), options);
  m_applyContentBoxOption->setObjectName("applyContentBoxOption");
  m_applyContentBoxOption->setChecked(true);
  optionsLayout->addWidget(m_applyContentBoxOption);
  dialogLayout()->insertWidget(0, options);
}

void ApplyDialog::onSubmit() {
  const ApplyScope scope = checkedScope();
  emit applySelection(scope == ApplyScope::ThisPage
                          ? std::set<PageId>()
                          : scopePages().pagesOf(scope, ApplyScopePages::FROM_FIRST_SELECTED_RANGE),
                      m_applyContentBoxOption->isChecked(), m_applyPageBoxOption->isChecked());
  accept();
}

}  // namespace select_content
