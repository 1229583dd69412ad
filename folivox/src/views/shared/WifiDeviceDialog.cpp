/*
 * Finds Wi-Fi cameras, adds them by search result or typed address, and switches a camera between
 * router (STA) and hotspot (AP) mode. The tavisk_wifi calls do the work; search reports come in
 * through searchCallback(), which hands them on as a signal to onSearchDeviceFound(). A successful
 * add stores the address, emits deviceAdded() and closes the dialog. Recent addresses and station
 * profiles come from the ConfigService, whose pointer may be null, and their lists are refilled
 * from it after a change. The station calls act on currentDeviceAddress.
 */
#include "views/shared/WifiDeviceDialog.h"

#include <QAction>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "services/ConfigService.h"
#include "tavisk/tavisk_device.h"
#include "views/ThemeManager.h"
#include "views/shared/ToastWidget.h"
#include "views/shared/WifiSearchTargets.h"

namespace {

constexpr int kToastMs = 2000;
// What the SDK answers when the vendor's Wi-Fi camera library is not loaded.
constexpr int kSearchUnavailable = -1;
constexpr int kAddUnavailable = -100;
const QSize kIconSize(18, 18);

// Looked up at each call, so a row drawn after a theme change gets the new colour.
QColor hintColor() { return ThemeManager::instance()->color(QStringLiteral("text-hint")); }

// A row of the search list that stands for no camera: neither selectable nor enabled.
QListWidgetItem* makeInertRow(QListWidget* list, const QString& text) {
  // Passing the list to the constructor appends the row and makes the list its owner. clear()
  // deletes it, so whoever clears the list must also reset a pointer kept to such a row.
  auto* item = new QListWidgetItem(text, list);
  item->setFlags(Qt::NoItemFlags);
  item->setSizeHint(QSize(0, 40));
  item->setForeground(hintColor());
  return item;
}

}  // namespace

WifiDeviceDialog::WifiDeviceDialog(CameraService* camera, ConfigService* config, QWidget* parent)
    : ModalPanel(parent), cameraService(camera), configService(config) {
  setTitle(tr("WiFi 设备管理"));
  setFixedSize(500, 680);
  // Creates the widgets that the connections and refills below use.
  buildUi();

  connect(searchButton, &QPushButton::clicked, this, &WifiDeviceDialog::onSearchClicked);
  connect(addSelectedButton, &QPushButton::clicked, this, &WifiDeviceDialog::addSelected);
  connect(addButton, &QPushButton::clicked, this, &WifiDeviceDialog::addByAddress);
  connect(enableStaButton, &QPushButton::clicked, this, &WifiDeviceDialog::enableStation);
  connect(restoreApButton, &QPushButton::clicked, this, &WifiDeviceDialog::restoreAccessPoint);
  // Rows without a camera cannot be selected, so they do not enable the button.
  connect(searchList, &QListWidget::itemSelectionChanged, this,
          [this] { addSelectedButton->setEnabled(!searchList->selectedItems().isEmpty()); });
  connect(passwordToggle, &QAction::toggled, this, &WifiDeviceDialog::onPasswordToggled);
  // The dialog listens to its own signal: should a search report arrive on another thread, Qt
  // queues it to the dialog's thread, and the list is touched there alone.
  connect(this, &WifiDeviceDialog::searchDeviceFound, this, &WifiDeviceDialog::onSearchDeviceFound);
  connect(recentList, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    ipEdit->setText(item->text());
    ipEdit->setFocus();
    // With the whole address selected, typing replaces it at once.
    ipEdit->selectAll();
  });
  connect(recentList, &QListWidget::customContextMenuRequested, this,
          &WifiDeviceDialog::showRecentMenu);
  connect(staProfileList, &QListWidget::itemClicked, this, &WifiDeviceDialog::onProfileClicked);
  connect(staProfileList, &QListWidget::customContextMenuRequested, this,
          &WifiDeviceDialog::showProfileMenu);
  refreshEyeIcon();

  refillRecentList();
  refillProfileList();

  searchAnimationTimer = new QTimer(this);
  searchAnimationTimer->setInterval(350);
  connect(searchAnimationTimer, &QTimer::timeout, this, [this] {
    ++animationFrame;
    drawSearchingRow();
  });
  // Icons are coloured when they are made, so a new theme needs them drawn again. The searching
  // row is redrawn just while a search runs.
  connect(ThemeManager::instance(), &ThemeManager::themeChanged, this, [this] {
    refreshEyeIcon();
    if (searching) drawSearchingRow();
  });
  // Registered last, when all that a report touches exists. The library now holds a raw pointer to
  // the dialog, which the destructor withdraws.
  tavisk_wifi_set_search_callback(&WifiDeviceDialog::searchCallback, this);
}

WifiDeviceDialog::~WifiDeviceDialog() {
  searchAnimationTimer->stop();
  // After these two calls no search report can reach the dialog being destroyed.
  tavisk_wifi_set_search_callback(nullptr, nullptr);
  tavisk_wifi_search_stop();
}

void WifiDeviceDialog::buildUi() {
  auto* column = new QVBoxLayout(contentWidget());
  column->setContentsMargins(16, 12, 16, 12);
  column->setSpacing(10);

  auto* searchGroup = new QGroupBox(tr("搜索设备（路由器模式）"), contentWidget());
  auto* searchLayout = new QVBoxLayout(searchGroup);
  auto* searchRow = new QHBoxLayout;
  searchButton = new QPushButton(tr("搜索"), searchGroup);
  addSelectedButton = new QPushButton(tr("添加选中"), searchGroup);
  addSelectedButton->setEnabled(false);
  searchRow->addWidget(searchButton);
  searchRow->addStretch();
  searchRow->addWidget(addSelectedButton);
  searchLayout->addLayout(searchRow);
  searchList = new QListWidget(searchGroup);
  searchList->setMinimumHeight(90);
  // Several cameras can be marked and added in one go.
  searchList->setSelectionMode(QAbstractItemView::ExtendedSelection);
  searchLayout->addWidget(searchList);
  column->addWidget(searchGroup);

  auto* manualGroup = new QGroupBox(tr("手动添加"), contentWidget());
  auto* manualLayout = new QVBoxLayout(manualGroup);
  auto* manualRow = new QHBoxLayout;
  ipEdit = new QLineEdit(manualGroup);
  ipEdit->setPlaceholderText(QStringLiteral("192.168.10.123"));
  addButton = new QPushButton(tr("添加"), manualGroup);
  addButton->setFixedWidth(72);
  manualRow->addWidget(ipEdit);
  manualRow->addWidget(addButton);
  manualLayout->addLayout(manualRow);
  auto* recentHint = new QLabel(tr("最近使用（点击填入，右键删除）"), manualGroup);
  recentHint->setObjectName(QStringLiteral("modalHintLabel"));
  manualLayout->addWidget(recentHint);
  recentList = new QListWidget(manualGroup);
  recentList->setMaximumHeight(72);
  recentList->setSelectionMode(QAbstractItemView::SingleSelection);
  // Without this policy the list does not send the signal that opens the delete menu.
  recentList->setContextMenuPolicy(Qt::CustomContextMenu);
  manualLayout->addWidget(recentList);
  column->addWidget(manualGroup);

  staGroup = new QGroupBox(tr("STA 配置"), contentWidget());
  auto* staLayout = new QVBoxLayout(staGroup);
  auto* form = new QFormLayout;
  form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
  form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // The edits get staGroup as parent, so the group has to be created first.
  const auto makeEdit = [this] {
    auto* edit = new QLineEdit(staGroup);
    edit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    edit->setMinimumWidth(280);
    return edit;
  };
  ssidEdit = makeEdit();
  passwordEdit = makeEdit();
  passwordEdit->setEchoMode(QLineEdit::Password);
  // Starts without an icon; the constructor calls refreshEyeIcon() once everything is built.
  passwordToggle = passwordEdit->addAction(QIcon(), QLineEdit::TrailingPosition);
  passwordToggle->setCheckable(true);
  passwordToggle->setToolTip(tr("显示密码"));
  staticIpEdit = makeEdit();
  staticIpEdit->setPlaceholderText(tr("可选，留空自动"));
  form->addRow(tr("SSID:"), ssidEdit);
  form->addRow(tr("密码:"), passwordEdit);
  form->addRow(tr("静态IP:"), staticIpEdit);
  staLayout->addLayout(form);
  auto* staButtons = new QHBoxLayout;
  enableStaButton = new QPushButton(tr("启用 STA"), staGroup);
  enableStaButton->setToolTip(tr("将设备连接至上方路由器 WiFi（STA 模式）"));
  restoreApButton = new QPushButton(tr("恢复 AP 模式"), staGroup);
  restoreApButton->setToolTip(tr("清除设备 STA 配置，恢复设备热点（AP）模式"));
  staButtons->addStretch();
  staButtons->addWidget(enableStaButton);
  staButtons->addWidget(restoreApButton);
  staLayout->addLayout(staButtons);
  auto* profileHint = new QLabel(tr("历史配置（点击填入，右键移除记录）"), staGroup);
  profileHint->setObjectName(QStringLiteral("modalHintLabel"));
  staLayout->addWidget(profileHint);
  staProfileList = new QListWidget(staGroup);
  staProfileList->setMinimumHeight(56);
  staProfileList->setMaximumHeight(120);
  // A profile with a static address takes two lines and a taller row, so the view must not assume
  // one height.
  staProfileList->setUniformItemSizes(false);
  staProfileList->setSelectionMode(QAbstractItemView::SingleSelection);
  staProfileList->setContextMenuPolicy(Qt::CustomContextMenu);
  staLayout->addWidget(staProfileList);
  statusLabel = new QLabel(staGroup);
  statusLabel->setObjectName(QStringLiteral("modalHintLabel"));
  statusLabel->setWordWrap(true);
  statusLabel->hide();
  staLayout->addWidget(statusLabel);
  // Stays hidden until setCurrentDeviceAddress() names a camera that the settings can apply to.
  staGroup->hide();
  column->addWidget(staGroup);
  column->addStretch();
}

void WifiDeviceDialog::setCurrentDeviceAddress(const QString& address) {
  currentDeviceAddress = address;
  staGroup->setVisible(!address.isEmpty());
  // The last message spoke of the former camera and would mislead under the new one.
  statusLabel->clear();
  statusLabel->hide();
}

void WifiDeviceDialog::searchCallback(const char* ip, const char* ssid, void* userData) {
  // The destructor registers a null pointer, so a call without a dialog has nowhere to go.
  if (userData == nullptr) return;
  // A static function can be handed to a C interface; userData leads back to the dialog.
  // fromUtf8() copies both texts, so a queued signal does not depend on the library's buffers.
  emit static_cast<WifiDeviceDialog*>(userData)->searchDeviceFound(QString::fromUtf8(ip),
                                                                   QString::fromUtf8(ssid));
}

void WifiDeviceDialog::onSearchClicked() {
  // One button starts and stops. The library is asked for the state, not the dialog's own flag.
  if (tavisk_wifi_is_searching() == 1) {
    tavisk_wifi_search_stop();
    endSearching();
    // endSearching() has removed the animated row, so an empty list now means that no camera was
    // reported.
    if (searchList->count() == 0) addNotFoundRow();
    return;
  }
  // Deletes the rows, so both pointers to special rows are reset right after; otherwise they would
  // point to freed items.
  searchList->clear();
  searchingItem = nullptr;
  notFoundItem = nullptr;
  searchButton->setText(tr("停止搜索"));
  addSelectedButton->setEnabled(false);
  searching = true;
  animationFrame = 0;
  searchingItem = makeInertRow(searchList, QString());
  drawSearchingRow();
  searchAnimationTimer->start();
  // The targets travel as one string separated by semicolons. Its UTF-8 bytes are a temporary that
  // lives until the call below returns.
  const QString targets = wifiSearchTargets(systemSearchAdapters()).join(QLatin1Char(';'));
  // The dialog already shows a running search at this point, so a refused start has to undo that
  // first.
  if (tavisk_wifi_search_start(targets.toUtf8().constData()) == kSearchUnavailable) {
    endSearching();
    showLibraryMissing();
  }
}

void WifiDeviceDialog::endSearching() {
  searchButton->setText(tr("搜索"));
  searching = false;
  searchAnimationTimer->stop();
  // After the timer has stopped, so no further tick is due for the row.
  removeSearchingRow();
}

void WifiDeviceDialog::showLibraryMissing() {
  const QString text = tr("WiFi 相机需要厂商相机库 libml_camera.so，当前不可用");
  searchList->clear();
  searchingItem = nullptr;
  // Kept as notFoundItem, which marks the row as a placeholder for the duplicate check in
  // onSearchDeviceFound().
  notFoundItem = makeInertRow(searchList, text);
  ToastWidget::show(window(), text, ToastWidget::Error, kToastMs);
}

void WifiDeviceDialog::drawSearchingRow() {
  // The timer runs on after the first camera has replaced this row, so ticks without a row are
  // normal.
  if (!searchingItem) return;
  static const char* const kSpinner[] = {"|", "/", "-", "\\"};
  // Frame 5 shows "/" (5 % 4 = 1) and three dots (5 % 3 + 1 = 3).
  searchingItem->setText(QStringLiteral("%1  %2%3")
                             .arg(QLatin1String(kSpinner[animationFrame % 4]),
                                  tr("正在搜索局域网设备"),
                                  QString(animationFrame % 3 + 1, QLatin1Char('.'))));
  searchingItem->setForeground(hintColor());
  searchingItem->setIcon(
      ThemeManager::themedIcon(QStringLiteral(":/icons/wifi.svg"), hintColor(), kIconSize));
}

void WifiDeviceDialog::removeSearchingRow() {
  // Deleting an item also takes it out of its list, and deleting null does nothing. The pointer is
  // cleared so that the next tick does not draw on a freed row.
  delete searchingItem;
  searchingItem = nullptr;
}

void WifiDeviceDialog::addNotFoundRow() {
  if (notFoundItem || searchList->count() != 0) return;
  notFoundItem = makeInertRow(searchList, tr("未找到设备，请确认WIFI设备已启动或连接路由器并重试"));
}

void WifiDeviceDialog::onSearchDeviceFound(QString ip, QString ssid) {
  // The first camera ends the animation row; for later ones this does nothing.
  removeSearchingRow();
  const QString text = QStringLiteral("%1  (%2)").arg(ip, ssid);
  for (int i = 0; i < searchList->count(); ++i) {
    QListWidgetItem* item = searchList->item(i);
    // Cameras are told apart by address alone: a second report of one is dropped even if its
    // network name differs.
    if (item != notFoundItem && item->data(Qt::UserRole).toString() == ip) return;
  }
  auto* item = new QListWidgetItem(text, searchList);
  // addSelected() reads the address from here, so the visible text can change freely.
  item->setData(Qt::UserRole, ip);
}

void WifiDeviceDialog::addSelected() {
  const QList<QListWidgetItem*> selected = searchList->selectedItems();
  if (selected.isEmpty()) return;
  int added = 0;
  int failed = 0;
  bool libraryMissing = false;
  QString lastAdded;
  for (QListWidgetItem* item : selected) {
    const QString address = item->data(Qt::UserRole).toString();
    if (address.isEmpty()) continue;
    const int status = tavisk_wifi_add_device(address.toUtf8().constData());
    if (status == 0) {
      ++added;
      // Stored and announced camera by camera, so a later failure in the same batch does not undo
      // an earlier success.
      if (configService) configService->addRecentIp(address);
      emit deviceAdded(address);
      lastAdded = address;
    } else {
      ++failed;
      // One such answer is enough to blame the missing library, though this counts just when
      // nothing was added.
      libraryMissing = libraryMissing || status == kAddUnavailable;
    }
  }
  // One success closes the dialog. With three selected and one failing, the warning names 2 added
  // and 1 failed, and the last camera added becomes the current one.
  if (added > 0) {
    currentDeviceAddress = lastAdded;
    if (failed > 0) {
      toast(tr("已添加 %1 台，%2 台无法连接").arg(added).arg(failed), ToastWidget::Warning);
    } else if (added == 1) {
      toast(tr("已添加 WiFi 设备 %1").arg(lastAdded), ToastWidget::Success);
    } else {
      toast(tr("已添加 %1 台 WiFi 设备").arg(added), ToastWidget::Success);
    }
    accept();
  } else if (libraryMissing) {
    showLibraryMissing();
  } else if (failed > 0) {
    toast(tr("无法连接所选设备，请检查网络"), ToastWidget::Error);
  }
}

void WifiDeviceDialog::addByAddress() {
  const QString address = ipEdit->text().trimmed();
  if (address.isEmpty()) return;
  const int status = tavisk_wifi_add_device(address.toUtf8().constData());
  // Tested before the general failure, because this code is non-zero as well and would be reported
  // as a network problem.
  if (status == kAddUnavailable) {
    showLibraryMissing();
    return;
  }
  if (status != 0) {
    toast(tr("无法连接设备 %1，请检查 IP 与网络").arg(address), ToastWidget::Error);
    return;
  }
  // An address enters the recent list after the camera was added, so mistyped ones stay out of it.
  if (configService) configService->addRecentIp(address);
  currentDeviceAddress = address;
  emit deviceAdded(address);
  toast(tr("已添加 WiFi 设备 %1").arg(address), ToastWidget::Success);
  accept();
}

void WifiDeviceDialog::toast(const QString& text, int level) {
  // The dialog closes after a successful add, so the toast sits on the window behind it.
  QWidget* host = parentWidget() ? parentWidget()->window() : this;
  // Without a parent widget the toast hangs on the dialog itself.
  ToastWidget::show(host, text, level, kToastMs);
}

void WifiDeviceDialog::refillRecentList() {
  recentList->clear();
  if (!configService) return;
  const QStringList addresses = configService->recentIps();
  recentList->addItems(addresses);
  // The first stored address is offered just for an empty field, so a refill after a deletion
  // leaves typed text alone.
  if (!addresses.isEmpty() && ipEdit->text().trimmed().isEmpty()) ipEdit->setText(addresses[0]);
}

void WifiDeviceDialog::showRecentMenu(const QPoint& pos) {
  QListWidgetItem* item = recentList->itemAt(pos);
  if (!item || !configService) return;
  QMenu menu(this);
  QAction* remove = menu.addAction(tr("删除"));
  // A menu closed without a choice answers null, which also differs from the entry. The position
  // is relative to the list's viewport, hence the mapping.
  if (menu.exec(recentList->viewport()->mapToGlobal(pos)) != remove) return;
  configService->removeRecentIp(item->text());
  refillRecentList();
}

void WifiDeviceDialog::refillProfileList() {
  staProfileList->clear();
  if (!configService) return;
  for (const WifiStaProfile& profile : configService->staProfiles()) {
    QString text = profile.ssid;
    if (!profile.staticIp.isEmpty())
      text += QLatin1Char('\n') + tr("静态IP: %1").arg(profile.staticIp);
    auto* item = new QListWidgetItem(text, staProfileList);
    item->setToolTip(text);
    // The visible text may carry a second line, so the bare network name is kept as the key for
    // lookup and removal.
    item->setData(Qt::UserRole, profile.ssid);
    item->setSizeHint(QSize(0, profile.staticIp.isEmpty() ? 28 : 44));
  }
}

void WifiDeviceDialog::onProfileClicked(QListWidgetItem* item) {
  if (!configService || !item) return;
  const QString ssid = item->data(Qt::UserRole).toString();
  for (const WifiStaProfile& profile : configService->staProfiles()) {
    if (profile.ssid != ssid) continue;
    ssidEdit->setText(profile.ssid);
    staticIpEdit->setText(profile.staticIp);
    if (profile.hasPassword) {
      passwordEdit->setText(profile.password);
    } else {
      // Otherwise the password of a profile clicked earlier would stay in the field and be sent
      // with this network.
      passwordEdit->clear();
    }
    // Puts the cursor at the end without selecting anything.
    staticIpEdit->end(false);
    passwordEdit->end(false);
    ssidEdit->setFocus();
    return;
  }
}

void WifiDeviceDialog::showProfileMenu(const QPoint& pos) {
  QListWidgetItem* item = staProfileList->itemAt(pos);
  if (!item || !configService) return;
  QMenu menu(this);
  QAction* remove = menu.addAction(tr("移除记录"));
  if (menu.exec(staProfileList->viewport()->mapToGlobal(pos)) != remove) return;
  configService->removeStaProfile(item->data(Qt::UserRole).toString());
  refillProfileList();
}

void WifiDeviceDialog::enableStation() {
  if (currentDeviceAddress.isEmpty()) {
    showStatus(tr("请先添加或选择 WiFi 设备"), ToastWidget::Warning);
    return;
  }
  const QString ssid = ssidEdit->text().trimmed();
  // Not trimmed, unlike the other two fields, since a blank can be part of a password.
  const QString password = passwordEdit->text();
  const QString staticIp = staticIpEdit->text().trimmed();
  if (ssid.isEmpty()) {
    showStatus(tr("请输入 SSID"), ToastWidget::Warning);
    return;
  }
  // Named so that its bytes outlive the call; an empty field is passed as a null pointer instead
  // of an empty string.
  const QByteArray staticIpUtf8 = staticIp.toUtf8();
  const int status = tavisk_wifi_set_sta_params(
      currentDeviceAddress.toUtf8().constData(), ssid.toUtf8().constData(),
      password.toUtf8().constData(), staticIp.isEmpty() ? nullptr : staticIpUtf8.constData());
  if (status != 0) {
    showStatus(tr("启用 STA 模式失败"), ToastWidget::Error);
    // The fields keep their content, so the user can correct it and try again.
    return;
  }
  if (configService) {
    WifiStaProfile profile;
    profile.ssid = ssid;
    profile.staticIp = staticIp;
    profile.password = password;
    // False for a network without a password; onProfileClicked() then clears the field.
    profile.hasPassword = !password.isEmpty();
    configService->saveStaProfile(profile);
    refillProfileList();
  }
  // Runs after the profile has taken its copies. The network name stays in its field.
  staticIpEdit->clear();
  passwordEdit->clear();
  showStatus(tr("已启用 STA 模式"), ToastWidget::Success);
}

void WifiDeviceDialog::restoreAccessPoint() {
  if (currentDeviceAddress.isEmpty()) {
    showStatus(tr("请先添加或选择 WiFi 设备"), ToastWidget::Warning);
    return;
  }
  if (tavisk_wifi_clear_sta_params(currentDeviceAddress.toUtf8().constData()) == 0) {
    showStatus(tr("已恢复 AP 模式"), ToastWidget::Success);
  } else {
    showStatus(tr("恢复 AP 模式失败"), ToastWidget::Error);
  }
}

void WifiDeviceDialog::showStatus(const QString& text, int level) {
  statusLabel->setText(text);
  statusLabel->setVisible(!text.isEmpty());
  // The dialog stays open here, so the toast goes over its own window, while toast() picks the one
  // behind.
  ToastWidget::show(window(), text, level, kToastMs);
}

void WifiDeviceDialog::onPasswordToggled(bool visible) {
  passwordEdit->setEchoMode(visible ? QLineEdit::Normal : QLineEdit::Password);
  // The tooltip names what the next click will do, not the present state.
  passwordToggle->setToolTip(visible ? tr("隐藏密码") : tr("显示密码"));
  refreshEyeIcon();
}

void WifiDeviceDialog::refreshEyeIcon() {
  // Follows the toggle's checked state, so the same method serves a click, a theme change and the
  // first set-up.
  const QString path = passwordToggle->isChecked() ? QStringLiteral(":/icons/eye-open.svg")
                                                   : QStringLiteral(":/icons/eye-closed.svg");
  passwordToggle->setIcon(ThemeManager::themedIcon(
      path, ThemeManager::instance()->color(QStringLiteral("icon")), kIconSize));
}
