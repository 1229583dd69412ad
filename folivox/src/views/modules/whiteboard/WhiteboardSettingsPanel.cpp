#include "views/modules/whiteboard/WhiteboardSettingsPanel.h"

#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "viewmodels/modules/WhiteboardViewModel.h"
#include "views/shared/ScanControlsBinding.h"
#include "views/shared/SettingsPanelFrame.h"
#include "views/shared/SettingsPanelParts.h"

WhiteboardSettingsPanel::WhiteboardSettingsPanel(QWidget* parent) : QWidget(parent) {
  setupUi();
  populateCombos();
  connectSignals();
}

void WhiteboardSettingsPanel::setupUi() {
  const SettingsPanelFrame frame = SettingsPanelFrame::build(this);
  QVBoxLayout* options = frame.optionsLayout;
  effectRow_ = settingsPanel::addChoiceRow(options);
  formatRow_ = settingsPanel::addChoiceRow(options);
  namingRow_ = settingsPanel::addChoiceRow(options);
  prefixRow_ = settingsPanel::addPrefixRow(options, QStringLiteral("IMG"));
  options->addStretch();
  retranslateLabels();

  buttonArea_ = frame.buttonArea;
  actionButton_ = frame.button;
  actionButton_->setText(tr("拍照"));
  durationLabel_ = new QLabel(QStringLiteral("00:00:00"), buttonArea_);
  durationLabel_->setObjectName(QStringLiteral("durationLabel"));
  durationLabel_->setAlignment(Qt::AlignCenter);
  durationLabel_->hide();
  frame.buttonLayout->addWidget(durationLabel_);
  updateButtonStyle();
}

void WhiteboardSettingsPanel::fillEffectCombo() {
  effectRow_.combo->clear();
  const QStringList effects{tr("原图"), tr("灰度"), tr("黑白"), tr("黑白（保留印章）")};
  for (int i = 0; i < effects.size(); ++i) effectRow_.combo->addItem(effects[i], i);
}

void WhiteboardSettingsPanel::fillNamingCombo() {
  namingRow_.combo->clear();
  const QStringList names{tr("序列号"), tr("日期时间"), tr("无后缀")};
  for (int i = 0; i < names.size(); ++i) namingRow_.combo->addItem(names[i], i);
}

void WhiteboardSettingsPanel::populateCombos() {
  fillEffectCombo();
  const QStringList formats{"BMP", "PNG", "JPG", "TIF", "AVI", "MP4", "FLV"};
  for (int i = 0; i < formats.size(); ++i) formatRow_.combo->addItem(formats[i], i);
  fillNamingCombo();
}

void WhiteboardSettingsPanel::connectSignals() {
  connect(effectRow_.combo, qOverload<int>(&QComboBox::activated), this,
          &WhiteboardSettingsPanel::onOutputEffectChanged);
  connect(formatRow_.combo, qOverload<int>(&QComboBox::activated), this,
          &WhiteboardSettingsPanel::onOutputFormatChanged);
  connect(namingRow_.combo, qOverload<int>(&QComboBox::activated), this,
          &WhiteboardSettingsPanel::onNamingMethodChanged);
  connect(prefixRow_.edit, &QLineEdit::editingFinished, this,
          &WhiteboardSettingsPanel::onNamePrefixChanged);
  connect(actionButton_, &QPushButton::clicked, this,
          &WhiteboardSettingsPanel::onActionButtonClicked);
}

void WhiteboardSettingsPanel::setViewModel(WhiteboardViewModel* model) {
  if (model_) disconnect(model_, nullptr, this, nullptr);
  model_ = model;
  if (model != nullptr) {
    connect(model, &WhiteboardViewModel::recordingStateChanged, this,
            &WhiteboardSettingsPanel::onRecordingStateChanged);
    connect(model, &WhiteboardViewModel::recordingDurationChanged, this,
            &WhiteboardSettingsPanel::onDurationChanged);
    connect(model, &WhiteboardViewModel::outputFormatChanged, this, [this](int index) {
      const QSignalBlocker blocker(formatRow_.combo);
      formatRow_.combo->setCurrentIndex(index);
      videoFormatSelected_ = index > 3;
      updateButtonStyle();
    });
    updateUIFromViewModel();
  }
  bindScanControls(this, model, actionButton_, [this] { return recording_; });
}

void WhiteboardSettingsPanel::updateUIFromViewModel() {
  if (!model_) return;
  const QSignalBlocker effect(effectRow_.combo), format(formatRow_.combo), naming(namingRow_.combo),
      prefix(prefixRow_.edit);
  effectRow_.combo->setCurrentIndex(model_->outputEffectIndex());
  formatRow_.combo->setCurrentIndex(model_->outputFormatIndex());
  namingRow_.combo->setCurrentIndex(model_->namingMethodIndex());
  prefixRow_.edit->setText(model_->namePrefix());
  videoFormatSelected_ = model_->outputFormatIndex() > 3;
  updateButtonStyle();
}

void WhiteboardSettingsPanel::onOutputEffectChanged(int index) {
  if (model_) model_->setOutputEffectIndex(index);
}

void WhiteboardSettingsPanel::onOutputFormatChanged(int index) {
  const bool wasVideo = videoFormatSelected_;
  videoFormatSelected_ = index > 3;
  if (model_) model_->setOutputFormatIndex(index);
  if (wasVideo != videoFormatSelected_) updateButtonStyle();
}

void WhiteboardSettingsPanel::onNamingMethodChanged(int index) {
  if (model_) model_->setNamingMethodIndex(index);
}

void WhiteboardSettingsPanel::onNamePrefixChanged() {
  if (model_) model_->setNamePrefix(prefixRow_.edit->text());
}

void WhiteboardSettingsPanel::onActionButtonClicked() {
  if (!model_) return;
  if (!videoFormatSelected_) {
    model_->captureScreen();
    return;
  }
  if (recording_) {
    model_->stopRecording();
    return;
  }
  const int index = formatRow_.combo->currentIndex();
  const QString extension = index == 4   ? QStringLiteral(".avi")
                            : index == 6 ? QStringLiteral(".flv")
                                         : QStringLiteral(".mp4");
  const QString folder = model_->savePath().isEmpty() ? QDir::homePath() + QStringLiteral("/Videos")
                                                      : model_->savePath();
  QDir().mkpath(folder);
  const QString prefix =
      prefixRow_.edit->text().isEmpty() ? QStringLiteral("IMG") : prefixRow_.edit->text();
  const QString name = QStringLiteral("%1_%2%3").arg(
      prefix, QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss")), extension);
  model_->startRecording(QDir(folder).absoluteFilePath(name));
}

void WhiteboardSettingsPanel::onRecordingStateChanged() {
  if (!model_) return;
  recording_ = model_->isRecording();
  actionButton_->setChecked(recording_);
  durationLabel_->setVisible(recording_);
  formatRow_.combo->setEnabled(!recording_);
  effectRow_.combo->setEnabled(!recording_);
  namingRow_.combo->setEnabled(!recording_);
  if (!recording_) durationLabel_->setText(QStringLiteral("00:00:00"));
  updateButtonStyle();
}

QString WhiteboardSettingsPanel::formatDuration(qint64 ms) {
  const qint64 s = ms / 1000;
  return QStringLiteral("%1:%2:%3")
      .arg(s / 3600, 2, 10, QLatin1Char('0'))
      .arg((s % 3600) / 60, 2, 10, QLatin1Char('0'))
      .arg(s % 60, 2, 10, QLatin1Char('0'));
}

void WhiteboardSettingsPanel::onDurationChanged() {
  if (!model_) return;
  durationLabel_->setText(formatDuration(model_->recordingDuration()));
}

void WhiteboardSettingsPanel::resetRecordingState() {
  recording_ = false;
  actionButton_->setChecked(false);
  durationLabel_->hide();
  durationLabel_->setText(QStringLiteral("00:00:00"));
  updateButtonStyle();
}

void WhiteboardSettingsPanel::updateButtonStyle() {
  if (!videoFormatSelected_) {
    settingsPanel::setActionVariant(actionButton_, "primary", tr("拍照"));
  } else if (recording_) {
    settingsPanel::setActionVariant(actionButton_, "warning", tr("停止录制"));
  } else {
    settingsPanel::setActionVariant(actionButton_, "danger", tr("开始录制"));
  }
}

void WhiteboardSettingsPanel::retranslateLabels() {
  effectRow_.label->setText(tr("输出效果"));
  formatRow_.label->setText(tr("输出格式"));
  namingRow_.label->setText(tr("命名方式"));
  prefixRow_.label->setText(tr("命名前缀"));
  prefixRow_.edit->setPlaceholderText(tr("输入前缀"));
}

void WhiteboardSettingsPanel::retranslateUi() {
  retranslateLabels();
  {
    const QSignalBlocker blocker(effectRow_.combo);
    const QVariant selected = effectRow_.combo->currentData();
    fillEffectCombo();
    effectRow_.combo->setCurrentIndex(std::max(effectRow_.combo->findData(selected), 0));
  }
  {
    const QSignalBlocker blocker(namingRow_.combo);
    const QVariant selected = namingRow_.combo->currentData();
    fillNamingCombo();
    namingRow_.combo->setCurrentIndex(std::max(namingRow_.combo->findData(selected), 0));
  }
  updateButtonStyle();
}

void WhiteboardSettingsPanel::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslateUi();
  QWidget::changeEvent(event);
}
