/*
 * Builds the document settings column and keeps it in step with a DocumentViewModel in both
 * directions. User changes go from the combo and edit signals straight to the model's setters,
 * while the model's change signals lead back to syncFromViewModel, which blocks the controls'
 * signals so that nothing is echoed. The scan button hands its clicks to a CaptureModeButton,
 * which calls back into the panel through a set of actions. The model sits in a QPointer and may
 * be absent, so the handlers check it before use. The constructor's order matters: widgets,
 * entries, connections, then texts.
 */
#include "views/modules/document/DocumentSettingsPanel.h"

#include <QComboBox>
#include <QDebug>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <vector>

#include "viewmodels/modules/DocumentViewModel.h"
#include "views/shared/CaptureModeButton.h"
#include "views/shared/CheckableComboBox.h"
#include "views/shared/ModelEffectHint.h"
#include "views/shared/ScanControlsBinding.h"
#include "views/shared/SettingsPanelFrame.h"

namespace {

// Repeats the context literal given to QT_TRANSLATE_NOOP below. The strings are extracted under
// that literal, so a lookup under a different name would not find them.
constexpr const char* kContext = "DocumentSettingsPanel";

// The numbers are cast to DocumentViewModel::ScanMode in onScanModeChanged, so they must keep
// matching that enum. The panel also tests them directly: 0 hides the export button, and values
// above 1 force single presses.
const settingsPanel::Choices& scanModeEntries() {
  static const settingsPanel::Choices choices{
      kContext,
      {{0, QT_TRANSLATE_NOOP("DocumentSettingsPanel", "扫描单页")},
       {1, QT_TRANSLATE_NOOP("DocumentSettingsPanel", "扫描多页")},
       {2, QT_TRANSLATE_NOOP("DocumentSettingsPanel", "扫描证件")},
       {3, QT_TRANSLATE_NOOP("DocumentSettingsPanel", "正反面(左右横拼)")},
       {4, QT_TRANSLATE_NOOP("DocumentSettingsPanel", "正反面(上下竖拼)")}}};
  return choices;
}

// Alike the book panel's list, but data translated in this panel's own context.
const settingsPanel::Choices& formatEntries() {
  // Built once, on the first call. The labels stay in their source form here, which lets
  // retranslateUi fill the combo again from the same list after a language change.
  static const settingsPanel::Choices choices{
      kContext,
      {{0, "BMP", false},
       {1, "PNG", false},
       {2, "JPG", false},
       {3, "TIF", false},
       {4, QT_TRANSLATE_NOOP("DocumentSettingsPanel", "PDF(图像)")},
       {5, QT_TRANSLATE_NOOP("DocumentSettingsPanel", "Text(OCR)")},
       {6, QT_TRANSLATE_NOOP("DocumentSettingsPanel", "Excel(OCR)")},
       {7, QT_TRANSLATE_NOOP("DocumentSettingsPanel", "Word(OCR)")}}};
  return choices;
}

}  // namespace

// Filling comes before connecting, so the index changes caused by adding entries don't reach this
// panel's handlers.
DocumentSettingsPanel::DocumentSettingsPanel(QWidget* parent) : QWidget(parent) {
  setupUi();
  populateCombos();
  connectControls();
  retranslateUi();
}

void DocumentSettingsPanel::setupUi() {
  const SettingsPanelFrame frame =
      SettingsPanelFrame::build(this, SettingsPanelFrame::Buttons::CaptureAndExport);
  QVBoxLayout* options = frame.optionsLayout;
  // The rows appear on screen in the order they are added here.
  photoModeRow = settingsPanel::addChoiceRow(options);
  intervalRow = settingsPanel::addChoiceRow(options);
  scanModeRow = settingsPanel::addChoiceRow(options);
  cropRow = settingsPanel::addChoiceRow(options);
  effectRow = settingsPanel::addChoiceRow(options);
  options->addWidget(effectHint = new ModelEffectHint(effectRow.combo, frame.options));
  formatRow = settingsPanel::addChoiceRow(options);
  ocrCombo = new CheckableComboBox(frame.options);
  settingsPanel::setUpCombo(ocrCombo);
  ocrLabel = settingsPanel::addLabelledRow(options, ocrCombo);
  // Needs the format combo, the language label and the language combo, so it can be set up only
  // after all three exist.
  ocrFormats = OcrFormatOption(formatRow.combo, ocrLabel, ocrCombo);
  namingRow = settingsPanel::addChoiceRow(options);
  prefixRow = settingsPanel::addPrefixRow(options, QStringLiteral("DOC"));
  options->addStretch();
  // The interval row and the language controls start hidden. onPhotoModeChanged and
  // syncFromViewModel decide on the interval row later, and ocrFormats decides on the language
  // controls.
  intervalRow.setVisible(false);
  ocrLabel->hide();
  ocrCombo->hide();

  scanButton = frame.button;
  exportButton = frame.exportButton;
  settingsPanel::setActionVariant(scanButton, "primary", tr("扫描"));

  CaptureModeButton::Actions actions;
  // A single press goes to scan(), whereas a timed shot goes to capture() by way of doScan().
  actions.capture = [this] { viewModel->scan(); };
  actions.timedCapture = [this] { doScan(); };
  actions.startAutomatic = [this](int seconds) {
    // The interval is stored first, so that the automatic scan starts with the seconds the button
    // passed in.
    viewModel->setTimedInterval(seconds);
    viewModel->startAutoScan();
  };
  actions.stopAutomatic = [this] { viewModel->stopAutoScan(); };
  actions.showCountdown = [this](int remaining) { notifyCountdown(remaining); };
  // A scan still being processed holds the countdown where it is.
  actions.holdsCountdown = [this] { return viewModel && viewModel->isBusy(); };
  actions.restyle = [this] { updateButtonStyle(); };
  capture = new CaptureModeButton(scanButton, photoModeRow.combo, intervalRow.combo,
                                  std::move(actions), this);
}

void DocumentSettingsPanel::populateCombos() {
  settingsPanel::fillCombo(photoModeRow.combo, settingsPanel::captureModeEntries());
  settingsPanel::fillCombo(intervalRow.combo, settingsPanel::intervalEntries());
  settingsPanel::fillCombo(scanModeRow.combo, scanModeEntries());
  settingsPanel::fillCombo(cropRow.combo, settingsPanel::cropEntries());
  settingsPanel::fillCombo(effectRow.combo, settingsPanel::effectEntries());
  settingsPanel::fillCombo(formatRow.combo, formatEntries());
  settingsPanel::fillCombo(namingRow.combo, settingsPanel::namingEntries());
}

void DocumentSettingsPanel::connectControls() {
  const auto changed = qOverload<int>(&QComboBox::currentIndexChanged);
  // Gives the value stored with the chosen entry, not its position in the list. The casts to the
  // view model's enums below depend on that.
  const auto selected = [](const settingsPanel::ChoiceRow& row) {
    return settingsPanel::selectedValue(row.combo);
  };
  connect(photoModeRow.combo, changed, this, &DocumentSettingsPanel::onPhotoModeChanged);
  connect(intervalRow.combo, changed, this, [this] {
    if (viewModel) viewModel->setTimedInterval(capture->interval());
  });
  connect(scanModeRow.combo, changed, this, &DocumentSettingsPanel::onScanModeChanged);
  connect(cropRow.combo, changed, this, [this, selected] {
    if (viewModel) {
      viewModel->setCropSelection(
          static_cast<DocumentViewModel::DocumentCropSelection>(selected(cropRow)));
    }
  });
  connect(effectRow.combo, changed, this, [this, selected] {
    if (viewModel) {
      viewModel->setOutputEffect(
          static_cast<DocumentViewModel::DocumentOutputEffect>(selected(effectRow)));
    }
  });
  connect(formatRow.combo, changed, this, &DocumentSettingsPanel::onOutputFormatChanged);
  connect(namingRow.combo, changed, this, [this, selected] {
    if (viewModel) {
      viewModel->setNamingMethod(
          static_cast<DocumentViewModel::DocumentNamingMethod>(selected(namingRow)));
    }
  });
  connect(ocrCombo, &CheckableComboBox::checkedItemsChanged, this,
          [this](const QStringList& items) {
            // Several languages are stored as one string with commas between them: the checked
            // items A and B become "A,B". OcrFormatOption::languagesOf turns the string back into
            // a list.
            if (viewModel) viewModel->setOcrLanguage(items.join(QLatin1Char(',')));
          });
  // textChanged fires for setText as well as for typing, which is why syncFromViewModel has to
  // block this edit too.
  connect(prefixRow.edit, &QLineEdit::textChanged, this, [this] {
    if (viewModel) viewModel->setNamePrefix(prefixRow.edit->text());
  });
  connect(scanButton, &QPushButton::clicked, this, &DocumentSettingsPanel::onScanButtonClicked);
  connect(exportButton, &QPushButton::clicked, this, [this] {
    if (viewModel) viewModel->exportCache();
  });
}

// Reads the mode from the capture button, not from the view model. It needs the object made at the
// end of setupUi.
int DocumentSettingsPanel::photoMode() const { return capture->mode(); }

void DocumentSettingsPanel::setViewModel(DocumentViewModel* model) {
  // The null arguments stand for any signal and any slot, so this cuts all direct connections from
  // the old model to this panel. Without it a replaced model would go on refreshing the controls.
  if (viewModel) disconnect(viewModel, nullptr, this, nullptr);
  viewModel = model;
  if (model) {
    connect(model, &BaseViewModel::busyChanged, this, &DocumentSettingsPanel::updateExportButton);
    connect(model, &DocumentViewModel::cacheCountChanged, this,
            &DocumentSettingsPanel::updateExportButton);
    // One loop can serve these signals because they share a single member pointer type. A signal
    // with other parameters would not fit in this list.
    for (auto changed :
         {&DocumentViewModel::scanModeChanged, &DocumentViewModel::photoModeChanged,
          &DocumentViewModel::timedIntervalChanged, &DocumentViewModel::cropSelectionChanged,
          &DocumentViewModel::outputEffectChanged, &DocumentViewModel::outputFormatChanged,
          &DocumentViewModel::namingMethodChanged, &DocumentViewModel::namePrefixChanged}) {
      connect(model, changed, this, &DocumentSettingsPanel::syncFromViewModel);
    }
    connect(model, &DocumentViewModel::autoScanStateChanged, this,
            &DocumentSettingsPanel::updateButtonStyle);
    connect(model, &DocumentViewModel::ocrLanguagesChanged, this,
            &DocumentSettingsPanel::refreshOcrLanguages);
    connect(model, &DocumentViewModel::ocrAvailableChanged, this,
            [this] { applyOcrAvailability(viewModel->ocrAvailable()); });
    // OCR counts as unavailable until the model reports otherwise. Both the connection above and
    // this reset have to precede the check: an answer emitted during the call would otherwise be
    // missed, or be overwritten with false.
    applyOcrAvailability(false);
    model->checkOcrAvailable();
    syncFromViewModel();
    updateExportButton();
  }
  // Runs for a null model too. The condition holds only with a model bound, a mode other than 0
  // and the button checked, so a single press never counts as a running capture.
  bindScanControls(this, model, scanButton,
                   [this] { return viewModel && photoMode() != 0 && scanButton->isChecked(); });
}

void DocumentSettingsPanel::syncFromViewModel() {
  if (!viewModel) return;
  // The blockers live until the function returns, so none of the nine controls writes back while
  // it is being filled. Add a control to the list below if this function starts to set another
  // one.
  std::vector<QSignalBlocker> blockers;
  blockers.reserve(9);
  for (QObject* control :
       {static_cast<QObject*>(photoModeRow.combo), static_cast<QObject*>(intervalRow.combo),
        static_cast<QObject*>(scanModeRow.combo), static_cast<QObject*>(cropRow.combo),
        static_cast<QObject*>(effectRow.combo), static_cast<QObject*>(formatRow.combo),
        static_cast<QObject*>(ocrCombo), static_cast<QObject*>(namingRow.combo),
        static_cast<QObject*>(prefixRow.edit)}) {
    blockers.emplace_back(control);
  }
  // onPhotoModeChanged doesn't run while the combo is blocked, so its effect on the interval row
  // is repeated here. The scan mode and the format below are treated alike.
  if (settingsPanel::selectValue(photoModeRow.combo, viewModel->photoMode())) {
    intervalRow.setVisible(viewModel->photoMode() != 0);
  }
  settingsPanel::selectValue(intervalRow.combo, viewModel->timedInterval());
  if (settingsPanel::selectValue(scanModeRow.combo, viewModel->scanMode())) {
    exportButton->setVisible(viewModel->scanMode() != 0);
  }
  settingsPanel::selectValue(cropRow.combo, viewModel->cropSelection());
  settingsPanel::selectValue(effectRow.combo, viewModel->outputEffect());
  if (settingsPanel::selectValue(formatRow.combo, viewModel->outputFormat())) {
    ocrFormats.showLanguagesFor(viewModel->outputFormat());
  }
  settingsPanel::selectValue(namingRow.combo, viewModel->namingMethod());
  ocrCombo->setCheckedItems(OcrFormatOption::languagesOf(viewModel->ocrLanguage()));
  // Set only when it differs, so the cursor of a user typing in the middle stays.
  if (prefixRow.edit->text() != viewModel->namePrefix()) {
    prefixRow.edit->setText(viewModel->namePrefix());
  }
  updateButtonStyle();
}

// The argument is ignored and the mode is read from the button, so onScanModeChanged can also call
// this directly.
void DocumentSettingsPanel::onPhotoModeChanged(int) {
  if (!viewModel) return;
  const int mode = photoMode();
  viewModel->setPhotoMode(static_cast<DocumentViewModel::DocumentPhotoMode>(mode));
  intervalRow.setVisible(mode != 0);
  updateButtonStyle();
}

void DocumentSettingsPanel::onScanModeChanged(int) {
  if (!viewModel) return;
  const int mode = settingsPanel::selectedValue(scanModeRow.combo);
  viewModel->setScanMode(static_cast<DocumentViewModel::ScanMode>(mode));
  exportButton->setVisible(mode != 0);
  if (mode > 1) {
    // ID cards and two-sided pages are taken one press at a time.
    {
      // Blocked, then followed by an explicit onPhotoModeChanged call. The handler thus runs
      // exactly once, even if the combo already stood at index 0 and would have emitted nothing.
      const QSignalBlocker block(photoModeRow.combo);
      photoModeRow.combo->setCurrentIndex(0);
    }
    // Locks the mode for scan modes 2 to 4. Going back to 0 or 1 unlocks the combo but leaves it
    // at the single-press entry.
    photoModeRow.combo->setEnabled(false);
    onPhotoModeChanged(0);
  } else {
    photoModeRow.combo->setEnabled(true);
  }
}

void DocumentSettingsPanel::onOutputFormatChanged(int) {
  if (!viewModel) return;
  const int format = settingsPanel::selectedValue(formatRow.combo);
  viewModel->setOutputFormat(static_cast<DocumentViewModel::DocumentOutputFormat>(format));
  ocrFormats.showLanguagesFor(format);
  // Languages are requested only for formats that need them. The combo is filled in
  // refreshOcrLanguages, when the model emits ocrLanguagesChanged.
  if (ocrFormats.needsLanguages(format)) viewModel->loadOcrLanguages();
}

void DocumentSettingsPanel::notifyCountdown(int remaining) {
  if (viewModel) viewModel->notifyCountdown(remaining);
}

void DocumentSettingsPanel::onScanButtonClicked() {
  // The check has to come first, because the capture action set up in setupUi uses viewModel
  // directly.
  if (viewModel) capture->press();
}

void DocumentSettingsPanel::doScan() {
  if (viewModel) {
    viewModel->capture();
  } else {
    qWarning() << "DocumentViewModel not bound";
  }
}

void DocumentSettingsPanel::updateButtonStyle() {
  if (!viewModel) return;
  settingsPanel::showCaptureState(scanButton, photoMode(), tr("扫描"), tr("停止"), tr("开始"));
}

void DocumentSettingsPanel::applyOcrAvailability(bool available) {
  ocrFormats.applyAvailability(available);
}

void DocumentSettingsPanel::refreshOcrLanguages() {
  // With an empty list the combo keeps the items it has.
  if (!viewModel || viewModel->ocrLanguages().isEmpty()) return;
  const QStringList languages = viewModel->ocrLanguages();
  // With languages A and B on offer, a stored "B" checks B and writes nothing. An empty stored
  // value checks A and then saves "A" in the model.
  QStringList wanted = OcrFormatOption::languagesOf(viewModel->ocrLanguage());
  {
    const QSignalBlocker block(ocrCombo);
    ocrCombo->setItems(languages);
    ocrCombo->setCheckedItems(wanted.isEmpty() ? QStringList{languages.first()} : wanted);
  }
  // The combo was blocked above, so the default choice must be stored explicitly.
  if (viewModel->ocrLanguage().isEmpty()) viewModel->setOcrLanguage(languages.first());
}

void DocumentSettingsPanel::updateExportButton() {
  if (!viewModel) return;
  // Three cached pages can be exported when the model is idle, but not while it is busy. With an
  // empty cache the button stays disabled.
  exportButton->setEnabled(viewModel->cacheCount() > 0 && !viewModel->isBusy());
}

void DocumentSettingsPanel::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslateUi();
  QWidget::changeEvent(event);
}

void DocumentSettingsPanel::retranslateUi() {
  photoModeRow.label->setText(tr("拍照模式"));
  intervalRow.label->setText(tr("拍照间隔"));
  scanModeRow.label->setText(tr("扫描模式"));
  cropRow.label->setText(tr("裁剪选择"));
  effectRow.label->setText(tr("输出效果"));
  formatRow.label->setText(tr("输出格式"));
  ocrLabel->setText(tr("识别语言"));
  namingRow.label->setText(tr("命名方式"));
  prefixRow.label->setText(tr("命名前缀"));
  prefixRow.edit->setPlaceholderText(tr("输入前缀"));
  // This text remains when no model is bound, since updateButtonStyle then returns early. With a
  // model, the call at the end replaces it with the text for the current mode.
  scanButton->setText(tr("扫描"));
  exportButton->setText(tr("导出"));
  settingsPanel::refillCombo(photoModeRow.combo, settingsPanel::captureModeEntries());
  settingsPanel::refillCombo(scanModeRow.combo, scanModeEntries());
  settingsPanel::refillCombo(cropRow.combo, settingsPanel::cropEntries());
  settingsPanel::refillCombo(effectRow.combo, settingsPanel::effectEntries());
  settingsPanel::refillCombo(formatRow.combo, formatEntries());
  settingsPanel::refillCombo(namingRow.combo, settingsPanel::namingEntries());
  ocrFormats.hideUnoffered();  // refilled rows are all visible again
  // Comes after the effect combo has been refilled, as the hint was built on that combo.
  effectHint->refresh();
  updateButtonStyle();
}
