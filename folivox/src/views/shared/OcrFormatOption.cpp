/*
 * Keeps a format list and the language label and picker beside it in step with whether OCR is
 * available. The widgets are borrowed, not owned, and a default-constructed object holds null
 * ones, so it has to be replaced before availability is applied.
 */
#include "views/shared/OcrFormatOption.h"

#include <QComboBox>
#include <QLabel>
#include <QListView>

#include "views/shared/CheckableComboBox.h"
#include "views/shared/SettingsPanelParts.h"

namespace {

constexpr int kJpgFormat = 2;
constexpr int kFirstOcrRow = 5;
constexpr int kLastOcrRow = 7;

}  // namespace

OcrFormatOption::OcrFormatOption(QComboBox* formats, QLabel* languagesLabel,
                                 CheckableComboBox* languages)
    : formats_(formats), languagesLabel_(languagesLabel), languages_(languages) {}

QStringList OcrFormatOption::languagesOf(const QString& text) {
  return text.split(QLatin1Char(','), Qt::SkipEmptyParts);
}

// offered_ is set first because hideUnoffered() reads it, also when called later after a refill.
void OcrFormatOption::applyAvailability(bool available) {
  offered_ = available;
  hideUnoffered();
  if (available) return;
  if (isOcrFormat(settingsPanel::selectedValue(formats_))) {
    settingsPanel::selectValue(formats_, kJpgFormat);
  }
  // Hidden directly, so this does not depend on a slot reacting to the format change.
  languagesLabel_->hide();
  languages_->hide();
}

void OcrFormatOption::hideUnoffered() {
  auto* list = qobject_cast<QListView*>(formats_->view());
  if (list == nullptr) return;
  // Rows are hidden by position while isOcrFormat() tests values, so the OCR entries must stay at
  // rows 5 to 7.
  for (int row = kFirstOcrRow; row <= kLastOcrRow && row < formats_->count(); ++row) {
    list->setRowHidden(row, !offered_);
  }
}

void OcrFormatOption::showLanguagesFor(int format) {
  languagesLabel_->setVisible(isOcrFormat(format));
  languages_->setVisible(isOcrFormat(format));
}

bool OcrFormatOption::needsLanguages(int format) const {
  return isOcrFormat(format) && languages_->checkedItems().isEmpty();
}
