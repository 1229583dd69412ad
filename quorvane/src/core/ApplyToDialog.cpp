/*
 * Joins the choice made in an ApplyScopeBox with the page sets of an ApplyScopePages. Pressing Ok
 * leads to submit(), which reads the checked scope, hands its pages to report() and then closes
 * the dialog, so a directly connected handler runs while the dialog is still open.
 */
#include "core/ApplyToDialog.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QVBoxLayout>

ApplyToDialog::ApplyToDialog(QWidget* parent, const PageId& currentPage,
                             const PageSelectionAccessor& pageSelectionAccessor, const Form& form)
    : QDialog(parent),
      m_scopePages(currentPage, pageSelectionAccessor),
      m_everyOtherSelected(form.everyOtherSelected),
      m_thisPage(form.thisPage),
      m_scopeBox(new ApplyScopeBox(form.scope, this)),
      m_layout(new QVBoxLayout(this)) {
  setObjectName(form.objectName);
  setWindowModality(Qt::WindowModal);
  resize(form.size);
  if (form.title) {
    setWindowTitle(QCoreApplication::translate(form.scope.translationContext, form.title));
  }
  m_layout->setObjectName(form.layoutName);
  m_layout->addWidget(m_scopeBox);
  m_layout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
  auto* buttons =
      new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
  buttons->setObjectName("buttonBox");
  // The layout now holds the group at 0, the spacer at 1 and the buttons at 2, so a subclass that
  // wants its box above the buttons must insert it by index.
  m_layout->addWidget(buttons);

  m_scopeBox->setSelectionChoicesEnabled(m_scopePages.selectedCount() >= 2);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // Not accept(): the dialog closes once it has reported the pages.
  connect(buttons, &QDialogButtonBox::accepted, this, [this] { submit(); });
}

void ApplyToDialog::report(ApplyScope scope, const std::set<PageId>& pages) {
  if (scope == ApplyScope::AllPages) {
    emit appliedToAllPages(pages);
  } else {
    emit appliedTo(pages);
  }
}

void ApplyToDialog::submit() {
  const ApplyScope scope = m_scopeBox->checkedScope();
  // With Nothing, "This page only" matches neither branch and the dialog closes without a report.
  if (scope != ApplyScope::ThisPage || m_thisPage == CurrentPage) {
    report(scope, m_scopePages.pagesOf(scope, m_everyOtherSelected));
  } else if (m_thisPage == NoPages) {
    report(scope, {});
  }
  accept();
}
