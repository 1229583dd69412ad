/*
 * Offers the choice of pages and, once confirmed, emits the chosen set and closes. The form is set
 * up while m_scope is initialised, so its widgets exist when the constructor's body uses them.
 */
#include "output/ApplyColorsDialog.h"

namespace output {

ApplyColorsDialog::ApplyColorsDialog(QWidget* parent, const PageId& pageId,
                                     const PageSelectionAccessor& pageSelectionAccessor)
    : QDialog(parent),
      m_scope(pageId, pageSelectionAccessor, OutputApplyScope::setUpForm(this, *this)) {
  selectedPagesRB->setEnabled(m_scope.canChooseSelection());
  selectedPagesHint->setEnabled(m_scope.canChooseSelection());
  connect(buttonBox, &QDialogButtonBox::accepted, this, &ApplyColorsDialog::onSubmit);
  connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void ApplyColorsDialog::onSubmit() {
  // Emitted before accept(), so directly connected receivers have run by the time the dialog
  // closes.
  emit accepted(m_scope.checkedPages(true));
  accept();
}

}  // namespace output
