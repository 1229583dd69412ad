/*
 * Runs the whiteboard's output settings and one action button that either takes a picture or
 * starts and stops a recording. Which of these it does depends on videoFormatSelected_, derived
 * from the format's position in the list, and recording_, copied from the view model. A click just
 * asks the model to act; the controls follow when the model signals its new recording state. User
 * choices are written to the model by index, and updateUIFromViewModel reads them back when a
 * model is bound.
 */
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

// The controls get their translated texts while they are built, so no separate retranslateUi call
// is needed here.
WhiteboardSettingsPanel::WhiteboardSettingsPanel(QWidget* parent) : QWidget(parent) {
  setupUi();
  populateCombos();
  connectSignals();
}

void WhiteboardSettingsPanel::setupUi() {
  const SettingsPanelFrame frame = SettingsPanelFrame::build(this);
  QWidget* options = frame.options;
  const auto combo = [options] {
    auto* box = new QComboBox(options);
    settingsPanel::setUpCombo(box);
    return box;
  };
  effectLabel_ = new QLabel(tr("输出效果"), options);
  effectCombo_ = combo();
  formatLabel_ = new QLabel(tr("输出格式"), options);
  formatCombo_ = combo();
  namingLabel_ = new QLabel(tr("命名方式"), options);
  namingCombo_ = combo();
  prefixLabel_ = new QLabel(tr("命名前缀"), options);
  prefixEdit_ = new QLineEdit(QStringLiteral("IMG"), options);
  prefixEdit_->setObjectName(QStringLiteral("settingsEdit"));
  prefixEdit_->setPlaceholderText(tr("输入前缀"));
  for (QWidget* widget :
       {static_cast<QWidget*>(effectLabel_), static_cast<QWidget*>(effectCombo_),
        static_cast<QWidget*>(formatLabel_), static_cast<QWidget*>(formatCombo_),
        static_cast<QWidget*>(namingLabel_), static_cast<QWidget*>(namingCombo_),
        static_cast<QWidget*>(prefixLabel_), static_cast<QWidget*>(prefixEdit_)}) {
    frame.optionsLayout->addWidget(widget);
  }
  frame.optionsLayout->addStretch();

  buttonArea_ = frame.buttonArea;
  actionButton_ = frame.button;
  actionButton_->setText(tr("拍照"));
  durationLabel_ = new QLabel(QStringLiteral("00:00:00"), buttonArea_);
  durationLabel_->setObjectName(QStringLiteral("durationLabel"));
  durationLabel_->setAlignment(Qt::AlignCenter);
  // Shown only during a recording; onRecordingStateChanged switches it.
  durationLabel_->hide();
  frame.buttonLayout->addWidget(durationLabel_);
  updateButtonStyle();
}

void WhiteboardSettingsPanel::fillEffectCombo() {
  effectCombo_->clear();
  const QStringList effects{tr("原图"), tr("灰度"), tr("黑白"), tr("黑白（保留印章）")};
  // The position is also stored as item data, which lets retranslateUi find the selected entry
  // again once the texts have changed.
  for (int i = 0; i < effects.size(); ++i) effectCombo_->addItem(effects[i], i);
}

void WhiteboardSettingsPanel::fillNamingCombo() {
  namingCombo_->clear();
  const QStringList names{tr("序列号"), tr("日期时间"), tr("无后缀")};
  for (int i = 0; i < names.size(); ++i) namingCombo_->addItem(names[i], i);
}

void WhiteboardSettingsPanel::populateCombos() {
  fillEffectCombo();
  // The order carries meaning: 0 to 3 are picture formats and 4 to 6 are video formats. The "index
  // > 3" tests and the choice of file extension must change along with this list.
  const QStringList formats{"BMP", "PNG", "JPG", "TIF", "AVI", "MP4", "FLV"};
  for (int i = 0; i < formats.size(); ++i) formatCombo_->addItem(formats[i], i);
  fillNamingCombo();
}

void WhiteboardSettingsPanel::connectSignals() {
  // activated is emitted for a user's choice but not for setCurrentIndex, so values loaded from
  // the model are not written back.
  connect(effectCombo_, qOverload<int>(&QComboBox::activated), this,
          &WhiteboardSettingsPanel::onOutputEffectChanged);
  connect(formatCombo_, qOverload<int>(&QComboBox::activated), this,
          &WhiteboardSettingsPanel::onOutputFormatChanged);
  connect(namingCombo_, qOverload<int>(&QComboBox::activated), this,
          &WhiteboardSettingsPanel::onNamingMethodChanged);
  // Fires on Return or when the field loses focus, so the model receives the finished prefix, not
  // each keystroke.
  connect(prefixEdit_, &QLineEdit::editingFinished, this,
          &WhiteboardSettingsPanel::onNamePrefixChanged);
  connect(actionButton_, &QPushButton::clicked, this,
          &WhiteboardSettingsPanel::onActionButtonClicked);
}

void WhiteboardSettingsPanel::setViewModel(WhiteboardViewModel* model) {
  // Drops the old model's connections to this panel, so its recording signals can no longer change
  // the button.
  if (model_) disconnect(model_, nullptr, this, nullptr);
  model_ = model;
  if (model != nullptr) {
    connect(model, &WhiteboardViewModel::recordingStateChanged, this,
            &WhiteboardSettingsPanel::onRecordingStateChanged);
    connect(model, &WhiteboardViewModel::recordingDurationChanged, this,
            &WhiteboardSettingsPanel::onDurationChanged);
    // Covers format changes that start in the model. onOutputFormatChanged listens to user choices
    // alone, so the video flag and the button must be updated here as well.
    connect(model, &WhiteboardViewModel::outputFormatChanged, this, [this](int index) {
      const QSignalBlocker blocker(formatCombo_);
      formatCombo_->setCurrentIndex(index);
      videoFormatSelected_ = index > 3;
      updateButtonStyle();
    });
    updateUIFromViewModel();
  }
  // Called for a null model too. The panel counts as active for as long as recording_ is set.
  bindScanControls(this, model, actionButton_, [this] { return recording_; });
}

void WhiteboardSettingsPanel::updateUIFromViewModel() {
  if (!model_) return;
  const QSignalBlocker effect(effectCombo_), format(formatCombo_), naming(namingCombo_),
      prefix(prefixEdit_);
  effectCombo_->setCurrentIndex(model_->outputEffectIndex());
  formatCombo_->setCurrentIndex(model_->outputFormatIndex());
  namingCombo_->setCurrentIndex(model_->namingMethodIndex());
  prefixEdit_->setText(model_->namePrefix());
  // Setting the combo's index doesn't run onOutputFormatChanged, so the flag is derived here from
  // the same model value.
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
  // Restyles only when the choice crosses between pictures and video: PNG to JPG leaves the button
  // alone, JPG to MP4 changes it.
  if (wasVideo != videoFormatSelected_) updateButtonStyle();
}

void WhiteboardSettingsPanel::onNamingMethodChanged(int index) {
  if (model_) model_->setNamingMethodIndex(index);
}

void WhiteboardSettingsPanel::onNamePrefixChanged() {
  if (model_) model_->setNamePrefix(prefixEdit_->text());
}

void WhiteboardSettingsPanel::onActionButtonClicked() {
  if (!model_) return;
  // Picture formats end here; the rest of the function deals with recordings.
  if (!videoFormatSelected_) {
    model_->captureScreen();
    return;
  }
  // recording_ is not changed here. It follows in onRecordingStateChanged, once the model reports
  // that it has stopped or started.
  if (recording_) {
    model_->stopRecording();
    return;
  }
  const int index = formatCombo_->currentIndex();
  // Index 4 gives .avi and 6 gives .flv; the remaining video entry, 5, falls through to .mp4.
  const QString extension = index == 4   ? QStringLiteral(".avi")
                            : index == 6 ? QStringLiteral(".flv")
                                         : QStringLiteral(".mp4");
  // An empty save path falls back to a Videos folder in the user's home. mkpath then creates any
  // missing parent folders too, and has nothing to do if the folder exists.
  const QString folder = model_->savePath().isEmpty() ? QDir::homePath() + QStringLiteral("/Videos")
                                                      : model_->savePath();
  QDir().mkpath(folder);
  const QString prefix =
      prefixEdit_->text().isEmpty() ? QStringLiteral("IMG") : prefixEdit_->text();
  // The three parts are filled in by a single arg call, so a prefix that itself contains "%2" is
  // not expanded again. The prefix LAB with index 6 gives a name of the form
  // LAB_yyyyMMdd_HHmmss.flv.
  const QString name = QStringLiteral("%1_%2%3").arg(
      prefix, QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss")), extension);
  model_->startRecording(QDir(folder).absoluteFilePath(name));
}

void WhiteboardSettingsPanel::onRecordingStateChanged() {
  if (!model_) return;
  // The model decides whether a recording is running. Setting the checked state from it corrects
  // the button if a click switched it but the recording state did not follow.
  recording_ = model_->isRecording();
  actionButton_->setChecked(recording_);
  durationLabel_->setVisible(recording_);
  // Format, effect and naming can't be changed until the recording ends.
  formatCombo_->setEnabled(!recording_);
  effectCombo_->setEnabled(!recording_);
  namingCombo_->setEnabled(!recording_);
  if (!recording_) durationLabel_->setText(QStringLiteral("00:00:00"));
  updateButtonStyle();
}

QString WhiteboardSettingsPanel::formatDuration(qint64 ms) {
  // Whole seconds only, with the fraction dropped: 3725900 ms becomes 3725 s and is shown as
  // 01:02:05. Two digits is a minimum width, so 100 hours appears as 100:00:00.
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
  // Works on the panel alone and sends nothing to the model.
  recording_ = false;
  actionButton_->setChecked(false);
  durationLabel_->hide();
  durationLabel_->setText(QStringLiteral("00:00:00"));
  updateButtonStyle();
}

void WhiteboardSettingsPanel::updateButtonStyle() {
  QString variant = QStringLiteral("primary");
  QString text = tr("拍照");
  // recording_ matters only with a video format selected. With a picture format the button keeps
  // its picture text and look.
  if (videoFormatSelected_) {
    variant = recording_ ? QStringLiteral("warning") : QStringLiteral("danger");
    text = recording_ ? tr("停止录制") : tr("开始录制");
  }
  SettingsPanelFrame::styleButton(actionButton_, variant, text);
}

void WhiteboardSettingsPanel::retranslateUi() {
  effectLabel_->setText(tr("输出效果"));
  formatLabel_->setText(tr("输出格式"));
  namingLabel_->setText(tr("命名方式"));
  prefixLabel_->setText(tr("命名前缀"));
  prefixEdit_->setPlaceholderText(tr("输入前缀"));
  {
    const QSignalBlocker blocker(effectCombo_);
    // Must be read before the refill, which clears the combo. If nothing was selected, findData
    // returns -1 and the first entry is chosen instead.
    const QVariant selected = effectCombo_->currentData();
    fillEffectCombo();
    effectCombo_->setCurrentIndex(std::max(effectCombo_->findData(selected), 0));
  }
  {
    const QSignalBlocker blocker(namingCombo_);
    const QVariant selected = namingCombo_->currentData();
    fillNamingCombo();
    namingCombo_->setCurrentIndex(std::max(namingCombo_->findData(selected), 0));
  }
  // The button's text is translated there, according to the current format and recording state.
  // The format combo needs no refill, as its names are not translated.
  updateButtonStyle();
}

void WhiteboardSettingsPanel::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslateUi();
  QWidget::changeEvent(event);
}
