/*
 * Builds the foot-pedal page once and then keeps it current through updateUi, which rereads the
 * listener and rewrites texts, colours and enabled states. State, theme and language changes lead
 * there, as do the page's own actions. Learning runs in a nested event loop: the panel's
 * connections are made first, then startLearning is called, then the panel runs, and stopLearning
 * follows however it closed. The input is held weakly because it may be destroyed meanwhile, so
 * handlers check it again.
 */
#include "views/settings/ScanPedalSettingsPage.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QVariant>

#include "services/ScanPedalInput.h"
#include "views/ThemeManager.h"
#include "views/settings/PedalDemo.h"
#include "views/settings/SettingsLabel.h"
#include "views/shared/ModalPanel.h"

namespace {

// The frame needs its object name before this call, because the name is built into the selector.
// That confines border and background to this frame; a plain QFrame selector would also match the
// labels inside, since QLabel derives from QFrame.
void applyCardStyle(QFrame* frame) {
  frame->setStyleSheet(QStringLiteral("QFrame#%1 {background:%2;border:1px solid %3;"
                                      "border-radius:8px;}")
                           .arg(frame->objectName(), ThemeManager::bgCardColor().name(),
                                ThemeManager::borderColor().name()));
}

void applySecondaryTextStyle(QWidget* widget) {
  widget->setStyleSheet(
      QStringLiteral("color:%1;background:transparent;").arg(ThemeManager::textSubColor().name()));
}

void applySeparatorStyle(QFrame* frame) {
  frame->setStyleSheet(
      QStringLiteral("background:%1;border:none;").arg(ThemeManager::borderColor().name()));
}

struct StatusLook {
  QString text;
  QColor colour;
};

// Maps the listener's status number to a text and colour. Without a listener the status is forced
// to 0, whatever was passed. Status 5 is the only one that depends on enabled: connected in the
// success colour, or disabled in the secondary one. An unlisted number gives an empty text,
// leaving only the dot that updateUi puts in front.
StatusLook statusLook(int status, bool enabled, bool haveListener) {
  if (!haveListener) status = 0;
  switch (status) {
    case 0:
      return {ScanPedalSettingsPage::tr("此平台暂不支持脚踏板绑定"), ThemeManager::textSubColor()};
    case 1:
      return {ScanPedalSettingsPage::tr("输入监听不可用，请重启程序后重试"),
              ThemeManager::warningColor()};
    case 2:
      return {ScanPedalSettingsPage::tr("未绑定"), ThemeManager::textSubColor()};
    case 3:
      return {ScanPedalSettingsPage::tr("未连接，请插入设备；更换接口后可能需要重新学习"),
              ThemeManager::warningColor()};
    case 4:
      return {ScanPedalSettingsPage::tr("设备身份不唯一，请重新学习"),
              ThemeManager::warningColor()};
    case 5:
      return enabled
                 ? StatusLook{ScanPedalSettingsPage::tr("已连接"), ThemeManager::successColor()}
                 : StatusLook{ScanPedalSettingsPage::tr("已停用"), ThemeManager::textSubColor()};
    case 6:
      return {ScanPedalSettingsPage::tr("请允许输入监控，然后返回重试"),
              ThemeManager::warningColor()};
    case 7:
      return {ScanPedalSettingsPage::tr("请先松开脚踏板，再踩踏扫描"),
              ThemeManager::warningColor()};
    default:
      return {QString(), ThemeManager::textSubColor()};
  }
}

}  // namespace

// input may be null: the page is then built without the input's connections, and updateUi shows
// the platform as unsupported.
ScanPedalSettingsPage::ScanPedalSettingsPage(ScanPedalInput* input, QWidget* parent)
    : QWidget(parent), input_(input) {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  outer->addWidget(scroll);
  auto* content = new QWidget(scroll);
  scroll->setWidget(content);
  auto* layout = new QVBoxLayout(content);
  layout->setContentsMargins(24, 24, 24, 24);
  layout->setSpacing(10);

  title_ = new QLabel(content);
  description_ = new QLabel(content);
  description_->setWordWrap(true);
  layout->addWidget(title_);
  layout->addWidget(description_);
  layout->addSpacing(14);

  card_ = new QFrame(content);
  card_->setObjectName(QStringLiteral("scanPedalCard"));
  auto* cardLayout = new QVBoxLayout(card_);
  cardLayout->setContentsMargins(20, 18, 20, 18);
  cardLayout->setSpacing(18);

  auto* headingRow = new QHBoxLayout;
  cardHeading_ = new QLabel(card_);
  enableBox_ = new QCheckBox(card_);
  enableBox_->setObjectName(QStringLiteral("enableScanPedal"));
  headingRow->addWidget(cardHeading_);
  headingRow->addStretch();
  headingRow->addWidget(enableBox_);
  cardLayout->addLayout(headingRow);

  auto* stateRow = new QHBoxLayout;
  stateCaption_ = new QLabel(card_);
  state_ = SettingsLabel::make(QStringLiteral("scanPedalState"), card_,
                               SettingsLabel::WordWrap | SettingsLabel::PlainText);
  stateRow->addWidget(stateCaption_);
  stateRow->addStretch();
  stateRow->addWidget(state_);
  cardLayout->addLayout(stateRow);

  separator_ = new QFrame(card_);
  separator_->setFixedHeight(1);
  separator_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  cardLayout->addWidget(separator_);

  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(24);
  grid->setVerticalSpacing(20);
  grid->setColumnStretch(1, 1);
  deviceCaption_ = new QLabel(card_);
  keyCaption_ = new QLabel(card_);
  deviceValue_ = SettingsLabel::make(QStringLiteral("scanPedalDevice"), card_,
                                     SettingsLabel::WordWrap | SettingsLabel::PlainText);
  keyValue_ = SettingsLabel::make(QStringLiteral("scanPedalKey"), card_,
                                  SettingsLabel::WordWrap | SettingsLabel::PlainText);
  grid->addWidget(deviceCaption_, 0, 0);
  grid->addWidget(deviceValue_, 0, 1);
  grid->addWidget(keyCaption_, 1, 0);
  grid->addWidget(keyValue_, 1, 1);
  cardLayout->addLayout(grid);

  cardLayout->addSpacing(4);
  auto* buttons = new QHBoxLayout;
  learnButton_ = new QPushButton(card_);
  learnButton_->setObjectName(QStringLiteral("learnScanPedal"));
  learnButton_->setProperty("variant", QStringLiteral("primary"));
  learnButton_->setMinimumHeight(32);
  clearButton_ = new QPushButton(card_);
  clearButton_->setObjectName(QStringLiteral("clearScanPedal"));
  clearButton_->setMinimumHeight(32);
  buttons->addWidget(learnButton_);
  buttons->addWidget(clearButton_);
  buttons->addStretch();
  cardLayout->addLayout(buttons);
  layout->addWidget(card_);

  hint_ = new QLabel(content);
  hint_->setWordWrap(true);
  layout->addWidget(hint_);
  message_ = new QLabel(content);
  message_->setWordWrap(true);
  // Messages also come from the listener, so they are shown literally and not parsed as rich text.
  message_->setTextFormat(Qt::PlainText);
  message_->hide();
  layout->addWidget(message_);
  layout->addStretch();

  applySeparatorStyle(separator_);
  applyCardStyle(card_);
  connect(ThemeManager::instance(), &ThemeManager::themeChanged, this,
          [this] { applySeparatorStyle(separator_); });
  // Colours are written into the style sheets as fixed values, so a theme change has to rebuild
  // them, including the status colours in updateUi.
  connect(ThemeManager::instance(), &ThemeManager::themeChanged, this, [this] {
    applyCardStyle(card_);
    updateUi();
  });

  if (input_ != nullptr) {
    connect(input_, &ScanPedalInput::stateChanged, this, &ScanPedalSettingsPage::updateUi);
    connect(input_, &ScanPedalInput::errorOccurred, this, &ScanPedalSettingsPage::showMessage);
    connect(enableBox_, &QCheckBox::toggled, this, [this](bool enabled) {
      // Clearing comes first, so an error raised by setEnabled stays visible instead of being
      // wiped.
      showMessage(QString());
      if (input_ != nullptr) input_->setEnabled(enabled);
      updateUi();
    });
    connect(clearButton_, &QPushButton::clicked, this, [this] {
      showMessage(QString());
      if (input_ != nullptr) input_->clearBinding();
      updateUi();
    });
    connect(learnButton_, &QPushButton::clicked, this, &ScanPedalSettingsPage::runLearningDialog);
    input_->refreshDeviceList();
  }
  updateUi();
}

void ScanPedalSettingsPage::showMessage(const QString& message) {
  message_->setText(message);
  message_->setVisible(!message.isEmpty());
}

void ScanPedalSettingsPage::updateUi() {
  title_->setText(tr("脚踏板"));
  title_->setStyleSheet(
      QStringLiteral("font-size:20px;font-weight:600;color:%1;background:transparent;")
          .arg(ThemeManager::textColor().name()));
  description_->setText(tr("绑定设备后，踩踏即可扫描。"));
  applySecondaryTextStyle(description_);
  cardHeading_->setText(tr("设备绑定"));
  cardHeading_->setStyleSheet(QStringLiteral("font-weight:600;background:transparent;"));
  enableBox_->setText(tr("启用脚踏板"));
  hint_->setText(tr("学习后，踩踏一次触发当前模块扫描。仅在主窗口位于前台且未处理图片时生效。"));
  applySecondaryTextStyle(hint_);
  message_->setStyleSheet(
      QStringLiteral("color:%1;background:transparent;").arg(ThemeManager::dangerColor().name()));
  deviceCaption_->setText(tr("已绑定设备"));
  keyCaption_->setText(tr("触发按键"));
  stateCaption_->setText(tr("状态"));
  for (QLabel* caption : {deviceCaption_, keyCaption_, stateCaption_}) {
    applySecondaryTextStyle(caption);
  }

  // Without a listener the flags below fall to false, which leaves the enable box and the learn
  // button disabled.
  const bool haveListener = input_ != nullptr;
  const ScanPedalBinding binding = haveListener ? input_->binding() : ScanPedalBinding{};
  const bool bound = binding.isValid();
  const bool available = haveListener && input_->isListening();
  const bool enabled = haveListener && input_->isEnabled();
  const bool learning = haveListener && input_->isLearning();

  {
    // setChecked would emit toggled, whose handler clears the message, writes the setting back and
    // calls this method again. The blocker prevents that, and its scope ends before anything else
    // is updated.
    const QSignalBlocker blocker(enableBox_);
    enableBox_->setChecked(enabled);
  }
  // The tick follows the setting while usability follows the listener, so the box can be ticked
  // yet greyed out.
  enableBox_->setEnabled(available);

  const QString none = QStringLiteral("\u2014");
  deviceValue_->setText(bound ? binding.name : none);
  deviceValue_->setToolTip(bound ? binding.path : QString());
  keyValue_->setText(bound ? ScanPedalInput::keyDisplayName(binding) : none);

  const StatusLook look =
      statusLook(haveListener ? input_->bindingStatus() : 0, enabled, haveListener);
  // The badge's background is the text colour at alpha 18 of 255, about 7 percent. HexArgb keeps
  // that alpha in the name: #00ff00 becomes #1200ff00.
  QColor tint = look.colour;
  tint.setAlpha(18);
  state_->setText(QStringLiteral("\u25CF  ") + look.text);
  state_->setStyleSheet(
      QStringLiteral("color:%1;background:%2;border-radius:10px;padding:4px 10px;")
          .arg(look.colour.name(QColor::HexRgb), tint.name(QColor::HexArgb)));

  learnButton_->setText(bound ? tr("重新学习") : tr("开始学习"));
  learnButton_->setEnabled(available && !learning);
  clearButton_->setText(tr("解除绑定"));
  // Unlike learning, clearing does not need a running listener, so a binding can be removed while
  // listening is unavailable.
  clearButton_->setEnabled(bound && !learning);
}

void ScanPedalSettingsPage::runLearningDialog() {
  if (input_ == nullptr) return;
  showMessage(QString());
  input_->refreshDeviceList();

  // The panel lives in this stack frame, so the widgets placed in it and the connections that use
  // it as context end when the method returns.
  ModalPanel panel(window());
  panel.setObjectName(QStringLiteral("scanPedalLearning"));
  panel.setTitle(tr("学习脚踏板"));
  panel.resize(560, 490);
  auto* layout = new QVBoxLayout(panel.contentWidget());
  layout->setContentsMargins(24, 18, 24, 18);
  layout->setSpacing(12);
  auto* instruction = new QLabel(tr("请踩下并松开脚踏板一次。学习期间不会扫描。"));
  instruction->setWordWrap(true);
  instruction->setAlignment(Qt::AlignCenter);
  layout->addWidget(instruction);
  auto* demo = new PedalDemo;
  layout->addWidget(demo);
  auto* resultCard = new QFrame;
  resultCard->setObjectName(QStringLiteral("scanPedalResultCard"));
  applyCardStyle(resultCard);
  auto* resultLayout = new QVBoxLayout(resultCard);
  resultLayout->setContentsMargins(16, 12, 16, 12);
  resultLayout->setSpacing(8);
  auto* stage = new QLabel(tr("等待踩踏"), resultCard);
  stage->setObjectName(QStringLiteral("scanPedalLearningStage"));
  stage->setAlignment(Qt::AlignCenter);
  applySecondaryTextStyle(stage);
  auto* learned =
      SettingsLabel::make(QStringLiteral("learnedScanPedal"), resultCard, SettingsLabel::PlainText);
  learned->setAlignment(Qt::AlignCenter);
  learned->setMinimumHeight(58);
  resultLayout->addWidget(stage);
  resultLayout->addWidget(learned);
  layout->addWidget(resultCard);
  layout->addStretch();

  panel.addFooterStretch();
  QPushButton* cancel = panel.addFooterButton(tr("取消"), false);
  QPushButton* use = panel.addFooterButton(tr("使用此绑定"), true);
  use->setObjectName(QStringLiteral("useScanPedalBinding"));
  use->setEnabled(false);

  connect(cancel, &QPushButton::clicked, &panel, &ModalPanel::reject);
  // Connected before startLearning, so a candidate signal emitted during that call is not missed.
  // With the panel as context object, the handler cannot run after the panel and the captured
  // widgets are gone.
  connect(input_, &ScanPedalInput::learningCandidateChanged, &panel, [=, this] {
    const bool ready = input_ != nullptr && input_->isCandidateConfirmed();
    use->setEnabled(ready);
    demo->setReady(ready);
    if (ready) {
      demo->stopAnimation();
      stage->setText(tr("已识别"));
    } else {
      // A demo that is not yet visible is left alone; its show event starts the animation when the
      // panel appears.
      if (demo->isVisible()) demo->startAnimation();
      stage->setText(tr("等待踩踏"));
    }
    // With the timer stopped no further frame would come by itself, so this repaint is what brings
    // up the check mark.
    demo->update();
    stage->setStyleSheet(QStringLiteral("color:%1;background:transparent;font-weight:600;")
                             .arg(ready ? ThemeManager::successColor().name()
                                        : ThemeManager::textSubColor().name()));
    if (ready) {
      const ScanPedalBinding candidate = input_->candidate();
      // The two-argument arg fills both places in one pass, so a device name containing %2 is kept
      // as it is.
      learned->setText(tr("设备：%1\n按键：%2\n请确认这是你的脚踏板。")
                           .arg(candidate.name, ScanPedalInput::keyDisplayName(candidate)));
    } else {
      learned->setText(tr("设备已断开，请重新踩踏。"));
    }
  });
  // The page receives the same error through its own connection, so the text is still there after
  // the panel closes.
  connect(input_, &ScanPedalInput::errorOccurred, &panel,
          [learned](const QString& message) { learned->setText(message); });
  // The message goes to the page because the panel closes at once. reject ends exec below, so the
  // usual cleanup follows.
  connect(input_, &ScanPedalInput::learningTimedOut, &panel, [this, &panel] {
    showMessage(tr("学习超时，原绑定未更改，请重试。"));
    panel.reject();
  });
  connect(use, &QPushButton::clicked, &panel, [this, &panel] {
    // The panel closes only if the listener takes the binding; otherwise it stays open for another
    // press or a cancel.
    if (input_ != nullptr && input_->acceptLearnedBinding()) panel.accept();
  });

  // The predicate given to startLearning may be called after this method returns, so it holds the
  // panel weakly and answers false once the panel is gone. It also answers false until exec shows
  // the panel.
  QPointer<ModalPanel> guard(&panel);
  // Only a press made into this panel, while the application is in front, is learned.
  const bool started = input_->startLearning([guard] {
    return guard != nullptr && guard->isVisible() &&
           QGuiApplication::applicationState() == Qt::ApplicationActive &&
           QApplication::activeWindow() == guard.data();
  });
  // When learning does not start, the panel is dropped without being shown; an error emitted by
  // the call has already reached the page's message.
  if (!started) return;
  panel.exec();
  // Runs for every way out of the panel, accepted or not. The input may have been destroyed while
  // the nested loop ran, hence the check.
  if (input_ != nullptr) input_->stopLearning();
  updateUi();
}

void ScanPedalSettingsPage::changeEvent(QEvent* event) {
  // Only the language is handled here; theme changes arrive through ThemeManager's signal.
  if (event->type() == QEvent::LanguageChange) updateUi();
  QWidget::changeEvent(event);
}
