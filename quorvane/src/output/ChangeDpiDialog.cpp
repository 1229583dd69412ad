/*
 * Offers a resolution as preset items plus a last item that turns the combo box into an edit
 * field. The custom number lives in a string member, so it survives switching to a preset and
 * back. Limits are enforced at submission, where a refused value shows a warning and leaves the
 * dialog open.
 */
#include "output/ChangeDpiDialog.h"

#include <QIntValidator>
#include <QLineEdit>
#include <QMessageBox>
#include <algorithm>

namespace output {

namespace {

constexpr int kMinDpi = 72;
constexpr int kMaxDpi = 1200;
constexpr int kMaxTypedDpi = 9999;

}  // namespace

ChangeDpiDialog::ChangeDpiDialog(QWidget* parent, const Dpi& dpi, const PageId& pageId,
                                 const PageSelectionAccessor& pageSelectionAccessor)
    : QDialog(parent),
      m_scope(pageId, pageSelectionAccessor, OutputApplyScope::setUpForm(this, *this)) {
  selectedPagesWidget->setEnabled(m_scope.canChooseSelection());
  dpiSelector->setValidator(new QIntValidator(dpiSelector));
  // One number stands for both axes, so the larger is taken: 300 x 400 shows as 400.
  m_customDpiString = QString::number(std::max(dpi.horizontal(), dpi.vertical()));
  int presetIndex = -1;
  for (const char* preset : {"300", "400", "600"}) {
    const QString label = QString::fromLatin1(preset);
    if (label == m_customDpiString) presetIndex = dpiSelector->count();
    dpiSelector->addItem(label, label);
  }
  m_customItemIdx = dpiSelector->count();
  dpiSelector->addItem(tr("Custom"), m_customDpiString);
  if (presetIndex >= 0) {
    dpiSelector->setCurrentIndex(presetIndex);
  } else {
    dpiSelector->setCurrentIndex(m_customItemIdx);
    editCustomValue();
  }
  connect(dpiSelector, qOverload<int>(&QComboBox::activated), this,
          &ChangeDpiDialog::dpiSelectionChanged);
  connect(dpiSelector, &QComboBox::editTextChanged, this, &ChangeDpiDialog::dpiEditTextChanged);
  connect(buttonBox, &QDialogButtonBox::accepted, this, &ChangeDpiDialog::onSubmit);
  connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void ChangeDpiDialog::editCustomValue() {
  // The box must be editable first: without that it has no line edit to fill or select.
  dpiSelector->setEditable(true);
  dpiSelector->setEditText(m_customDpiString);
  dpiSelector->lineEdit()->selectAll();
  dpiSelector->setValidator(new QIntValidator(0, kMaxTypedDpi, dpiSelector));
}

void ChangeDpiDialog::dpiSelectionChanged(int index) {
  if (index == m_customItemIdx) {
    editCustomValue();
  } else {
    dpiSelector->setEditable(false);
  }
}

void ChangeDpiDialog::dpiEditTextChanged(const QString& text) {
  // Picking a preset while the field is editable also changes its text; the index check keeps that
  // from replacing the custom number.
  if (dpiSelector->currentIndex() == m_customItemIdx) m_customDpiString = text;
}

void ChangeDpiDialog::onSubmit() {
  const QString text = dpiSelector->currentText();
  const auto refuse = [this](const QString& message) {
    QMessageBox::warning(this, tr("Error"), message);
  };
  if (text.isEmpty()) return refuse(tr("DPI is not set."));
  // Text that is no number converts to 0 and is refused as too low.
  const int value = text.toInt();
  if (value < kMinDpi) return refuse(tr("DPI is too low!"));
  if (value > kMaxDpi) return refuse(tr("DPI is too high!"));
  emit accepted(m_scope.checkedPages(false), Dpi(value, value));
  accept();
}

}  // namespace output
