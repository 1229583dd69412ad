#include "views/modules/document/DocumentSettingsPanel.h"

#include <QComboBox>
#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>
#include <vector>

#include "viewmodels/modules/DocumentViewModel.h"
#include "views/shared/CheckableComboBox.h"
#include "views/shared/ModelEffectHint.h"
#include "views/shared/ScanControlsBinding.h"
#include "views/shared/SettingsPanelParts.h"

namespace {

constexpr const char* kContext = "DocumentSettingsPanel";
constexpr int kJpgFormat = 2;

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

const settingsPanel::Choices& formatEntries() {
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

bool isOcrFormat(int format) { return format >= 5 && format <= 7; }

QStringList splitLanguages(const QString& text) {
  return text.split(QLatin1Char(','), Qt::SkipEmptyParts);
}

}  // namespace

DocumentSettingsPanel::DocumentSettingsPanel(QWidget* parent) : QWidget(parent) {
  setupUi();
  populateCombos();
  connectControls();
  retranslateUi();
}

void DocumentSettingsPanel::setupUi() {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  QVBoxLayout* options = settingsPanel::addScanOptions(this, layout);
  QWidget* optionsWidget = options->parentWidget();
  const auto addPair = [&](QLabel*& label, QWidget* control) {
    label = new QLabel(optionsWidget);
    options->addWidget(label);
    options->addWidget(control);
  };
  const auto combo = [&] {
    auto* box = new QComboBox(optionsWidget);
    settingsPanel::setUpCombo(box);
    return box;
  };
  addPair(photoModeLabel, photoModeCombo = combo());
  addPair(intervalLabel, intervalCombo = combo());
  addPair(scanModeLabel, scanModeCombo = combo());
  addPair(cropLabel, cropCombo = combo());
  addPair(effectLabel, effectCombo = combo());
  options->addWidget(effectHint = new ModelEffectHint(effectCombo, optionsWidget));
  addPair(formatLabel, formatCombo = combo());
  ocrCombo = new CheckableComboBox(optionsWidget);
  settingsPanel::setUpCombo(ocrCombo);
  addPair(ocrLabel, ocrCombo);
  addPair(namingLabel, namingCombo = combo());
  prefixEdit = new QLineEdit(QStringLiteral("DOC"), optionsWidget);
  prefixEdit->setObjectName(QStringLiteral("settingsEdit"));
  addPair(prefixLabel, prefixEdit);
  options->addStretch();
  intervalLabel->hide();
  intervalCombo->hide();
  ocrLabel->hide();
  ocrCombo->hide();

  buttonBar = new QWidget(this);
  buttonBar->setObjectName(QStringLiteral("photoButtonWidget"));
  buttonBar->setFixedHeight(100);
  auto* buttons = new QHBoxLayout(buttonBar);
  buttons->setContentsMargins(10, 10, 10, 10);
  buttons->setSpacing(8);
  scanButton = new QPushButton(buttonBar);
  scanButton->setObjectName(QStringLiteral("photoButton"));
  scanButton->setCheckable(true);
  scanButton->setFixedHeight(80);
  exportButton = new QPushButton(buttonBar);
  exportButton->setObjectName(QStringLiteral("exportButton"));
  exportButton->setFixedHeight(80);
  exportButton->setProperty("action-variant", QStringLiteral("export"));
  exportButton->hide();
  exportButton->setEnabled(false);
  buttons->addWidget(scanButton, 1);
  buttons->addWidget(exportButton, 1);
  layout->addWidget(buttonBar);
  settingsPanel::setActionVariant(scanButton, "primary", tr("扫描"));

  captureTimer = new QTimer(this);
}

void DocumentSettingsPanel::populateCombos() {
  settingsPanel::fillCombo(photoModeCombo, settingsPanel::captureModeEntries());
  settingsPanel::fillCombo(intervalCombo, settingsPanel::intervalEntries());
  settingsPanel::fillCombo(scanModeCombo, scanModeEntries());
  settingsPanel::fillCombo(cropCombo, settingsPanel::cropEntries());
  settingsPanel::fillCombo(effectCombo, settingsPanel::effectEntries());
  settingsPanel::fillCombo(formatCombo, formatEntries());
  settingsPanel::fillCombo(namingCombo, settingsPanel::namingEntries());
}

void DocumentSettingsPanel::connectControls() {
  const auto changed = qOverload<int>(&QComboBox::currentIndexChanged);
  connect(photoModeCombo, changed, this, &DocumentSettingsPanel::onPhotoModeChanged);
  connect(intervalCombo, changed, this, &DocumentSettingsPanel::onPhotoIntervalChanged);
  connect(scanModeCombo, changed, this, &DocumentSettingsPanel::onScanModeChanged);
  connect(cropCombo, changed, this, &DocumentSettingsPanel::onCropSelectionChanged);
  connect(effectCombo, changed, this, &DocumentSettingsPanel::onOutputEffectChanged);
  connect(formatCombo, changed, this, &DocumentSettingsPanel::onOutputFormatChanged);
  connect(namingCombo, changed, this, &DocumentSettingsPanel::onNamingMethodChanged);
  connect(ocrCombo, &CheckableComboBox::checkedItemsChanged, this,
          &DocumentSettingsPanel::onOcrLangChanged);
  connect(prefixEdit, &QLineEdit::textChanged, this, &DocumentSettingsPanel::onNamePrefixChanged);
  connect(scanButton, &QPushButton::clicked, this, &DocumentSettingsPanel::onScanButtonClicked);
  connect(exportButton, &QPushButton::clicked, this, &DocumentSettingsPanel::onExportButtonClicked);
  connect(captureTimer, &QTimer::timeout, this, &DocumentSettingsPanel::onTimerTimeout);
}

int DocumentSettingsPanel::photoMode() const {
  return settingsPanel::selectedValue(photoModeCombo);
}

int DocumentSettingsPanel::interval() const { return settingsPanel::selectedValue(intervalCombo); }

void DocumentSettingsPanel::setViewModel(DocumentViewModel* model) {
  if (viewModel) disconnect(viewModel, nullptr, this, nullptr);
  viewModel = model;
  if (model) {
    connect(model, &BaseViewModel::busyChanged, this, &DocumentSettingsPanel::updateExportButton);
    connect(model, &DocumentViewModel::cacheCountChanged, this,
            &DocumentSettingsPanel::updateExportButton);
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
    applyOcrAvailability(false);
    model->checkOcrAvailable();
    syncFromViewModel();
    updateExportButton();
  }
  bindScanControls(this, model, scanButton,
                   [this] { return viewModel && photoMode() != 0 && scanButton->isChecked(); });
}

void DocumentSettingsPanel::syncFromViewModel() {
  if (!viewModel) return;
  std::vector<QSignalBlocker> blockers;
  blockers.reserve(9);
  for (QObject* control :
       {static_cast<QObject*>(photoModeCombo), static_cast<QObject*>(intervalCombo),
        static_cast<QObject*>(scanModeCombo), static_cast<QObject*>(cropCombo),
        static_cast<QObject*>(effectCombo), static_cast<QObject*>(formatCombo),
        static_cast<QObject*>(ocrCombo), static_cast<QObject*>(namingCombo),
        static_cast<QObject*>(prefixEdit)}) {
    blockers.emplace_back(control);
  }
  if (settingsPanel::selectValue(photoModeCombo, viewModel->photoMode())) {
    intervalLabel->setVisible(viewModel->photoMode() != 0);
    intervalCombo->setVisible(viewModel->photoMode() != 0);
  }
  settingsPanel::selectValue(intervalCombo, viewModel->timedInterval());
  if (settingsPanel::selectValue(scanModeCombo, viewModel->scanMode())) {
    exportButton->setVisible(viewModel->scanMode() != 0);
  }
  settingsPanel::selectValue(cropCombo, viewModel->cropSelection());
  settingsPanel::selectValue(effectCombo, viewModel->outputEffect());
  if (settingsPanel::selectValue(formatCombo, viewModel->outputFormat())) {
    ocrLabel->setVisible(isOcrFormat(viewModel->outputFormat()));
    ocrCombo->setVisible(isOcrFormat(viewModel->outputFormat()));
  }
  settingsPanel::selectValue(namingCombo, viewModel->namingMethod());
  ocrCombo->setCheckedItems(splitLanguages(viewModel->ocrLanguage()));
  // Set only when it differs, so the cursor of a user typing in the middle stays.
  if (prefixEdit->text() != viewModel->namePrefix()) prefixEdit->setText(viewModel->namePrefix());
  updateButtonStyle();
}

void DocumentSettingsPanel::onPhotoModeChanged(int) {
  if (!viewModel) return;
  const int mode = photoMode();
  viewModel->setPhotoMode(static_cast<DocumentViewModel::DocumentPhotoMode>(mode));
  intervalLabel->setVisible(mode != 0);
  intervalCombo->setVisible(mode != 0);
  updateButtonStyle();
}

void DocumentSettingsPanel::onPhotoIntervalChanged(int) {
  if (viewModel) viewModel->setTimedInterval(interval());
}

void DocumentSettingsPanel::onScanModeChanged(int) {
  if (!viewModel) return;
  const int mode = settingsPanel::selectedValue(scanModeCombo);
  viewModel->setScanMode(static_cast<DocumentViewModel::ScanMode>(mode));
  exportButton->setVisible(mode != 0);
  if (mode > 1) {
    // ID cards and two-sided pages are taken one press at a time.
    {
      const QSignalBlocker block(photoModeCombo);
      photoModeCombo->setCurrentIndex(0);
    }
    photoModeCombo->setEnabled(false);
    onPhotoModeChanged(0);
  } else {
    photoModeCombo->setEnabled(true);
  }
}

void DocumentSettingsPanel::onCropSelectionChanged(int) {
  if (!viewModel) return;
  viewModel->setCropSelection(static_cast<DocumentViewModel::DocumentCropSelection>(
      settingsPanel::selectedValue(cropCombo)));
}

void DocumentSettingsPanel::onOutputEffectChanged(int) {
  if (!viewModel) return;
  viewModel->setOutputEffect(static_cast<DocumentViewModel::DocumentOutputEffect>(
      settingsPanel::selectedValue(effectCombo)));
}

void DocumentSettingsPanel::onOutputFormatChanged(int) {
  if (!viewModel) return;
  const int format = settingsPanel::selectedValue(formatCombo);
  viewModel->setOutputFormat(static_cast<DocumentViewModel::DocumentOutputFormat>(format));
  ocrLabel->setVisible(isOcrFormat(format));
  ocrCombo->setVisible(isOcrFormat(format));
  if (isOcrFormat(format) && ocrCombo->checkedItems().isEmpty()) viewModel->loadOcrLanguages();
}

void DocumentSettingsPanel::onOcrLangChanged(const QStringList& items) {
  if (viewModel) viewModel->setOcrLanguage(items.join(QLatin1Char(',')));
}

void DocumentSettingsPanel::onNamingMethodChanged(int) {
  if (!viewModel) return;
  viewModel->setNamingMethod(static_cast<DocumentViewModel::DocumentNamingMethod>(
      settingsPanel::selectedValue(namingCombo)));
}

void DocumentSettingsPanel::onNamePrefixChanged() {
  if (viewModel) viewModel->setNamePrefix(prefixEdit->text());
}

void DocumentSettingsPanel::onExportButtonClicked() {
  if (viewModel) viewModel->exportCache();
}

void DocumentSettingsPanel::notifyCountdown(int remaining) {
  if (viewModel) viewModel->notifyCountdown(remaining);
}

void DocumentSettingsPanel::onScanButtonClicked() {
  if (!viewModel) return;
  switch (photoMode()) {
    case 0:
      scanButton->setChecked(false);
      viewModel->scan();
      break;
    case 2:
      if (!scanButton->isChecked()) {
        captureTimer->stop();
        photoModeCombo->setEnabled(true);
        updateButtonStyle();
        notifyCountdown(0);
      } else {
        photoModeCombo->setEnabled(false);
        tickCount = 0;
        notifyCountdown(interval());
        captureTimer->start(1000);
        updateButtonStyle();
      }
      break;
    case 1:
      autoScanPressed = scanButton->isChecked();
      photoModeCombo->setEnabled(!autoScanPressed);
      intervalCombo->setEnabled(!autoScanPressed);
      if (!autoScanPressed) {
        viewModel->stopAutoScan();
      } else {
        viewModel->setTimedInterval(interval());
        viewModel->startAutoScan();
      }
      updateButtonStyle();
      break;
    default:
      break;
  }
}

void DocumentSettingsPanel::onTimerTimeout() {
  // A scan still being processed holds the countdown where it is.
  if (viewModel && viewModel->isBusy()) return;
  if (photoMode() != 2) return;
  ++tickCount;
  const int seconds = interval();
  notifyCountdown(seconds - tickCount);
  if (tickCount < seconds) return;
  captureTimer->stop();
  doScan();
  if (scanButton->isChecked()) {
    tickCount = 0;
    captureTimer->start(1000);
    notifyCountdown(seconds);
  } else {
    photoModeCombo->setEnabled(true);
    updateButtonStyle();
  }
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
  if (photoMode() == 0) {
    settingsPanel::setActionVariant(scanButton, "primary", tr("扫描"));
  } else if (scanButton->isChecked()) {
    settingsPanel::setActionVariant(scanButton, "warning", tr("停止"));
  } else {
    settingsPanel::setActionVariant(scanButton, "success", tr("开始"));
  }
}

void DocumentSettingsPanel::applyOcrAvailability(bool available) {
  ocrOffered = available;
  hideUnofferedFormats();
  if (!available) {
    if (isOcrFormat(settingsPanel::selectedValue(formatCombo))) {
      settingsPanel::selectValue(formatCombo, kJpgFormat);
    }
    ocrLabel->hide();
    ocrCombo->hide();
  }
}

void DocumentSettingsPanel::hideUnofferedFormats() {
  auto* list = qobject_cast<QListView*>(formatCombo->view());
  if (!list) return;
  for (int row = 5; row <= 7 && row < formatCombo->count(); ++row) {
    list->setRowHidden(row, !ocrOffered);
  }
}

void DocumentSettingsPanel::refreshOcrLanguages() {
  if (!viewModel || viewModel->ocrLanguages().isEmpty()) return;
  const QStringList languages = viewModel->ocrLanguages();
  QStringList wanted = splitLanguages(viewModel->ocrLanguage());
  {
    const QSignalBlocker block(ocrCombo);
    ocrCombo->setItems(languages);
    ocrCombo->setCheckedItems(wanted.isEmpty() ? QStringList{languages.first()} : wanted);
  }
  if (viewModel->ocrLanguage().isEmpty()) viewModel->setOcrLanguage(languages.first());
}

void DocumentSettingsPanel::updateExportButton() {
  if (!viewModel) return;
  exportButton->setEnabled(viewModel->cacheCount() > 0 && !viewModel->isBusy());
}

void DocumentSettingsPanel::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslateUi();
  QWidget::changeEvent(event);
}

void DocumentSettingsPanel::retranslateUi() {
  photoModeLabel->setText(tr("拍照模式"));
  intervalLabel->setText(tr("拍照间隔"));
  scanModeLabel->setText(tr("扫描模式"));
  cropLabel->setText(tr("裁剪选择"));
  effectLabel->setText(tr("输出效果"));
  formatLabel->setText(tr("输出格式"));
  ocrLabel->setText(tr("识别语言"));
  namingLabel->setText(tr("命名方式"));
  prefixLabel->setText(tr("命名前缀"));
  prefixEdit->setPlaceholderText(tr("输入前缀"));
  scanButton->setText(tr("扫描"));
  exportButton->setText(tr("导出"));
  settingsPanel::refillCombo(photoModeCombo, settingsPanel::captureModeEntries());
  settingsPanel::refillCombo(scanModeCombo, scanModeEntries());
  settingsPanel::refillCombo(cropCombo, settingsPanel::cropEntries());
  settingsPanel::refillCombo(effectCombo, settingsPanel::effectEntries());
  settingsPanel::refillCombo(formatCombo, formatEntries());
  settingsPanel::refillCombo(namingCombo, settingsPanel::namingEntries());
  hideUnofferedFormats();  // refilled rows are all visible again
  effectHint->refresh();
  updateButtonStyle();
}
