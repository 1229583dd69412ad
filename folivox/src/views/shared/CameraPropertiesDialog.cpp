/*
 * Lets the user read and change the properties of one camera, with controls built at run time from
 * what the camera reports. The constructor shows a busy bar and starts an asynchronous read; when
 * it finishes, the pages and rows are built and applyValues fills them. From then on a changed
 * control goes through setPropertyValue to the device, and a reset runs asynchronously and comes
 * back through applyValues. The flags loading, operationRunning and disconnected block writes, and
 * updateControlStates turns them into enabled or disabled controls. Everything is tied to the
 * device handle taken at opening: if that camera is no longer current, the dialog closes.
 */
#include "views/shared/CameraPropertiesDialog.h"

#include <QComboBox>
#include <QDebug>
#include <QEvent>
#include <QFutureWatcher>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <optional>

#include "services/CameraService.h"
#include "viewmodels/shared/SharedCameraViewModel.h"

namespace {

// The battery is kept out of the ordinary rows: it is skipped when they are built and gets its own
// row from buildBatteryRow.
constexpr int kBatteryProperty = 51;
constexpr int kFocusModeProperty = 20;
constexpr int kFocusDistanceProperty = 21;
constexpr int kPageCount = 3;
// Sorts properties missing from the table behind all known ones: id 60 gets rank 10060.
constexpr int kUnknownIdRank = 10000;
// A choice property without named choices lists every whole number of its range; a camera
// reporting a wider range gets no row rather than a combo box of millions of entries.
constexpr double kMaxListedChoices = 1000;

// Bits of the access mask, tested separately: 3 means readable and writable, 2 writable only.
constexpr int kReadable = 0x1;
constexpr int kWritable = 0x2;

// The numbers are compared with the type field of tavisk_property_info, so they must not be
// renumbered.
enum Kind { KindRange = 0, KindOnOff = 1, KindChoice = 2, KindReadOnly = 3 };

using Descriptor = CameraPropertiesDialog::Descriptor;

// A property shown by its value (a level, switch or number); `unit` is appended to shown values.
Descriptor plainProperty(int id, int page, const char* label, const char* unit = "") {
  return {id, page, label, unit, {}};
}

// A property chosen among named values.
Descriptor propertyWithChoices(int id, int page, const char* label,
                               QVector<CameraPropertiesDialog::Choice> choices) {
  return {id, page, label, "", std::move(choices)};
}

// The known properties in display order: page 0 colour, page 1 advanced.
const QVector<Descriptor>& descriptorTable() {
  // Position in this table is the display order, which is why 7 stands before 6. Labels are only
  // marked for translation here and go through tr() when shown, so a language change can redo
  // them. The table is static, so pointers to its entries stay valid and may be kept by signal
  // handlers.
  static const QVector<Descriptor> table = {
      plainProperty(1, 0, QT_TRANSLATE_NOOP("CameraPropertiesDialog", "亮度")),
      plainProperty(2, 0, QT_TRANSLATE_NOOP("CameraPropertiesDialog", "对比度")),
      plainProperty(3, 0, QT_TRANSLATE_NOOP("CameraPropertiesDialog", "饱和度")),
      plainProperty(4, 0, QT_TRANSLATE_NOOP("CameraPropertiesDialog", "锐度")),
      plainProperty(7, 0, QT_TRANSLATE_NOOP("CameraPropertiesDialog", "增益")),
      plainProperty(6, 0, QT_TRANSLATE_NOOP("CameraPropertiesDialog", "伽马")),
      plainProperty(5, 0, QT_TRANSLATE_NOOP("CameraPropertiesDialog", "色调")),
      propertyWithChoices(30, 0, QT_TRANSLATE_NOOP("CameraPropertiesDialog", "白平衡模式"),
                          {{0, QT_TRANSLATE_NOOP("CameraPropertiesDialog", "自动白平衡")},
                           {1, QT_TRANSLATE_NOOP("CameraPropertiesDialog", "手动白平衡")}}),
      plainProperty(31, 0, QT_TRANSLATE_NOOP("CameraPropertiesDialog", "色温"), " K"),
      plainProperty(50, 0, QT_TRANSLATE_NOOP("CameraPropertiesDialog", "LED 亮度")),
      propertyWithChoices(10, 1, QT_TRANSLATE_NOOP("CameraPropertiesDialog", "曝光模式"),
                          {{0, QT_TRANSLATE_NOOP("CameraPropertiesDialog", "自动")},
                           {1, QT_TRANSLATE_NOOP("CameraPropertiesDialog", "手动")}}),
      plainProperty(11, 1, QT_TRANSLATE_NOOP("CameraPropertiesDialog", "曝光时间")),
      propertyWithChoices(20, 1, QT_TRANSLATE_NOOP("CameraPropertiesDialog", "对焦模式"),
                          {{0, QT_TRANSLATE_NOOP("CameraPropertiesDialog", "自动对焦 (AF)")},
                           {1, QT_TRANSLATE_NOOP("CameraPropertiesDialog", "手动对焦 (MF)")}}),
      plainProperty(21, 1, QT_TRANSLATE_NOOP("CameraPropertiesDialog", "对焦距离")),
      plainProperty(40, 1, QT_TRANSLATE_NOOP("CameraPropertiesDialog", "背光补偿")),
      propertyWithChoices(41, 1, QT_TRANSLATE_NOOP("CameraPropertiesDialog", "电源频率"),
                          {{0, QT_TRANSLATE_NOOP("CameraPropertiesDialog", "关闭")},
                           {1, QT_TRANSLATE_NOOP("CameraPropertiesDialog", "50 Hz")},
                           {2, QT_TRANSLATE_NOOP("CameraPropertiesDialog", "60 Hz")}}),
      plainProperty(42, 1, QT_TRANSLATE_NOOP("CameraPropertiesDialog", "缩放")),
      plainProperty(43, 1, QT_TRANSLATE_NOOP("CameraPropertiesDialog", "光圈")),
      plainProperty(44, 1, QT_TRANSLATE_NOOP("CameraPropertiesDialog", "水平转动")),
      plainProperty(45, 1, QT_TRANSLATE_NOOP("CameraPropertiesDialog", "俯仰")),
      plainProperty(46, 1, QT_TRANSLATE_NOOP("CameraPropertiesDialog", "翻滚")),
  };
  return table;
}

// The property a dependent property's usability follows (manual mode only); 0 for none.
int modeOf(int id) {
  switch (id) {
    // Exposure time and gain both follow the exposure mode.
    case 11:
    case 7:
      return 10;
    case 21:
      return 20;
    case 31:
      return 30;
    default:
      return 0;
  }
}

// Sort key for the rows: the place in the table, or a rank past its end for an unknown id.
int rankOf(int id) {
  const auto& table = descriptorTable();
  for (int i = 0; i < table.size(); ++i) {
    if (table[i].id == id) return i;
  }
  return id + kUnknownIdRank;
}

// Unknown properties go to the advanced page. Neither this fallback nor the table yields page 2,
// which therefore exists only for the battery.
int pageOf(int id) {
  const CameraPropertiesDialog::Descriptor* d = CameraPropertiesDialog::descriptorOf(id);
  return d ? d->page : 1;
}

QString pageName(int page) {
  switch (page) {
    case 0:
      return CameraPropertiesDialog::tr("色彩");
    case 1:
      return CameraPropertiesDialog::tr("高级");
    default:
      return CameraPropertiesDialog::tr("设备");
  }
}

bool isReadable(const tavisk_property_info& info) { return (info.access & kReadable) != 0; }
bool isWritable(const tavisk_property_info& info) { return (info.access & kWritable) != 0; }

// Whether a property gets a row at all: switches, choices and levels always (a choice without
// named choices only while its range is listable); ranges only when usable as a slider.
bool passesRowFilter(const tavisk_property_info& info) {
  switch (info.type) {
    case KindOnOff:
    case KindReadOnly:
      return true;
    case KindChoice:
      // Named choices make the range irrelevant. Without them 0 to 999 is listed, as 1000 entries,
      // while 0 to 1000 is dropped. The finite checks matter because fillCombo converts both ends
      // to int.
      if (CameraPropertiesDialog::descriptorOf(info.id) &&
          !CameraPropertiesDialog::descriptorOf(info.id)->choices.isEmpty()) {
        return true;
      }
      return std::isfinite(info.min) && std::isfinite(info.max) &&
             info.max - info.min < kMaxListedChoices;
    case KindRange: {
      // Written as a negation so that a NaN bound is rejected as well as an empty range.
      if (!(info.min < info.max)) return false;
      const double span = info.max - info.min;
      // These three have their own span limit: -180000 to 180000 is exactly 360000 and passes.
      // Other ranges must also fit a 32-bit int, because QSlider works with int positions.
      const bool rotation = info.id == 44 || info.id == 45 || info.id == 46;
      if (rotation) return span <= 360000;
      return span <= 2000000 && info.max <= 2147483647.0 && info.min >= -2147483648.0;
    }
    default:
      return false;
  }
}

}  // namespace

// Returns null for an id the table does not have, and callers must cope with that.
const CameraPropertiesDialog::Descriptor* CameraPropertiesDialog::descriptorOf(int id) {
  for (const Descriptor& d : descriptorTable()) {
    if (d.id == id) return &d;
  }
  return nullptr;
}

CameraPropertiesDialog::CameraPropertiesDialog(CameraService* cameraService, QWidget* parent)
    : ModalPanel(parent), service(cameraService) {
  // Taken once and kept, because the service may switch to another camera while the dialog is
  // open. Later steps compare against this handle.
  if (service) {
    dialogDevice = service->currentDeviceHandle();
    deviceId = service->currentDeviceId();
  }
  setTitle(titleText());
  setFixedSize(580, 480);

  SharedCameraViewModel* camera = SharedCameraViewModel::instance();
  // Without an id from the service, the one selected in the shared view model is used.
  // onDeviceRemoved matches by id, and an empty id would match no removal.
  if (deviceId.isEmpty()) {
    const int index = camera->currentDeviceIndex();
    const QList<DeviceInfo> list = camera->deviceList();
    if (index >= 0 && index < list.size()) deviceId = list.at(index).id;
  }
  connect(camera, &SharedCameraViewModel::deviceRemoved, this,
          &CameraPropertiesDialog::onDeviceRemoved);

  // A temporary layout for the loading state. onInitialReadFinished deletes it before the real one
  // is installed.
  auto* loadingLayout = new QVBoxLayout(contentWidget());
  auto* busyBar = new QProgressBar(contentWidget());
  // A range of 0 to 0 makes the bar a busy indicator without a percentage.
  busyBar->setRange(0, 0);
  busyBar->setTextVisible(false);
  loadingLayout->addStretch();
  loadingLayout->addWidget(busyBar);
  loadingLayout->addStretch();

  auto* watcher = new QFutureWatcher<CameraPropertySnapshot>(this);
  tavisk_device_internal* device = dialogDevice;
  // Connected before setFuture, so that even a read that ends at once is noticed.
  connect(watcher, &QFutureWatcher<CameraPropertySnapshot>::finished, this,
          [this, watcher, busyBar, loadingLayout, device] {
            onInitialReadFinished(watcher, busyBar, loadingLayout, device);
          });
  if (service) {
    watcher->setFuture(service->readPropertiesAsync());
  } else {
    // Put off to the event loop, because the dialog is still being constructed and has not been
    // shown yet.
    QTimer::singleShot(0, this, &CameraPropertiesDialog::reject);
  }
}

CameraPropertiesDialog::~CameraPropertiesDialog() = default;

// Uses the camera's own name when there is one. A missing device, a null or empty name and a
// disconnected camera all give the general title.
QString CameraPropertiesDialog::titleText() const {
  if (!disconnected && service && service->currentDeviceHandle()) {
    const char* name = tavisk_device_get_name(service->currentDeviceHandle());
    const QString text = name ? QString::fromUtf8(name) : QString();
    if (!text.isEmpty()) return text + QStringLiteral(" ") + tr("属性");
  }
  return tr("相机属性");
}

// True only while the service's current device is the one this dialog was opened for; any other
// open camera does not count.
bool CameraPropertiesDialog::cameraStillOpen() const {
  return service && dialogDevice && service->isCurrentDevice(dialogDevice);
}

// Common end of the initial read and the reset. The result is copied before the watcher is
// released. An empty return means the dialog has already been rejected, and the caller must stop
// without touching the controls.
std::optional<CameraPropertySnapshot> CameraPropertiesDialog::finishedRead(
    QFutureWatcher<CameraPropertySnapshot>* watcher, tavisk_device_internal* device) {
  const CameraPropertySnapshot snapshot = watcher->result();
  watcher->deleteLater();
  if (disconnected || !service || !service->isCurrentDevice(device)) {
    reject();
    return std::nullopt;
  }
  return snapshot;
}

void CameraPropertiesDialog::onInitialReadFinished(QFutureWatcher<CameraPropertySnapshot>* watcher,
                                                   QProgressBar* busyBar,
                                                   QVBoxLayout* loadingLayout,
                                                   tavisk_device_internal* device) {
  const std::optional<CameraPropertySnapshot> read = finishedRead(watcher, device);
  if (!read) return;
  const CameraPropertySnapshot& snapshot = *read;
  // Deleted at once, not by deleteLater: a widget can hold only one layout, and buildPropertyUi
  // installs a new one on the same content widget.
  delete busyBar;
  delete loadingLayout;
  // Cleared before the values are applied, because the battery display returns early and all
  // controls stay disabled while it is set.
  loading = false;
  buildPropertyUi(snapshot.properties);
  // Set before applyValues, which can turn the flag on but never off. A camera reporting no
  // properties counts as an incomplete read.
  readIncomplete = snapshot.properties.empty() || snapshot.status != 0;
  applyValues(snapshot.values);
  if (!pages.isEmpty()) selectPage(0);
  lastResetStatus = snapshot.resetStatus;
  updateStatusHint();
  restoreButton->setEnabled(!propertyList.empty());
}

void CameraPropertiesDialog::buildPropertyUi(const std::vector<tavisk_property_info>& list) {
  // The full list is kept, including properties that get no row: applyValues checks it for missing
  // values and the reset is given all of it.
  propertyList = list;
  batterySupported = std::any_of(list.begin(), list.end(), [](const tavisk_property_info& p) {
    return p.id == kBatteryProperty;
  });

  // Finds out which pages are needed, so that a page without properties gets no navigation button.
  bool present[kPageCount] = {false, false, false};
  for (const tavisk_property_info& p : list) {
    if (p.id == kBatteryProperty) continue;
    const int page = pageOf(p.id);
    if (page >= 0 && page < kPageCount) present[page] = true;
  }
  if (batterySupported) present[2] = true;

  auto* layout = new QVBoxLayout(contentWidget());
  layout->setContentsMargins(0, 0, 0, 0);
  // The text is only a start value: updateStatusHint replaces it before the label is shown.
  statusHint = new QLabel(tr("设备已断开，无法继续调节属性"), contentWidget());
  statusHint->setObjectName(QStringLiteral("modalHintLabel"));
  statusHint->setProperty("cameraPropertyStatusHint", true);
  statusHint->setWordWrap(true);
  statusHint->hide();
  layout->addWidget(statusHint);
  operationProgress = new QProgressBar(contentWidget());
  operationProgress->setObjectName(QStringLiteral("cameraPropertyOperationProgress"));
  operationProgress->setRange(0, 0);
  operationProgress->setTextVisible(false);
  operationProgress->hide();
  layout->addWidget(operationProgress);
  scrollArea = new QScrollArea(contentWidget());
  scrollArea->setObjectName(QStringLiteral("modalPropertiesScroll"));
  scrollArea->setFrameShape(QFrame::NoFrame);
  scrollArea->setWidgetResizable(true);
  scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  scrollArea->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  layout->addWidget(scrollArea, 1);
  auto* scrollWidget = new QWidget;
  scrollWidget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
  auto* scrollLayout = new QVBoxLayout(scrollWidget);
  scrollLayout->setContentsMargins(0, 0, 0, 0);
  scrollLayout->setSpacing(0);
  pageStack = new QStackedWidget(scrollWidget);
  pageStack->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
  scrollLayout->addWidget(pageStack);
  scrollArea->setWidget(scrollWidget);

  QMap<int, QGridLayout*> grids;
  QMap<int, int> nextRow;
  QMap<int, QVBoxLayout*> pageLayouts;
  for (int page = 0; page < kPageCount; ++page) {
    if (!present[page]) continue;
    QPushButton* nav = addNavButton(pageName(page));
    // Buttons and stack pages are counted by position, not by page number. If the camera has no
    // colour properties, the advanced page 1 sits at position 0. pageGroups keeps the page number
    // for each position, and pageGroups.indexOf(page) leads back.
    const int position = pages.size();
    connect(nav, &QPushButton::clicked, this, [this, position] { selectPage(position); });
    navButtons.append(nav);
    auto* pageWidget = new QWidget(pageStack);
    pageWidget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    auto* pageLayout = new QVBoxLayout(pageWidget);
    pageLayout->setContentsMargins(24, 16, 24, 16);
    pageLayout->setSpacing(0);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(12);
    grid->setColumnStretch(1, 1);
    pageLayout->addLayout(grid);
    pageStack->addWidget(pageWidget);
    pages.append(pageWidget);
    pageGroups.append(page);
    grids[page] = grid;
    nextRow[page] = 0;
    pageLayouts[page] = pageLayout;
  }

  // Sorts a copy, leaving propertyList in the order the camera reported. The stable sort keeps
  // that order between entries of equal rank.
  std::vector<tavisk_property_info> sorted = list;
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const tavisk_property_info& a, const tavisk_property_info& b) {
                     return rankOf(a.id) < rankOf(b.id);
                   });
  for (const tavisk_property_info& p : sorted) {
    if (p.id == kBatteryProperty || !passesRowFilter(p)) continue;
    const int page = pageOf(p.id);
    if (!grids.contains(page)) continue;
    buildPropertyRow(pages.at(pageGroups.indexOf(page)), grids[page], nextRow[page]++, p);
  }
  if (batterySupported && grids.contains(2)) {
    buildBatteryRow(pages.at(pageGroups.indexOf(2)), grids[2], nextRow[2]++);
  }
  // A camera with a focus mode but no distance row would leave manual focus without a control. The
  // hint for this starts hidden, and updateControlStates shows it in manual mode.
  if (rows.contains(kFocusModeProperty) && !rows.contains(kFocusDistanceProperty) &&
      pageLayouts.contains(1)) {
    focusUnsupportedHint =
        new QLabel(tr("此设备不支持对焦距离调节"), pages.at(pageGroups.indexOf(1)));
    focusUnsupportedHint->setObjectName(QStringLiteral("modalHintLabel"));
    focusUnsupportedHint->setWordWrap(true);
    focusUnsupportedHint->hide();
    pageLayouts[1]->addSpacing(8);
    pageLayouts[1]->addWidget(focusUnsupportedHint);
  }
  // Added after the rows and the hint, so that the spare height ends up below them.
  for (QVBoxLayout* pageLayout : pageLayouts) pageLayout->addStretch(1);
  updateControlStates();

  restoreButton = addFooterButton(tr("恢复默认"), false);
  restoreButton->setObjectName(QStringLiteral("cameraRestoreDefaultsButton"));
  connect(restoreButton, &QPushButton::clicked, this, &CameraPropertiesDialog::restoreDefaults);
  addFooterStretch();
  okButton = addFooterButton(tr("确定"), true);
  connect(okButton, &QPushButton::clicked, this, [this] {
    // After a disconnection the same button only dismisses the dialog, so it ends as rejected.
    if (disconnected) {
      reject();
    } else {
      accept();
    }
  });
}

// Each entry carries the device value as its data, which is what gets written and what showValue
// searches for. A whole-number range of 2 to 5 gives four entries with data 2.0 to 5.0. Named
// choices win over the type, so a switch with named choices shows those. retranslateUi uses this
// again to refill the box.
void CameraPropertiesDialog::fillCombo(QComboBox* combo, const Descriptor* d,
                                       const tavisk_property_info& info) const {
  if (d && !d->choices.isEmpty()) {
    for (const Choice& choice : d->choices) combo->addItem(tr(choice.label), choice.value);
  } else if (info.type == KindOnOff) {
    combo->addItem(tr("关"), 0.0);
    combo->addItem(tr("开"), 1.0);
  } else {
    for (int v = static_cast<int>(info.min); v <= static_cast<int>(info.max); ++v) {
      combo->addItem(QString::number(v), static_cast<double>(v));
    }
  }
}

void CameraPropertiesDialog::buildPropertyRow(QWidget* page, QGridLayout* grid, int row,
                                              const tavisk_property_info& info) {
  const Descriptor* d = descriptorOf(info.id);
  PropertyRow r;
  r.info = info;
  // The same fallback page as in pageOf.
  r.page = d ? d->page : 1;
  r.modeId = modeOf(info.id);
  r.nameLabel = new QLabel(d ? tr(d->label) : QStringLiteral("Prop %1").arg(info.id), page);
  r.nameLabel->setObjectName(QStringLiteral("modalFieldLabel"));
  // Long names wrap rather than push the values out of the fixed-size dialog.
  r.nameLabel->setWordWrap(true);
  r.valueCell = new QWidget(page);
  auto* cellLayout = new QHBoxLayout(r.valueCell);
  cellLayout->setContentsMargins(0, 0, 0, 0);
  const bool writable = isWritable(info);
  const int id = info.id;

  if (info.type == KindOnOff || info.type == KindChoice) {
    r.combo = new QComboBox(r.valueCell);
    // Filled before the signal is connected, so that building the row writes nothing to the
    // camera.
    fillCombo(r.combo, d, info);
    r.combo->setEnabled(writable);
    cellLayout->addWidget(r.combo);
    cellLayout->addStretch();
    QComboBox* combo = r.combo;
    connect(combo, qOverload<int>(&QComboBox::currentIndexChanged), this, [this, id, combo](int i) {
      // Index -1 means that no value is known and must not be written. The states are refreshed
      // after the write because this box may be a mode on which other rows depend.
      if (i >= 0) setPropertyValue(id, combo->itemData(i).toDouble());
      updateControlStates();
    });
  } else if (info.type == KindReadOnly) {
    r.valueLabel = new QLabel(QStringLiteral("--"), r.valueCell);
    r.valueLabel->setObjectName(QStringLiteral("modalFieldLabel"));
    cellLayout->addWidget(r.valueLabel);
    cellLayout->addStretch();
  } else {
    const int minimum = static_cast<int>(info.min);
    const int maximum = static_cast<int>(info.max);
    r.slider = new QSlider(Qt::Horizontal, r.valueCell);
    // 200 pixels wide where the names leave room; narrower beside long names.
    r.slider->setMinimumWidth(120);
    r.slider->setMaximumWidth(200);
    r.slider->setRange(minimum, maximum);
    // Steps of 1 or less keep the slider's own single step of 1.
    if (info.step > 1) r.slider->setSingleStep(static_cast<int>(info.step));
    // A page step covers a tenth of the range but never less than a single step: 0 to 255 gives
    // 25, and 0 to 5 gives 1 instead of 0.
    r.slider->setPageStep(std::max(r.slider->singleStep(), (maximum - minimum) / 10));
    // The reported default, limited to the range, stands in until applyValues brings the real
    // value. It too is set before the signal is connected, so it is not written.
    const int initial = std::clamp(static_cast<int>(info.defaultValue), minimum, maximum);
    r.slider->setValue(initial);
    r.slider->setEnabled(writable && minimum < maximum);
    r.valueLabel = new QLabel(formatPropertyValue(d, initial), r.valueCell);
    r.valueLabel->setObjectName(QStringLiteral("modalFieldLabel"));
    r.valueLabel->setMinimumWidth(64);
    r.valueLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cellLayout->addWidget(r.slider, 1);
    cellLayout->addWidget(r.valueLabel);
    cellLayout->addStretch();
    connect(r.slider, &QSlider::valueChanged, this, [this, id, d](int v) {
      // Looked up by id at signal time, because the row built here is a local copy until it is
      // stored below. Without a value the label keeps its dashes.
      const PropertyRow& current = rows[id];
      if (current.valueLabel && current.hasValue) {
        current.valueLabel->setText(formatPropertyValue(d, v));
      }
      // Sliders track by default, so dragging sends a write for each position reported, not just
      // one on release.
      setPropertyValue(id, v);
    });
  }
  grid->addWidget(r.nameLabel, row, 0);
  grid->addWidget(r.valueCell, row, 1);
  // Stored last, when all the widget pointers are set. From here applyValues, updateControlStates
  // and setPropertyValue can find the row.
  rows[id] = r;
}

// Cuts off the fraction: 4600.7 with the unit " K" becomes "4600 K". Properties outside the table
// have no unit.
QString CameraPropertiesDialog::formatPropertyValue(const Descriptor* d, double value) {
  QString text = QString::number(static_cast<long long>(value));
  if (d && d->unit[0] != '\0') text += QString::fromUtf8(d->unit);
  return text;
}

// These widgets are not entered in rows, so the enabling code leaves them alone and
// updateBatteryDisplay fills them.
void CameraPropertiesDialog::buildBatteryRow(QWidget* page, QGridLayout* grid, int row) {
  batteryTitle = new QLabel(tr("电量"), page);
  batteryTitle->setObjectName(QStringLiteral("modalFieldLabel"));
  batteryWidget = new QWidget(page);
  batteryWidget->setObjectName(QStringLiteral("modalBatteryWidget"));
  auto* layout = new QHBoxLayout(batteryWidget);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(6);
  batteryBar = new QProgressBar(batteryWidget);
  batteryBar->setObjectName(QStringLiteral("modalBatteryBar"));
  batteryBar->setRange(0, 100);
  batteryBar->setValue(0);
  batteryBar->setTextVisible(false);
  batteryBar->setFixedSize(160, 8);
  batteryLabel = new QLabel(QStringLiteral("--"), batteryWidget);
  batteryLabel->setObjectName(QStringLiteral("modalBatteryLabel"));
  batteryLabel->setFixedWidth(40);
  batteryLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  layout->addWidget(batteryBar);
  layout->addWidget(batteryLabel);
  layout->addStretch();
  grid->addWidget(batteryTitle, row, 0);
  grid->addWidget(batteryWidget, row, 1);
}

// Shows a device value without writing it back: the control's signals are blocked, since its
// handler would otherwise call setPropertyValue.
void CameraPropertiesDialog::showValue(PropertyRow& row, double f) {
  if (row.combo) {
    const QSignalBlocker block(row.combo);
    int index = row.combo->findData(f);
    // A value between two entries falls back to its whole part, so 2.7 selects the entry for 2. If
    // that is missing too, the first entry is selected.
    if (index < 0) index = row.combo->findData(std::trunc(f));
    row.combo->setCurrentIndex(std::max(index, 0));
  } else if (row.slider) {
    const QSignalBlocker block(row.slider);
    const int v = std::clamp(static_cast<int>(f), static_cast<int>(row.info.min),
                             static_cast<int>(row.info.max));
    row.slider->setValue(v);
    // The label is set by hand because the blocked valueChanged cannot do it.
    if (row.valueLabel) row.valueLabel->setText(formatPropertyValue(descriptorOf(row.info.id), v));
  }
}

void CameraPropertiesDialog::applyValues(const QMap<int, double>& newValues) {
  if (disconnected) return;
  // Replaced as a whole, not merged, so a property missing from this read also loses its older
  // value.
  lastValues = newValues;
  anyValueRead = false;
  for (const tavisk_property_info& p : propertyList) {
    if (!isReadable(p)) continue;
    if (newValues.contains(p.id)) {
      anyValueRead = true;
    } else {
      // Only readable properties count as missing. The flag is not reset here, so callers set its
      // start value before the call.
      readIncomplete = true;
    }
  }
  for (PropertyRow& row : rows) {
    const bool readable = isReadable(row.info);
    // A property that cannot be read counts as having a value; otherwise a write-only one would
    // stay disabled for good. A readable one without a value is locked.
    row.hasValue = !readable || newValues.contains(row.info.id);
    if (row.info.type == KindReadOnly) {
      // Six significant digits: 0.1234567 is shown as 0.123457.
      row.valueLabel->setText(newValues.contains(row.info.id)
                                  ? QString::number(newValues.value(row.info.id), 'g', 6)
                                  : QStringLiteral("--"));
      continue;
    }
    if (!readable) continue;
    if (newValues.contains(row.info.id)) {
      showValue(row, newValues.value(row.info.id));
    } else if (row.combo) {
      const QSignalBlocker block(row.combo);
      // No selection shows an empty box, so an unknown value is not mistaken for the first choice.
      row.combo->setCurrentIndex(-1);
    } else if (row.slider) {
      const QSignalBlocker block(row.slider);
      // The slider needs some position, so it rests at the minimum while the dashes say that the
      // value is unknown.
      row.slider->setValue(row.slider->minimum());
      if (row.valueLabel) row.valueLabel->setText(QStringLiteral("--"));
    }
  }
  updateBatteryDisplay();
  updateControlStates();
}

// Answers from the control on screen first, so a mode the user has just changed counts at once. A
// mode row whose value could not be read is not manual. With no row, or nothing selected, the last
// read value decides, and anything but 0 is manual.
bool CameraPropertiesDialog::isManualMode(int modeId) const {
  const auto found = rows.constFind(modeId);
  if (found != rows.constEnd()) {
    if (!found->hasValue) return false;
    if (found->combo && found->combo->currentIndex() >= 0) {
      // In the table, 1 is the manual choice of all three mode properties.
      return found->combo->currentData().toDouble() == 1.0;
    }
  }
  return lastValues.contains(modeId) && lastValues.value(modeId) != 0;
}

void CameraPropertiesDialog::updateControlStates() {
  for (PropertyRow& row : rows) {
    // A dependent property whose mode has no row is not held back: exposure time stays usable on a
    // camera that offers no exposure mode.
    const bool governed = row.modeId != 0 && rows.contains(row.modeId);
    const bool usable = row.hasValue && isWritable(row.info) && !loading && !operationRunning &&
                        !disconnected && (!governed || isManualMode(row.modeId));
    if (row.slider) row.slider->setEnabled(usable);
    if (row.combo) row.combo->setEnabled(usable);
    // Names are greyed only for mode-dependent rows, showing that the mode is what holds them
    // back.
    if (row.modeId != 0) {
      row.nameLabel->setEnabled(usable);
      if (row.valueLabel) row.valueLabel->setEnabled(usable);
    }
  }
  if (focusUnsupportedHint) {
    focusUnsupportedHint->setVisible(rows.contains(kFocusModeProperty) &&
                                     isManualMode(kFocusModeProperty));
  }
}

// A coarse switch that also covers the navigation and restore buttons. It ignores the modes, so
// after switching on, updateControlStates has to run to lock the dependent rows again;
// onResetFinished gets this through applyValues.
void CameraPropertiesDialog::setControlsEnabled(bool on) {
  for (QPushButton* button : navButtons) button->setEnabled(on);
  if (restoreButton) restoreButton->setEnabled(on);
  for (PropertyRow& row : rows) {
    const bool enabled = on && row.hasValue && isWritable(row.info);
    if (row.slider) row.slider->setEnabled(enabled);
    if (row.combo) row.combo->setEnabled(enabled);
  }
}

void CameraPropertiesDialog::updateBatteryDisplay() {
  if (disconnected || loading || !batterySupported || !batteryBar || !batteryLabel) return;
  if (lastValues.contains(kBatteryProperty)) {
    // Limited to the bar's range, so a reported 130 is shown as 100%.
    const int level = std::clamp(static_cast<int>(lastValues.value(kBatteryProperty)), 0, 100);
    batteryBar->setValue(level);
    batteryLabel->setText(QString::number(level) + QStringLiteral("%"));
  } else {
    batteryBar->setValue(0);
    batteryLabel->setText(QStringLiteral("--"));
  }
}

// Only one message fits, so the order is the priority: disconnection, then a refused write, a
// failed reset and an incomplete read. With none of these the label is hidden.
void CameraPropertiesDialog::updateStatusHint() {
  if (!statusHint) return;
  QString text;
  if (disconnected) {
    text = tr("设备已断开，无法继续调节属性");
  } else if (writeRefused) {
    text = tr("设备未接受此设置，已恢复为设备当前值");
  } else if (lastResetStatus != 0) {
    text = tr("恢复默认失败，请重试");
  } else if (readIncomplete) {
    text = anyValueRead ? tr("部分设备属性读取失败") : tr("无法读取设备属性");
  }
  statusHint->setText(text);
  statusHint->setVisible(!text.isEmpty());
}

void CameraPropertiesDialog::selectPage(int index) {
  // Done for all buttons so that exactly the chosen one is marked; an index out of range leaves
  // none marked.
  for (int k = 0; k < navButtons.size(); ++k) navButtons[k]->setChecked(k == index);
  if (index >= 0 && index < pages.size()) pageStack->setCurrentIndex(index);
  if (scrollArea) {
    // All pages share one scroll area, so without this a new page would open at the old page's
    // scroll position.
    scrollArea->verticalScrollBar()->setValue(0);
    scrollArea->updateGeometry();
  }
}

// The single path by which a control reaches the camera. Each condition is checked again here,
// because a control's signal can arrive while writing is not allowed.
void CameraPropertiesDialog::setPropertyValue(int id, double value) {
  if (disconnected || loading || operationRunning) return;
  const auto found = rows.find(id);
  if (found == rows.end() || !isWritable(found->info) || !found->hasValue) return;
  // A dependent property is written only in manual mode. Mode properties have modeId 0 and so pass
  // this test.
  if (found->modeId != 0 && rows.contains(found->modeId) && !isManualMode(found->modeId)) return;
  // Only the camera the dialog was opened for: after a hot-plug the service may hold another.
  if (!cameraStillOpen()) return;
  const CameraPropertyWrite write = service->writeProperty(id, value);
  const bool refused = write.status != 0;
  if (refused) {
    qWarning().noquote() << "[CameraProperties] write refused property=" << id << "value=" << value
                         << "result=" << write.status;
    // The control shows what the camera holds, not the position the camera did not take.
    if (write.readStatus == 0 && std::isfinite(write.value)) {
      showValue(*found, write.value);
    } else if (lastValues.contains(id)) {
      showValue(*found, lastValues.value(id));
    }
  }
  // The hint is redrawn only when the outcome changes, so a drag with many writes does not refresh
  // it each time. The next accepted write removes the refusal message.
  if (refused != writeRefused) {
    writeRefused = refused;
    updateStatusHint();
  }
}

void CameraPropertiesDialog::restoreDefaults() {
  if (disconnected || loading || operationRunning || !cameraStillOpen()) return;
  // Set before the controls are refreshed, since updateControlStates reads it and setPropertyValue
  // refuses writes while it is set. The old error states are cleared so that the hint describes
  // this run alone.
  operationRunning = true;
  readIncomplete = false;
  writeRefused = false;
  lastResetStatus = 0;
  setControlsEnabled(false);
  updateControlStates();
  updateStatusHint();
  operationProgress->show();
  qInfo().noquote() << "[CameraProperties][Reset] begin device=" + deviceId;
  auto* watcher = new QFutureWatcher<CameraPropertySnapshot>(this);
  tavisk_device_internal* device = dialogDevice;
  connect(watcher, &QFutureWatcher<CameraPropertySnapshot>::finished, this,
          [this, watcher, device] { onResetFinished(watcher, device); });
  // Started after connecting, for the same reason as the initial read. The dialog stays responsive
  // while the reset runs, and onResetFinished ends it.
  watcher->setFuture(service->resetPropertiesAsync(propertyList));
}

void CameraPropertiesDialog::onResetFinished(QFutureWatcher<CameraPropertySnapshot>* watcher,
                                             tavisk_device_internal* device) {
  const std::optional<CameraPropertySnapshot> read = finishedRead(watcher, device);
  if (!read) return;
  const CameraPropertySnapshot& snapshot = *read;
  // Cleared before applyValues, whose call to updateControlStates would otherwise leave every row
  // disabled.
  operationRunning = false;
  operationProgress->hide();
  setControlsEnabled(true);
  readIncomplete = snapshot.status != 0;
  applyValues(snapshot.values);
  // Kept apart from the read status: the reset may fail while the values are read back completely,
  // and the hint names the two differently.
  lastResetStatus = snapshot.resetStatus;
  updateStatusHint();
}

void CameraPropertiesDialog::onDeviceRemoved(const DeviceInfo& info) {
  // Reacts to the removal of this dialog's camera only, and only once, so a repeated signal does
  // not restart the closing timer.
  if (deviceId.isEmpty() || deviceId != info.id || disconnected) return;
  disconnected = true;
  setControlsEnabled(false);
  if (operationProgress) operationProgress->hide();
  updateStatusHint();
  // The button does not exist while the initial read is running. If that read finishes after the
  // removal, finishedRead rejects the dialog.
  if (okButton) {
    okButton->setEnabled(true);
    okButton->setText(tr("知道了"));
  }
  if (!closeTimer) {
    closeTimer = new QTimer(this);
    closeTimer->setSingleShot(true);
    connect(closeTimer, &QTimer::timeout, this, &CameraPropertiesDialog::reject);
  }
  // Leaves the message on screen for 800 ms before the dialog closes by itself.
  closeTimer->start(800);
}

void CameraPropertiesDialog::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslateUi();
  ModalPanel::changeEvent(event);
}

void CameraPropertiesDialog::retranslateUi() {
  setTitle(titleText());
  for (int k = 0; k < navButtons.size(); ++k) navButtons[k]->setText(pageName(pageGroups.at(k)));
  for (PropertyRow& row : rows) {
    const Descriptor* d = descriptorOf(row.info.id);
    // Rows of unknown properties carry a number instead of a translated name, so there is nothing
    // to redo.
    if (!d) continue;
    row.nameLabel->setText(tr(d->label));
    if (!row.combo) continue;
    // The selection is remembered by its data, because clearing the box loses it. A box without a
    // selection stays without one, and the blocker keeps the refill from being written to the
    // camera.
    const bool selected = row.combo->currentIndex() >= 0;
    const QVariant data = row.combo->currentData();
    const QSignalBlocker block(row.combo);
    row.combo->clear();
    fillCombo(row.combo, d, row.info);
    row.combo->setCurrentIndex(selected ? row.combo->findData(data) : -1);
  }
  if (focusUnsupportedHint) focusUnsupportedHint->setText(tr("此设备不支持对焦距离调节"));
  if (batteryTitle) batteryTitle->setText(tr("电量"));
  if (restoreButton) restoreButton->setText(tr("恢复默认"));
  if (okButton) okButton->setText(disconnected ? tr("知道了") : tr("确定"));
  // The hint text is rebuilt from the current flags, so it changes language while keeping its
  // meaning.
  updateStatusHint();
  updateBatteryDisplay();
}
