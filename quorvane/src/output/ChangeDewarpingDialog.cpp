/*
 * Collects the dialog's choices and hands them out in one signal. The radio buttons write the
 * chosen mode into a member as they are clicked, while the post-deskew box is read at submission.
 * Accepting emits the pages and options first and then closes; rejecting closes without emitting.
 */
#include "output/ChangeDewarpingDialog.h"

namespace output {

ChangeDewarpingDialog::ChangeDewarpingDialog(QWidget* parent, const PageId& pageId,
                                             const DewarpingOptions& options,
                                             const PageSelectionAccessor& pageSelectionAccessor)
    : QDialog(parent),
      m_scope(pageId, pageSelectionAccessor, OutputApplyScope::setUpForm(this, m_ui)),
      m_mode(options.dewarpingMode()),
      m_options(options) {
  m_ui.selectedPagesWidget->setEnabled(m_scope.canChooseSelection());
  const std::pair<QRadioButton*, DewarpingOptions::Mode> modes[] = {
      {m_ui.offRB, DewarpingOptions::Off},
      {m_ui.autoRB, DewarpingOptions::Auto},
      {m_ui.marginalRB, DewarpingOptions::Marginal},
      {m_ui.manualRB, DewarpingOptions::Manual}};
  for (const auto& [button, mode] : modes) {
    if (mode == m_mode) button->setChecked(true);
    // The init-capture copies the mode into the lambda, which outlives the loop variable.
    connect(button, &QRadioButton::clicked, this, [this, mode = mode] { m_mode = mode; });
  }
  m_ui.dewarpingPostDeskewCB->setChecked(options.needPostDeskew());
  connect(m_ui.buttonBox, &QDialogButtonBox::accepted, this, &ChangeDewarpingDialog::onSubmit);
  connect(m_ui.buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void ChangeDewarpingDialog::onSubmit() {
  // Starting from the stored options keeps the settings this form doesn't edit.
  DewarpingOptions options = m_options;
  options.setDewarpingMode(m_mode);
  options.setPostDeskew(m_ui.dewarpingPostDeskewCB->isChecked());
  emit accepted(m_scope.checkedPages(false), options);
  accept();
}

}  // namespace output
