/*
 * Keeps a column of controls and a BookViewModel in step in both directions. A user's change runs
 * a handler that writes the value to the view model, and the view model's change signals run
 * updateUIFromViewModel, which fills the controls with their signals blocked so that nothing
 * echoes back. Scan clicks go to CaptureModeButton, which calls the view model through the actions
 * set in setupUi, except when a click cancels a single capture. Combo values are cast straight to
 * the view model's enums, so the choice tables and those enums must agree.
 */
#include "views/modules/book/BookSettingsPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>
#include <vector>

#include "viewmodels/modules/BookViewModel.h"
#include "views/shared/CaptureModeButton.h"
#include "views/shared/CheckableComboBox.h"
#include "views/shared/ScanControlsBinding.h"
#include "views/shared/SettingsPanelFrame.h"
#include "views/shared/SettingsPanelParts.h"

namespace {

// Must equal the class name and the first argument of each QT_TRANSLATE_NOOP below, since Qt looks
// a translation up by context and source text together.
constexpr const char* kBookContext = "BookSettingsPanel";
// Has to stay the value of the JPG row in bookFormatEntries.
constexpr int kBookJpgFormat = 2;  // until a view model is bound

// Built once and shared by reference. The macro marks a text for the translation tools but leaves
// it untranslated, so the same table can refill the combo after each language change.
const settingsPanel::Choices& bookScanModeEntries() {
  static const settingsPanel::Choices choices{
      kBookContext,
      {{0, QT_TRANSLATE_NOOP("BookSettingsPanel", "扫描单页")},
       {1, QT_TRANSLATE_NOOP("BookSettingsPanel", "扫描多页")}}};
  return choices;
}

// The numbers are cast to BookPageMode in onPageModeChanged and compared with it when the view
// model is read back. Renumbering a row here would select another page mode without any compile
// error.
const settingsPanel::Choices& bookPageModeEntries() {
  static const settingsPanel::Choices choices{
      kBookContext,
      {{0, QT_TRANSLATE_NOOP("BookSettingsPanel", "单页")},
       {1, QT_TRANSLATE_NOOP("BookSettingsPanel", "双页左翻")},
       {2, QT_TRANSLATE_NOOP("BookSettingsPanel", "双页右翻")},
       {3, QT_TRANSLATE_NOOP("BookSettingsPanel", "双页合并")}}};
  return choices;
}

// These values are passed on as plain integers, not as an enum: -1 leaves the choice of page to
// the view model, 0 asks for the left page and 1 for the right.
const settingsPanel::Choices& bookSinglePageEntries() {
  static const settingsPanel::Choices choices{
      kBookContext,
      {{-1, QT_TRANSLATE_NOOP("BookSettingsPanel", "自动取主页")},
       {0, QT_TRANSLATE_NOOP("BookSettingsPanel", "左页")},
       {1, QT_TRANSLATE_NOOP("BookSettingsPanel", "右页")}}};
  return choices;
}

// Here each value is also the row's position, which retranslateUi relies on when it attaches
// tooltips to rows 0 and 1.
const settingsPanel::Choices& bookQualityEntries() {
  static const settingsPanel::Choices choices{
      kBookContext,
      {{0, QT_TRANSLATE_NOOP("BookSettingsPanel", "精细")},
       {1, QT_TRANSLATE_NOOP("BookSettingsPanel", "标准")}}};
  return choices;
}

// Alike the document panel's list, but data translated in this panel's own context.
const settingsPanel::Choices& bookFormatEntries() {
  // The plain file type names carry false and are not marked for translation. The other rows are
  // marked because part of their text differs between languages.
  static const settingsPanel::Choices choices{
      kBookContext,
      {{0, "BMP", false},
       {1, "PNG", false},
       {2, "JPG", false},
       {3, "TIF", false},
       {4, QT_TRANSLATE_NOOP("BookSettingsPanel", "PDF(图像)")},
       {5, QT_TRANSLATE_NOOP("BookSettingsPanel", "Text(OCR)")},
       {6, QT_TRANSLATE_NOOP("BookSettingsPanel", "Excel(OCR)")},
       {7, QT_TRANSLATE_NOOP("BookSettingsPanel", "Word(OCR)")}}};
  return choices;
}

// The combo's tooltip follows its current item's; an item without one clears it.
void followItemTooltip(QComboBox* combo) {
  // An item without a tooltip gives an invalid variant, which converts to an empty string, so the
  // previous item's text does not linger.
  combo->setToolTip(combo->currentData(Qt::ToolTipRole).toString());
}

}  // namespace

// The order matters. The combos are filled before their signals are connected, so filling them
// runs none of this panel's handlers, and retranslateUi comes last because it touches nearly every
// widget and refills combos that must already exist.
BookSettingsPanel::BookSettingsPanel(QWidget* parent) : QWidget(parent) {
  setupUi();
  populateCombos();
  connectControls();
  retranslateUi();
}

// Creates the widgets in the order they appear, top to bottom. No texts are set for the labels
// here; retranslateUi supplies them, so first display and language change share one path.
void BookSettingsPanel::setupUi() {
  const SettingsPanelFrame frame =
      SettingsPanelFrame::build(this, SettingsPanelFrame::Buttons::CaptureAndExport);
  QVBoxLayout* options = frame.optionsLayout;
  QWidget* optionsWidget = frame.options;
  const auto combo = [](QWidget* parent) {
    auto* box = new QComboBox(parent);
    settingsPanel::setUpCombo(box);
    return box;
  };
  // Takes the label by reference to the pointer so that it can create the label and store it in
  // the member in one go. The control is created by the caller's argument before the call starts.
  const auto addPair = [&](QLabel*& label, QWidget* control) {
    label = new QLabel(optionsWidget);
    options->addWidget(label);
    options->addWidget(control);
  };
  addPair(photoModeLabel, photoModeCombo = combo(optionsWidget));
  addPair(intervalLabel, intervalCombo = combo(optionsWidget));
  addPair(scanModeLabel, scanModeCombo = combo(optionsWidget));
  addPair(pageModeLabel, pageModeCombo = combo(optionsWidget));

  // The label, combo, status text and button share one parent widget, so updateSinglePageUI can
  // show or hide the whole block with a single call.
  singlePageGroup = new QWidget(optionsWidget);
  auto* single = new QVBoxLayout(singlePageGroup);
  single->setContentsMargins(0, 0, 0, 0);
  single->setSpacing(6);
  singlePageLabel = new QLabel(singlePageGroup);
  singlePageCombo = combo(singlePageGroup);
  singlePageCombo->setProperty("bookSinglePageSide", true);
  singlePageStatusLabel = new QLabel(singlePageGroup);
  singlePageStatusLabel->setObjectName(QStringLiteral("bookSinglePageStatus"));
  singlePageStatusLabel->setWordWrap(true);
  switchSideButton = new QPushButton(singlePageGroup);
  switchSideButton->setObjectName(QStringLiteral("bookSwitchSinglePage"));
  single->addWidget(singlePageLabel);
  single->addWidget(singlePageCombo);
  single->addWidget(singlePageStatusLabel);
  single->addWidget(switchSideButton);
  options->addWidget(singlePageGroup);

  addPair(effectLabel, effectCombo = combo(optionsWidget));
  addPair(binaryQualityLabel, binaryQualityCombo = combo(optionsWidget));
  binaryQualityCombo->setProperty("bookBinaryQuality", true);
  pictureToneCheck = new QCheckBox(optionsWidget);
  pictureToneCheck->setObjectName(QStringLiteral("bookPreservePictureTone"));
  options->addWidget(pictureToneCheck);
  removeFingersCheck = new QCheckBox(optionsWidget);
  removeFingersCheck->setObjectName(QStringLiteral("bookRemoveFingers"));
  options->addWidget(removeFingersCheck);
  addPair(formatLabel, formatCombo = combo(optionsWidget));
  ocrLanguageCombo = new CheckableComboBox(optionsWidget);
  settingsPanel::setUpCombo(ocrLanguageCombo);
  addPair(ocrLanguageLabel, ocrLanguageCombo);
  addPair(namingLabel, namingCombo = combo(optionsWidget));
  // BOOK is a starting text for a panel without a view model; binding one replaces it with the
  // view model's own prefix when they differ.
  prefixEdit = new QLineEdit(QStringLiteral("BOOK"), optionsWidget);
  prefixEdit->setObjectName(QStringLiteral("settingsEdit"));
  addPair(prefixLabel, prefixEdit);
  adjustButton = new QPushButton(optionsWidget);
  adjustButton->setObjectName(QStringLiteral("bookAdjustButton"));
  options->addWidget(adjustButton);
  importButton = new QPushButton(optionsWidget);
  importButton->setObjectName(QStringLiteral("bookImportButton"));
  importButton->hide();
  options->addWidget(importButton);
  options->addStretch();
  // These controls apply to some choices only, so they start hidden and are revealed once the
  // matching capture mode, effect or format is known. The casts give the list one element type,
  // which a braced list in a range loop needs.
  for (QWidget* hidden :
       {static_cast<QWidget*>(intervalLabel), static_cast<QWidget*>(intervalCombo),
        static_cast<QWidget*>(binaryQualityLabel), static_cast<QWidget*>(binaryQualityCombo),
        static_cast<QWidget*>(pictureToneCheck), static_cast<QWidget*>(ocrLanguageLabel),
        static_cast<QWidget*>(ocrLanguageCombo)}) {
    hidden->hide();
  }

  // Has to follow the creation of the format combo and both language widgets, because it is handed
  // their pointers.
  ocrFormats = OcrFormatOption(formatCombo, ocrLanguageLabel, ocrLanguageCombo);

  scanButton = frame.button;
  exportButton = frame.exportButton;
  settingsPanel::setActionVariant(scanButton, "primary", tr("扫描"));

  // The lambdas are the route from the button logic to the view model: CaptureModeButton decides
  // when to act, and these say what is done. Single and timed captures both end in the same
  // capture() call.
  CaptureModeButton::Actions actions;
  actions.capture = [this] { viewModel->capture(); };  // the busy signals update the button
  actions.timedCapture = [this] { viewModel->capture(); };
  actions.startAutomatic = [this](int seconds) {
    // The interval is set before the run starts, so the automatic scan begins with the seconds
    // chosen in the panel and not with an earlier value.
    viewModel->setTimedInterval(seconds);
    viewModel->startAutoScan();
  };
  actions.stopAutomatic = [this] { viewModel->stopAutoScan(); };
  actions.showCountdown = [this](int remaining) { notifyCountdown(remaining); };
  // A capture still being processed holds the countdown where it is.
  actions.holdsCountdown = [this] { return !viewModel || viewModel->isBusy(); };
  actions.restyle = [this] { updateButtonStyle(); };
  capture =
      new CaptureModeButton(scanButton, photoModeCombo, intervalCombo, std::move(actions), this);
}

void BookSettingsPanel::populateCombos() {
  settingsPanel::fillCombo(photoModeCombo, settingsPanel::captureModeEntries());
  settingsPanel::fillCombo(intervalCombo, settingsPanel::intervalEntries());
  settingsPanel::fillCombo(scanModeCombo, bookScanModeEntries());
  settingsPanel::fillCombo(pageModeCombo, bookPageModeEntries());
  settingsPanel::fillCombo(singlePageCombo, bookSinglePageEntries());
  settingsPanel::fillCombo(effectCombo, settingsPanel::effectEntries());
  settingsPanel::fillCombo(binaryQualityCombo, bookQualityEntries());
  settingsPanel::fillCombo(formatCombo, bookFormatEntries());
  settingsPanel::fillCombo(namingCombo, settingsPanel::namingEntries());
  // Done before connectControls, so this preset does not reach onOutputFormatChanged.
  settingsPanel::selectValue(formatCombo, kBookJpgFormat);
}

// currentIndexChanged and toggled also fire when code changes a control, not just the user. That
// is why updateUIFromViewModel has to block these signals while it writes.
void BookSettingsPanel::connectControls() {
  const auto changed = qOverload<int>(&QComboBox::currentIndexChanged);
  connect(photoModeCombo, changed, this, &BookSettingsPanel::onPhotoModeChanged);
  connect(intervalCombo, changed, this, &BookSettingsPanel::onPhotoIntervalChanged);
  connect(scanModeCombo, changed, this, &BookSettingsPanel::onScanModeChanged);
  connect(pageModeCombo, changed, this, &BookSettingsPanel::onPageModeChanged);
  // Uses activated, which fires for a user's pick even when the item is already current and stays
  // silent for changes made by code. Picking the automatic entry again therefore still reaches the
  // view model.
  connect(singlePageCombo, qOverload<int>(&QComboBox::activated), this, [this] {
    if (viewModel) viewModel->setSinglePageSide(settingsPanel::selectedValue(singlePageCombo));
  });
  connect(switchSideButton, &QPushButton::clicked, this, [this] {
    if (viewModel) viewModel->switchSinglePageSide();
  });
  connect(effectCombo, changed, this, &BookSettingsPanel::onOutputEffectChanged);
  // The tooltip is updated outside the check, so it follows the selection even while no view model
  // is bound.
  connect(binaryQualityCombo, changed, this, [this] {
    followItemTooltip(binaryQualityCombo);
    if (viewModel) {
      viewModel->setBinaryQuality(
          static_cast<BookBinaryQuality>(settingsPanel::selectedValue(binaryQualityCombo)));
    }
  });
  connect(pictureToneCheck, &QCheckBox::toggled, this, [this](bool on) {
    if (viewModel) viewModel->setPreservePictureTone(on);
  });
  connect(removeFingersCheck, &QCheckBox::toggled, this, [this](bool on) {
    if (viewModel) viewModel->setRemoveFingers(on);
  });
  connect(formatCombo, changed, this, &BookSettingsPanel::onOutputFormatChanged);
  connect(ocrLanguageCombo, &CheckableComboBox::checkedItemsChanged, this,
          &BookSettingsPanel::onOcrLangChanged);
  connect(namingCombo, changed, this, &BookSettingsPanel::onNamingMethodChanged);
  connect(prefixEdit, &QLineEdit::textChanged, this, &BookSettingsPanel::onNamePrefixChanged);
  connect(scanButton, &QPushButton::clicked, this, &BookSettingsPanel::onScanButtonClicked);
  connect(exportButton, &QPushButton::clicked, this, &BookSettingsPanel::onExportButtonClicked);
  connect(adjustButton, &QPushButton::clicked, this, [this] {
    if (viewModel) viewModel->reviewCurrentFrame();
  });
  connect(importButton, &QPushButton::clicked, this, &BookSettingsPanel::importPhoto);
}

int BookSettingsPanel::photoMode() const { return capture->mode(); }

int BookSettingsPanel::interval() const { return capture->interval(); }

// Safe to call again with another model or with null. With null the controls keep their last
// values, and most handlers then do nothing because they test the pointer first.
void BookSettingsPanel::setViewModel(BookViewModel* model) {
  // Drops every connection from the old model to this panel, lambdas included, since they were
  // connected with this panel as their context. Without it, a model still alive would go on
  // changing the controls.
  if (viewModel) disconnect(viewModel, nullptr, this, nullptr);
  viewModel = model;
  if (model != nullptr) {
    connect(model, &BaseViewModel::busyChanged, this, &BookSettingsPanel::onBusyChanged);
    connect(model, &BookViewModel::scanCancellationChanged, this,
            &BookSettingsPanel::updateButtonStyle);
    // These signals share one member pointer type, so a single loop can connect them. Each one
    // triggers a full refresh rather than an update of its own control.
    for (auto changed :
         {&BookViewModel::scanModeChanged, &BookViewModel::photoModeChanged,
          &BookViewModel::timedIntervalChanged, &BookViewModel::pageModeChanged,
          &BookViewModel::outputEffectChanged, &BookViewModel::preservePictureToneChanged,
          &BookViewModel::removeFingersChanged, &BookViewModel::binaryQualityChanged,
          &BookViewModel::outputFormatChanged, &BookViewModel::namingMethodChanged,
          &BookViewModel::namePrefixChanged}) {
      connect(model, changed, this, &BookSettingsPanel::updateUIFromViewModel);
    }
    connect(model, &BookViewModel::singlePageSelectionChanged, this,
            &BookSettingsPanel::updateSinglePageUI);
    connect(model, &BookViewModel::cacheCountChanged, this, &BookSettingsPanel::updateExportButton);
    connect(model, &BookViewModel::autoScanStateChanged, this,
            &BookSettingsPanel::onAutoScanStateChanged);
    connect(model, &BookViewModel::ocrLanguagesChanged, this,
            &BookSettingsPanel::refreshOcrLanguages);
    connect(model, &BookViewModel::ocrAvailableChanged, this,
            [this] { applyOcrAvailability(viewModel->ocrAvailable()); });
    // Applied before the check is queued, so a previous model's answer does not carry over to the
    // new one.
    applyOcrAvailability(false);  // the OCR formats wait for the engine's answer
    // A zero delay runs the check once control is back in the event loop, after binding has
    // finished. With the model as context, the call is dropped if the model is destroyed first.
    QTimer::singleShot(0, model, &BookViewModel::checkOcrAvailable);
    updateUIFromViewModel();
  }
  // Called for a null model too. The predicate is evaluated when asked, so it reflects the state
  // at that moment and not at binding.
  bindScanControls(this, model, scanButton, [this] { return scanRunning(); });
}

// A checked button counts as a run in the timed and automatic modes alone. In mode 0 a checked
// button gives false unless the view model reports a scan that can be cancelled.
bool BookSettingsPanel::scanRunning() const {
  return viewModel && (viewModel->canCancelScan() || (photoMode() != 0 && scanButton->isChecked()));
}

// Because the controls' signals are blocked here, their handlers do not run, so this method must
// repeat the handlers' side effects itself: visibility of dependent rows, tooltips and the
// language list. A new control with a change handler needs an entry in the blocker list as well.
void BookSettingsPanel::updateUIFromViewModel() {
  if (!viewModel) return;
  updateSinglePageUI();
  // The blockers live in the vector until the method returns, and their destructors then restore
  // the signals. A temporary blocker inside the loop would end with its own iteration and protect
  // nothing.
  std::vector<QSignalBlocker> blockers;
  for (QObject* control :
       {static_cast<QObject*>(photoModeCombo), static_cast<QObject*>(intervalCombo),
        static_cast<QObject*>(scanModeCombo), static_cast<QObject*>(pageModeCombo),
        static_cast<QObject*>(effectCombo), static_cast<QObject*>(formatCombo),
        static_cast<QObject*>(namingCombo), static_cast<QObject*>(ocrLanguageCombo),
        static_cast<QObject*>(binaryQualityCombo), static_cast<QObject*>(prefixEdit),
        static_cast<QObject*>(pictureToneCheck), static_cast<QObject*>(removeFingersCheck)}) {
    blockers.emplace_back(control);
  }
  const int mode = int(viewModel->photoMode());
  // The row visibility is touched only when selectValue returns true. Mode 0 is the single
  // capture, which has no interval to show.
  if (settingsPanel::selectValue(photoModeCombo, mode)) {
    intervalLabel->setVisible(mode != 0);
    intervalCombo->setVisible(mode != 0);
  }
  settingsPanel::selectValue(intervalCombo, viewModel->timedInterval());
  if (settingsPanel::selectValue(scanModeCombo, int(viewModel->scanMode())))
    exportButton->setVisible(viewModel->scanMode() != BookScanMode::SinglePageScan);
  settingsPanel::selectValue(pageModeCombo, int(viewModel->pageMode()));
  if (settingsPanel::selectValue(effectCombo, int(viewModel->outputEffect())))
    followItemTooltip(effectCombo);
  // Picture tone and black-and-white quality have a meaning just for the two black-and-white
  // effects. With another effect their controls are still given the current values, but stay
  // hidden.
  const bool bilevel = viewModel->outputEffect() == BookOutputEffect::BlackWhite ||
                       viewModel->outputEffect() == BookOutputEffect::BlackWhiteKeepStamps;
  pictureToneCheck->setChecked(viewModel->params().preservePictureTone);
  removeFingersCheck->setChecked(viewModel->removeFingers());
  pictureToneCheck->setVisible(bilevel);
  binaryQualityLabel->setVisible(bilevel);
  binaryQualityCombo->setVisible(bilevel);
  settingsPanel::selectValue(binaryQualityCombo, int(viewModel->binaryQuality()));
  followItemTooltip(binaryQualityCombo);
  const int format = int(viewModel->outputFormat());
  if (settingsPanel::selectValue(formatCombo, format)) ocrFormats.showLanguagesFor(format);
  ocrLanguageCombo->setCheckedItems(OcrFormatOption::languagesOf(viewModel->ocrLanguage()));
  settingsPanel::selectValue(namingCombo, int(viewModel->namingMethod()));
  // Set only when it differs, so the cursor of a user typing in the middle stays.
  if (prefixEdit->text() != viewModel->namePrefix()) prefixEdit->setText(viewModel->namePrefix());
  updateButtonStyle();
}

// Kept apart from the full refresh so that a changed page selection updates this block alone. The
// combo shows the requested side, which may be -1 for automatic, while the label shows the view
// model's status text.
void BookSettingsPanel::updateSinglePageUI() {
  if (!viewModel) return;
  singlePageGroup->setVisible(viewModel->pageMode() == BookPageMode::SinglePage);
  {
    const QSignalBlocker block(singlePageCombo);
    settingsPanel::selectValue(singlePageCombo, viewModel->params().singlePageSide);
  }
  singlePageStatusLabel->setText(viewModel->singlePageStatusText());
}

// Picks the button's look from three facts: busy, cancellable and running. A cancellable scan
// shows the stop text and stays enabled. Busy in mode 0 without cancellation makes running false,
// so the button is disabled and shows the processing text. Busy during a timed or automatic run
// leaves it enabled and falls through to the last line, so the run can still be stopped between
// captures.
void BookSettingsPanel::updateButtonStyle() {
  if (!viewModel) return;
  const bool running = scanRunning();
  if (viewModel->isBusy()) {
    scanButton->setEnabled(running);
    if (viewModel->canCancelScan()) {
      settingsPanel::setActionVariant(scanButton, "warning", tr("停止"));
      return;
    }
    if (!running) {
      settingsPanel::setActionVariant(scanButton, "primary", tr("处理中…"));
      return;
    }
  } else {
    scanButton->setEnabled(true);
  }
  settingsPanel::showCaptureState(scanButton, photoMode(), tr("扫描"), tr("停止"), tr("开始"));
}

void BookSettingsPanel::onPhotoModeChanged(int) {
  if (!viewModel) return;
  const int mode = photoMode();
  viewModel->setPhotoMode(static_cast<BookPhotoMode>(mode));
  intervalLabel->setVisible(mode != 0);
  intervalCombo->setVisible(mode != 0);
  updateButtonStyle();
}

void BookSettingsPanel::onPhotoIntervalChanged(int) {
  if (viewModel) viewModel->setTimedInterval(interval());
}

// The export button belongs to the multi-page cache, so value 0, single-page scanning, hides it
// and value 1 shows it.
void BookSettingsPanel::onScanModeChanged(int) {
  if (!viewModel) return;
  const int mode = settingsPanel::selectedValue(scanModeCombo);
  viewModel->setScanMode(static_cast<BookScanMode>(mode));
  exportButton->setVisible(mode != 0);
}

void BookSettingsPanel::onPageModeChanged(int) {
  if (viewModel)
    viewModel->setPageMode(static_cast<BookPageMode>(settingsPanel::selectedValue(pageModeCombo)));
}

void BookSettingsPanel::onOutputEffectChanged(int) {
  followItemTooltip(effectCombo);
  if (viewModel) {
    viewModel->setOutputEffect(
        static_cast<BookOutputEffect>(settingsPanel::selectedValue(effectCombo)));
  }
}

// Ignores its argument and reads the combo's value, which lets retranslateUi call it directly. The
// OCR languages are requested only when a format needs them; the answer arrives later through
// ocrLanguagesChanged.
void BookSettingsPanel::onOutputFormatChanged(int) {
  if (!viewModel) return;
  const int format = settingsPanel::selectedValue(formatCombo);
  viewModel->setOutputFormat(static_cast<BookOutputFormat>(format));
  ocrFormats.showLanguagesFor(format);
  if (ocrFormats.needsLanguages(format)) viewModel->loadOcrLanguages();
}

// The view model keeps the languages as one comma-separated string, so ticking eng and fra stores
// eng,fra.
void BookSettingsPanel::onOcrLangChanged(const QStringList& items) {
  if (viewModel) viewModel->setOcrLanguage(items.join(QLatin1Char(',')));
}

void BookSettingsPanel::onNamingMethodChanged(int) {
  if (viewModel) {
    viewModel->setNamingMethod(
        static_cast<BookNamingMethod>(settingsPanel::selectedValue(namingCombo)));
  }
}

void BookSettingsPanel::onNamePrefixChanged() {
  if (viewModel) viewModel->setNamePrefix(prefixEdit->text());
}

void BookSettingsPanel::onExportButtonClicked() {
  if (viewModel) viewModel->exportCache();
}

void BookSettingsPanel::notifyCountdown(int remaining) {
  if (viewModel) viewModel->notifyCountdown(remaining);
}

// In mode 0 a click during a capture means cancel, so it must not reach press(), which handles the
// remaining clicks. The check is cleared first so that the button does not look pressed after the
// cancellation.
void BookSettingsPanel::onScanButtonClicked() {
  if (!viewModel) return;
  if (photoMode() == 0 && viewModel->isBusy()) {
    scanButton->setChecked(false);
    viewModel->cancelCurrentScan();
    updateButtonStyle();
    return;
  }
  capture->press();
}

// A run may end from the view model's side without a click, so the button logic is told to end its
// own run too. A start needs just the new look.
void BookSettingsPanel::onAutoScanStateChanged(bool running) {
  if (!running) capture->endRun();
  updateButtonStyle();
}

// The page-range review, the photo import and the side choice are locked while a scan is
// processed, and released again when it ends.
void BookSettingsPanel::onBusyChanged() {
  if (!viewModel) return;
  updateButtonStyle();
  updateExportButton();
  const bool idle = !viewModel->isBusy();
  for (QWidget* control :
       {static_cast<QWidget*>(adjustButton), static_cast<QWidget*>(importButton),
        static_cast<QWidget*>(singlePageCombo), static_cast<QWidget*>(switchSideButton)}) {
    control->setEnabled(idle);
  }
}

// Needs both a filled cache and an idle view model: with 3 cached pages during a scan the button
// is disabled, and the next busy change enables it.
void BookSettingsPanel::updateExportButton() {
  if (viewModel) exportButton->setEnabled(viewModel->cacheCount() > 0 && !viewModel->isBusy());
}

void BookSettingsPanel::applyOcrAvailability(bool available) {
  ocrFormats.applyAvailability(available);
}

// Fills the language list and ticks the view model's languages that are in it. If eng and fra are
// wanted and eng and deu are offered, only eng is ticked and the stored choice stays as it was.
// With no choice stored, the first offered language is ticked. An empty list from the view model
// changes nothing.
void BookSettingsPanel::refreshOcrLanguages() {
  if (!viewModel || viewModel->ocrLanguages().isEmpty()) return;
  const QStringList languages = viewModel->ocrLanguages();
  QStringList ticked;
  for (const QString& language : OcrFormatOption::languagesOf(viewModel->ocrLanguage()))
    if (languages.contains(language)) ticked << language;
  if (ticked.isEmpty() && OcrFormatOption::languagesOf(viewModel->ocrLanguage()).isEmpty())
    ticked << languages.first();
  {
    // Replacing the items could report an intermediate selection, which onOcrLangChanged would
    // store over the user's choice.
    const QSignalBlocker block(ocrLanguageCombo);
    ocrLanguageCombo->setItems(languages);
    ocrLanguageCombo->setCheckedItems(ticked);
  }
  // The blocked combo did not report the default tick, so it is stored here by hand, and just when
  // nothing was stored before.
  if (viewModel->ocrLanguage().isEmpty()) viewModel->setOcrLanguage(ticked.join(QLatin1Char(',')));
}

void BookSettingsPanel::importPhoto() {
  if (!viewModel || viewModel->isBusy()) return;
  // Comes before the dialog because the dialog runs its own event loop, in which an automatic scan
  // could otherwise continue behind it. An automatic run therefore ends even if the user then
  // cancels the dialog.
  viewModel->stopAutoScan();
  const QString path = QFileDialog::getOpenFileName(
      this, tr("打开书籍照片"), QString(), tr("图像 (*.jpg *.jpeg *.png *.bmp *.tif *.tiff)"));
  if (!path.isEmpty()) viewModel->reviewImageFile(path);
}

void BookSettingsPanel::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslateUi();
  QWidget::changeEvent(event);
}

// Sets the texts, then refills combos, then restores what refilling loses or may disturb: item
// tooltips, hidden format rows and dependent controls. New translated texts belong here so that
// they follow a language change.
void BookSettingsPanel::retranslateUi() {
  photoModeLabel->setText(tr("拍照模式"));
  intervalLabel->setText(tr("拍照间隔"));
  scanModeLabel->setText(tr("扫描模式"));
  pageModeLabel->setText(tr("分页模式"));
  pageModeCombo->setToolTip(
      tr("单页只输出所选一侧书页；双页左翻按左页、右页输出；双页右翻按右页、左页输出；双页合并输出"
         "一张横向拼图。"));
  singlePageLabel->setText(tr("单页取页"));
  singlePageCombo->setToolTip(tr(
      "自动优先取完整、占主要画面的书页；两页接近时首次取左页，扫描后保持所选侧。重新选择自动可重"
      "新判断。"));
  switchSideButton->setText(tr("切换左/右页"));
  effectLabel->setText(tr("输出效果"));
  binaryQualityLabel->setText(tr("黑白质量"));
  pictureToneCheck->setText(tr("插图保留灰阶"));
  pictureToneCheck->setToolTip(
      tr("勾选后，文字为黑白，照片和插图保留明暗细节。取消勾选后，照片和插图也转成纯黑白。"));
  removeFingersCheck->setText(tr("去除压页手指"));
  removeFingersCheck->setToolTip(
      tr("仅修复书页空白边缘的压页手指；遮住正文、图片或印章时保留原样。"));
  formatLabel->setText(tr("输出格式"));
  formatCombo->setToolTip(tr("黑白细字建议选择 PNG 或 PDF，可无损保存。JPG 会压缩文字边缘。"));
  ocrLanguageLabel->setText(tr("识别语言"));
  namingLabel->setText(tr("命名方式"));
  prefixLabel->setText(tr("命名前缀"));
  prefixEdit->setPlaceholderText(tr("输入前缀"));
  adjustButton->setText(tr("调整当前书页范围"));
  adjustButton->setToolTip(tr("拍下当前画面，拖动页边和书脊后处理"));
  importButton->setText(tr("打开书籍照片…"));
  scanButton->setText(tr("扫描"));
  exportButton->setText(tr("导出"));
  settingsPanel::refillCombo(photoModeCombo, settingsPanel::captureModeEntries());
  settingsPanel::refillCombo(scanModeCombo, bookScanModeEntries());
  settingsPanel::refillCombo(pageModeCombo, bookPageModeEntries());
  settingsPanel::refillCombo(singlePageCombo, bookSinglePageEntries());
  updateSinglePageUI();
  settingsPanel::refillCombo(effectCombo, settingsPanel::effectEntries());
  // Looks the row up by its value 3 instead of its position. If no row has that value, findData
  // gives -1 and setItemData leaves the combo unchanged.
  effectCombo->setItemData(effectCombo->findData(3),
                           tr("正文和背景按黑白处理，检测到的红色、蓝色印章保留原色。"),
                           Qt::ToolTipRole);
  settingsPanel::refillCombo(formatCombo, bookFormatEntries());
  settingsPanel::refillCombo(binaryQualityCombo, bookQualityEntries());
  // Addresses rows by position, which works because bookQualityEntries lists value 0 first and
  // value 1 second.
  binaryQualityCombo->setItemData(0, tr("保留更细腻的笔画边缘，图片尺寸较大。"), Qt::ToolTipRole);
  binaryQualityCombo->setItemData(1, tr("图片尺寸较小，便于查看和分享。"), Qt::ToolTipRole);
  settingsPanel::refillCombo(namingCombo, settingsPanel::namingEntries());
  // Must follow the item tooltips above, since each combo copies the text of its current item.
  followItemTooltip(effectCombo);
  followItemTooltip(binaryQualityCombo);
  ocrFormats.hideUnoffered();  // refilled rows are all visible again
  onOutputFormatChanged(formatCombo->currentIndex());
  // Comes last because the plain scan text set above would be wrong during a run; with a view
  // model bound, this puts back the text for the current state.
  updateButtonStyle();
}
