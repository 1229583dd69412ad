/*
 * Shows system details, permissions and connected video devices, and copies or exports them as
 * text or an archive. While the panel is visible, a timer and the service's change signal both
 * lead to refresh, which takes a new snapshot and passes it to updateView; the device rows are
 * rebuilt only if the candidates differ. The summary box sizes itself to its text through delayed,
 * merged measurements. Export runs on a worker thread with copied values and reports back through
 * a future watcher, while exporting_ blocks a second run.
 */
#include "views/settings/DiagnosticsPanel.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QVariant>
#include <QtConcurrent>
#include <cmath>

#include "utils/AppPaths.h"
#include "views/settings/SettingsLabel.h"

namespace {

constexpr int kMinimumSummaryHeight = 90;
constexpr int kRefreshIntervalMs = 1500;

// Microphone leaves the switch to share the final return, so the function yields a text for any
// value.
QString permissionKindText(SystemPermissionKind kind) {
  switch (kind) {
    case SystemPermissionKind::InputMonitoring:
      return DiagnosticsPanel::tr("输入监控");
    case SystemPermissionKind::Camera:
      return DiagnosticsPanel::tr("摄像头");
    case SystemPermissionKind::Microphone:
      break;
  }
  return DiagnosticsPanel::tr("麦克风");
}

// A request in progress takes precedence over the stored state, which may be about to change.
QString permissionStateText(const SystemPermissionEntry& entry) {
  if (entry.requestInFlight) return DiagnosticsPanel::tr("正在请求权限…");
  switch (entry.state) {
    case SystemPermissionState::Allowed:
      return DiagnosticsPanel::tr("已允许");
    case SystemPermissionState::NotRequested:
      return DiagnosticsPanel::tr("尚未请求");
    case SystemPermissionState::Denied:
      return DiagnosticsPanel::tr("未允许");
    case SystemPermissionState::Restricted:
      return DiagnosticsPanel::tr("受系统或组织限制");
    case SystemPermissionState::SystemManaged:
      return DiagnosticsPanel::tr("由系统管理");
    case SystemPermissionState::Unknown:
      return DiagnosticsPanel::tr("无法确定");
  }
  return QString();
}

// A code without a case here gives an empty cell rather than a wrong label.
QString candidateStatusText(int status) {
  switch (status) {
    case 0:
      return DiagnosticsPanel::tr("受支持");
    case 1:
      return DiagnosticsPanel::tr("已检测，暂不支持");
    case 2:
      return DiagnosticsPanel::tr("已检测，无法读取 VID/PID");
    case 3:
      return DiagnosticsPanel::tr("其他视频设备");
    default:
      return QString();
  }
}

// usbConfirmed matters for code 0 alone; the other codes ignore it.
QString transportText(const DiagnosticsCandidate& candidate) {
  switch (candidate.transport) {
    case 0:
      return candidate.usbConfirmed ? DiagnosticsPanel::tr("USB（已确认）")
                                    : DiagnosticsPanel::tr("USB");
    case 1:
      return DiagnosticsPanel::tr("其他");
    case 2:
      return DiagnosticsPanel::tr("未知");
    default:
      return QString();
  }
}

}  // namespace

ContentSizedSummary::ContentSizedSummary(QWidget* parent) : QPlainTextEdit(parent) {
  // The first signal reports edits, the second layout changes such as new line wrapping. One edit
  // can raise both, and scheduleHeightUpdate merges them.
  connect(document(), &QTextDocument::contentsChanged, this,
          &ContentSizedSummary::scheduleHeightUpdate);
  connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
          &ContentSizedSummary::scheduleHeightUpdate);
}

void ContentSizedSummary::scheduleHeightUpdate() {
  if (pending_) return;
  pending_ = true;
  // Waits for the next event loop pass, so a burst of changes costs one measurement. With this
  // object as context, the call is dropped if the widget is destroyed first.
  QTimer::singleShot(0, this, [this] {
    // Reset before measuring, so that a change caused by the measurement can schedule another.
    pending_ = false;
    updateHeight();
  });
}

// Fixes the widget's height to its content. Hidden or without width, the wrapping would mean
// nothing, so it returns; showEvent schedules a fresh attempt.
void ContentSizedSummary::updateHeight() {
  if (updating_ || !isVisible() || viewport()->width() <= 0) return;
  // setFixedHeight can trigger resizeEvent, which calls back into this method; the flag stops that
  // recursion.
  updating_ = true;
  // Block heights are added up because a plain text edit's document layout reports its height in
  // lines, not pixels.
  qreal contentHeight = 2 * document()->documentMargin();
  for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
    contentHeight += blockBoundingRect(block).height();
  }
  // The difference between widget and viewport height is the frame around the text. With a widget
  // of 120, a viewport of 118 and content of 140.2, the result is 2 + 141 = 143.
  const int height =
      std::max(kMinimumSummaryHeight,
               this->height() - viewport()->height() + static_cast<int>(std::ceil(contentHeight)));
  // Both limits are checked too, since a widget that happens to have the right height may not be
  // fixed to it yet. Skipping equal values avoids needless layout work.
  if (height != this->height() || height != minimumHeight() || height != maximumHeight()) {
    setFixedHeight(height);
  }
  updating_ = false;
}

void ContentSizedSummary::resizeEvent(QResizeEvent* event) {
  QPlainTextEdit::resizeEvent(event);
  // A new width rewraps the lines, so the height is measured again at once.
  updateHeight();
}

void ContentSizedSummary::showEvent(QShowEvent* event) {
  QPlainTextEdit::showEvent(event);
  scheduleHeightUpdate();
}

void ContentSizedSummary::changeEvent(QEvent* event) {
  QPlainTextEdit::changeEvent(event);
  const QEvent::Type type = event->type();
  if (type == QEvent::ApplicationFontChange || type == QEvent::FontChange ||
      type == QEvent::StyleChange) {
    // These events alter line heights without touching the text.
    scheduleHeightUpdate();
  }
}

// Accepts a null service: the widgets are still built, but refresh and export then do nothing. The
// texts are set at the end by retranslateUi, which needs every labelled widget to exist.
DiagnosticsPanel::DiagnosticsPanel(DiagnosticsService* service, QWidget* parent)
    : QWidget(parent), service_(service) {
  setObjectName(QStringLiteral("diagnosticsPanel"));
  setAttribute(Qt::WA_StyledBackground);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 12, 16, 12);
  layout->setSpacing(10);

  heading_ = SettingsLabel::make(QStringLiteral("diagnosticHeading"), this);
  hint_ = SettingsLabel::make(QStringLiteral("diagnosticHint"), this);
  hint_->setWordWrap(true);
  summaryTitle_ = SettingsLabel::make(QStringLiteral("diagnosticSectionTitle"), this);
  summary_ = new ContentSizedSummary(this);
  summary_->setObjectName(QStringLiteral("diagnosticSummary"));
  summary_->setReadOnly(true);
  summary_->setTabChangesFocus(true);
  summary_->setMinimumHeight(kMinimumSummaryHeight);
  layout->addWidget(heading_);
  layout->addWidget(hint_);
  layout->addWidget(summaryTitle_);
  layout->addWidget(summary_);

  auto* devicesRow = new QWidget(this);
  auto* devicesRowLayout = new QHBoxLayout(devicesRow);
  devicesRowLayout->setContentsMargins(0, 2, 0, 0);
  devicesTitle_ = SettingsLabel::make(QStringLiteral("diagnosticSectionTitle"), devicesRow);
  count_ = SettingsLabel::make(QStringLiteral("diagnosticCount"), devicesRow);
  devicesRowLayout->addWidget(devicesTitle_);
  devicesRowLayout->addStretch(1);
  devicesRowLayout->addWidget(count_);
  layout->addWidget(devicesRow);

  devices_ = new QTreeWidget(this);
  devices_->setObjectName(QStringLiteral("diagnosticDevices"));
  devices_->setRootIsDecorated(false);
  devices_->setItemsExpandable(false);
  devices_->setAllColumnsShowFocus(true);
  devices_->setSelectionMode(QAbstractItemView::SingleSelection);
  devices_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  devices_->setMinimumHeight(150);
  devices_->setColumnCount(4);
  devices_->header()->setStretchLastSection(false);
  // The name column takes the spare width, while the other three fit their contents.
  devices_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  for (int column = 1; column < 4; ++column) {
    devices_->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
  }
  layout->addWidget(devices_, 1);

  auto* buttonRow = new QWidget(this);
  auto* buttonLayout = new QHBoxLayout(buttonRow);
  buttonLayout->setContentsMargins(0, 4, 0, 0);
  buttonLayout->addStretch(1);
  copyButton_ = new QPushButton(buttonRow);
  exportButton_ = new QPushButton(buttonRow);
  exportButton_->setProperty("variant", QStringLiteral("primary"));
  buttonLayout->addWidget(copyButton_);
  buttonLayout->addWidget(exportButton_);
  layout->addWidget(buttonRow);

  refreshTimer_ = new QTimer(this);
  refreshTimer_->setInterval(kRefreshIntervalMs);
  status_ = new QLabel(this);
  status_->setWordWrap(true);
  status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  status_->hide();
  layout->addWidget(status_);

  connect(copyButton_, &QPushButton::clicked, this, &DiagnosticsPanel::copyDeviceInfo);
  connect(exportButton_, &QPushButton::clicked, this, &DiagnosticsPanel::exportDiagnostics);
  if (service_ != nullptr) {
    // Queued, so the refresh runs from the event loop and not inside the service's emission.
    // Visibility is tested on delivery, and showEvent catches up on changes missed while hidden.
    connect(
        service_, &DiagnosticsService::snapshotChanged, this,
        [this] {
          if (isVisible()) refresh();
        },
        Qt::QueuedConnection);
  }
  connect(refreshTimer_, &QTimer::timeout, this, &DiagnosticsPanel::refresh);
  retranslateUi();
}

// Takes a new snapshot and updates the view. summaryText_ comes from the service and serves copy
// and export; the visible summary is put together separately in updateView.
void DiagnosticsPanel::refresh() {
  if (service_ == nullptr) return;
  DiagnosticsSnapshot next = service_->snapshot();
  // Must be compared before the move below empties next.
  const bool devicesChanged = next.candidates != snapshot_.candidates;
  snapshot_ = std::move(next);
  summaryText_ = service_->summaryText(snapshot_);
  updateView(devicesChanged);
}

// Rewrites summary and count from snapshot_ without asking the service; the device rows follow
// only on request.
void DiagnosticsPanel::updateView(bool rebuildDevices) {
  QStringList rows{tr("应用：%1").arg(snapshot_.application), tr("操作系统：%1").arg(snapshot_.os),
                   tr("内核：%1").arg(snapshot_.kernel), tr("架构：%1").arg(snapshot_.architecture),
                   tr("TAVISK：%1").arg(snapshot_.sdkVersion)};
  for (const SystemPermissionEntry& entry : snapshot_.permissions) {
    rows.append(tr("%1权限：%2").arg(permissionKindText(entry.kind), permissionStateText(entry)));
  }
  const QString summary = rows.join(QLatin1Char('\n'));
  // An unchanged text keeps the reader's scroll position and selection.
  if (summary != summary_->toPlainText()) summary_->setPlainText(summary);

  // Removes the error tip left by an earlier failed probe.
  count_->setToolTip(QString());
  const int listed = snapshot_.candidates.size();
  if (!snapshot_.probeAvailable) {
    // Code -11 is shown as enumeration still running, any other as an unavailable interface; the
    // tip gives the number in both cases.
    count_->setText(snapshot_.probeError == -11 ? tr("设备枚举尚未完成") : tr("诊断接口不可用"));
    count_->setToolTip(tr("设备诊断不可用，错误码：%1").arg(snapshot_.probeError));
  } else if (snapshot_.candidateCount == 0) {
    count_->setText(tr("未检测到连接设备"));
  } else if (!snapshot_.candidateListTruncated && listed >= snapshot_.candidateCount) {
    count_->setText(tr("共 %1 个").arg(snapshot_.candidateCount));
  } else {
    // Used when the list was cut or holds fewer entries than were counted: 32 rows of 40 devices
    // show both numbers.
    count_->setText(tr("显示 %1 个，共 %2 个").arg(listed).arg(snapshot_.candidateCount));
  }

  // Without this, each timer tick would rebuild unchanged rows and disturb the user's selection
  // and scrolling.
  if (!rebuildDevices) return;
  const QTreeWidgetItem* current = devices_->currentItem();
  // Copied out before clear() deletes the item; the row is found again by device ID, as its
  // position may have changed.
  const QString currentId =
      current != nullptr ? current->data(0, Qt::UserRole).toString() : QString();
  // Clearing the tree resets the scroll position, so it is saved here and set again once the rows
  // exist.
  const int scroll = devices_->verticalScrollBar()->value();
  devices_->clear();
  for (const DiagnosticsCandidate& candidate : snapshot_.candidates) {
    auto* item = new QTreeWidgetItem(devices_);
    item->setText(0, candidate.name.isEmpty() ? tr("未命名设备") : candidate.name);
    item->setText(1, candidateStatusText(candidate.status));
    item->setText(2, transportText(candidate));
    item->setText(3, candidate.vidPid.isEmpty() ? tr("不可用") : candidate.vidPid);
    // Read back as currentId at the next rebuild.
    item->setData(0, Qt::UserRole, candidate.deviceId);
    QString tip = candidate.name + QLatin1Char('\n') + candidate.deviceId;
    if (candidate.deviceIdTruncated) tip += QLatin1Char('\n') + tr("设备 ID 已截断");
    item->setToolTip(0, tip);
    if (candidate.status == 0) item->setToolTip(1, tr("SDK 支持（不代表一定可打开）"));
    // Devices without an ID are not matched, or the selection could jump between them.
    if (!currentId.isEmpty() && candidate.deviceId == currentId) devices_->setCurrentItem(item);
  }
  devices_->verticalScrollBar()->setValue(scroll);
}

void DiagnosticsPanel::retranslateUi() {
  heading_->setText(tr("设备诊断"));
  hint_->setText(tr("用于检查当前系统环境和已连接的视频设备。设备接入或移除后会自动更新。"));
  summaryTitle_->setText(tr("系统摘要"));
  devicesTitle_->setText(tr("本机连接设备"));
  devices_->setHeaderLabels(
      {tr("设备"), tr("识别结果"), tr("连接方式"), QStringLiteral("VID:PID")});
  copyButton_->setText(tr("复制设备信息"));
  exportButton_->setText(tr("导出诊断包"));
  // The rows contain translated texts, so they are rebuilt even though the devices are the same.
  updateView(true);
}

void DiagnosticsPanel::copyDeviceInfo() {
  // Makes the copied text current instead of up to one timer interval old.
  refresh();
  QApplication::clipboard()->setText(summaryText_);
  status_->setText(tr("设备信息已复制"));
  status_->show();
}

// Returns an empty string if the user cancels. The time in the proposed name keeps exports made at
// different seconds apart.
QString DiagnosticsPanel::askExportPath() {
  const QString proposed = QDir::home().filePath(
      QStringLiteral("Folivox-diagnostics-") +
      QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss")) +
      QStringLiteral(".zip"));
  return QFileDialog::getSaveFileName(this, tr("导出诊断包"), proposed, tr("ZIP 文件 (*.zip)"));
}

void DiagnosticsPanel::exportDiagnostics() {
  if (exporting_ || service_ == nullptr) return;
  const QString path = askExportPath();
  if (path.isEmpty()) return;
  // Comes after the dialog, which may stay open for long, so the summary describes the moment of
  // export.
  refresh();
  // The worker gets its own copies and so touches no member of the panel.
  const QString summary = summaryText_;
  const QString logFolder = AppPaths::logDir();
  const QString crashFolder = AppPaths::crashDir();
  exporting_ = true;
  exportButton_->setEnabled(false);
  status_->setText(tr("正在导出诊断包…"));
  status_->show();
  auto* watcher = new QFutureWatcher<QString>(this);
  // Connected before setFuture, so that even a very quick export cannot finish unnoticed. The slot
  // runs in the panel's thread and may update widgets.
  connect(watcher, &QFutureWatcher<QString>::finished, this, [this, watcher, path] {
    const QString result = watcher->result();
    watcher->deleteLater();
    onExportFinished(path, result);
  });
  watcher->setFuture(QtConcurrent::run([path, summary, logFolder, crashFolder] {
    return DiagnosticsService::exportArchive(path, summary, logFolder, crashFolder);
  }));
}

// An empty result means success; otherwise it is the message to show. Either way the button
// becomes usable again.
void DiagnosticsPanel::onExportFinished(const QString& path, const QString& result) {
  exporting_ = false;
  exportButton_->setEnabled(true);
  status_->setText(result.isEmpty() ? tr("已导出至：\n%1").arg(path) : result);
}

void DiagnosticsPanel::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Refreshes at once, as the timer's first tick comes only after a full interval.
  refresh();
  refreshTimer_->start();
}

void DiagnosticsPanel::hideEvent(QHideEvent* event) {
  // No polling while nobody can see the panel.
  refreshTimer_->stop();
  QWidget::hideEvent(event);
}

void DiagnosticsPanel::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslateUi();
  QWidget::changeEvent(event);
}
