/*
 * Builds the settings pages into one stacked widget, pairs them with navigation buttons and keeps
 * the image page's three controls in step with ConfigService. The constructor fixes the order:
 * pages first, because the optional ones yield the indexes that decide whether their buttons
 * exist, then the texts, then the stored values, and after these the change signals. From then on
 * a change of a combo or the check box runs saveSettings, which writes all three values. The
 * navigation buttons start without text; retranslateUi fills them at start and again on a language
 * change.
 */
#include "views/settings/SettingsDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QSvgWidget>
#include <QVBoxLayout>
#include <QVariant>

#include "services/ConfigService.h"
#include "services/SystemPermissionService.h"
#include "views/settings/DiagnosticsPanel.h"
#include "views/settings/ScanPedalSettingsPage.h"
#include "views/settings/SettingsLabel.h"
#include "views/settings/SystemPermissionPanel.h"

namespace {

const QString kJpgKey = QStringLiteral("Settings/jpg_compression");
const QString kPdfKey = QStringLiteral("Settings/pdf_img_compression");
const QString kKeepOriginalsKey = QStringLiteral("Settings/book_keep_originals");
// These indexes follow the order in which the constructor adds its first three pages. The optional
// pages come after them and keep their indexes in members, so a page left out cannot shift these.
constexpr int kImagePage = 0;
constexpr int kPedalPage = 1;
constexpr int kAboutPage = 2;

// The position in this list is what gets stored, with index 0 as the default, for both the JPG and
// the PDF combo. Reordering the entries would give values already saved another meaning.
QStringList compressionChoices() {
  return {SettingsDialog::tr("标准压缩"), SettingsDialog::tr("低压缩率"),
          SettingsDialog::tr("高压缩率")};
}

// The system this build runs on and its processor family.
QString platformText() {
#ifdef Q_OS_WIN
  return QStringLiteral("Windows x64");
#else
  return QStringLiteral("Linux x64");
#endif
}

// Renames the items without a change of the current index reaching the settings.
void retitleItems(QComboBox* combo, const QStringList& texts) {
  const int current = combo->currentIndex();
  const QSignalBlocker blocker(combo);
  // The shorter length bounds the loop: three items with two texts would rename items 0 and 1 and
  // leave item 2 as it was.
  for (int i = 0; i < std::min(combo->count(), static_cast<int>(texts.size())); ++i) {
    combo->setItemText(i, texts.at(i));
  }
  combo->setCurrentIndex(current);
}

}  // namespace

SettingsDialog::SettingsDialog(ConfigService* config, QWidget* parent,
                               SystemPermissionService* permissions,
                               DiagnosticsService* diagnostics, ScanPedalInput* pedal)
    : ModalPanel(parent), config_(config) {
  resize(800, 600);
  auto* contentLayout = new QVBoxLayout(contentWidget());
  contentLayout->setContentsMargins(0, 0, 0, 0);
  stack_ = new QStackedWidget(contentWidget());
  contentLayout->addWidget(stack_);

  stack_->addWidget(buildImagePage());
  // Added whether or not pedal is null, which keeps the about page at index 2.
  auto* pedalPage = new ScanPedalSettingsPage(pedal, this);
  stack_->addWidget(pedalPage);
  stack_->addWidget(buildAboutPage());
  // A service that lists no permissions counts as absent. This page gets index 3 and the
  // diagnostics page 4, or 3 when this one is left out.
  if (permissions != nullptr && !permissions->permissions().isEmpty()) {
    permissionIndex_ = stack_->addWidget(new SystemPermissionPanel(permissions, this));
  }
  if (diagnostics != nullptr) {
    diagnosticsIndex_ = stack_->addWidget(new DiagnosticsPanel(diagnostics, this));
  }

  // The buttons are added in an order of their own: about comes last here, while its page has
  // index 2. Handlers therefore name a page index and do not rely on the button's position.
  imageNav_ = addNavButton(QString());
  pedalNav_ = addNavButton(QString());
  pedalNav_->setObjectName(QStringLiteral("scanPedalNav"));
  if (permissionIndex_ >= 0) {
    permissionNav_ = addNavButton(QString());
    permissionNav_->setObjectName(QStringLiteral("systemPermissionNav"));
  }
  if (diagnosticsIndex_ >= 0) diagnosticsNav_ = addNavButton(QString());
  aboutNav_ = addNavButton(QString());

  retranslateUi();
  // Must come before the connections below. With them in place, setting the JPG combo would run
  // saveSettings while the other two controls still showed their initial values, which would
  // overwrite the stored ones.
  loadSettings();

  connect(imageNav_, &QPushButton::clicked, this, [this] { stack_->setCurrentIndex(kImagePage); });
  // toggled also fires when code checks the button, so the page follows setChecked as well as a
  // click. It fires on unchecking too, hence the test.
  connect(pedalNav_, &QPushButton::toggled, this, [this](bool checked) {
    if (checked) stack_->setCurrentIndex(kPedalPage);
  });
  if (permissionNav_ != nullptr) {
    connect(permissionNav_, &QPushButton::toggled, this, [this](bool checked) {
      if (checked) stack_->setCurrentIndex(permissionIndex_);
    });
  }
  if (diagnosticsNav_ != nullptr) {
    connect(diagnosticsNav_, &QPushButton::clicked, this, &SettingsDialog::showDiagnosticsPage);
  }
  connect(aboutNav_, &QPushButton::clicked, this, [this] { stack_->setCurrentIndex(kAboutPage); });
  connect(pedalPage, &ScanPedalSettingsPage::systemPermissionsRequested, this, [this] {
    if (permissionNav_ == nullptr) return;
    // Checking the button switches the page through toggled. The direct call after it covers a
    // button that was already checked, for which toggled stays silent.
    permissionNav_->setChecked(true);
    stack_->setCurrentIndex(permissionIndex_);
  });
  connect(jpgCombo_, qOverload<int>(&QComboBox::currentIndexChanged), this,
          &SettingsDialog::saveSettings);
  connect(pdfCombo_, qOverload<int>(&QComboBox::currentIndexChanged), this,
          &SettingsDialog::saveSettings);
  connect(keepOriginals_, &QCheckBox::toggled, this, &SettingsDialog::saveSettings);
  connect(restoreDefaults_, &QPushButton::clicked, this, &SettingsDialog::restoreImageDefaults);

  // This button is connected to clicked, which setChecked does not emit, so the page is set
  // separately.
  imageNav_->setChecked(true);
  stack_->setCurrentIndex(kImagePage);
}

// Returns the scroll area without a parent; the stacked widget takes ownership when the
// constructor adds it. The controls stay in members for loading, saving and retranslating, so this
// has to run before any of those.
QWidget* SettingsDialog::buildImagePage() {
  auto* scroll = new QScrollArea;
  scroll->setFrameShape(QFrame::NoFrame);
  // Gives the page the scroll area's width, which the wrapped hint needs because the horizontal
  // bar is off.
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* page = new QWidget(scroll);
  scroll->setWidget(page);
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(24, 16, 24, 16);
  layout->setSpacing(0);

  compressionTitle_ = SettingsLabel::make(QStringLiteral("modalSectionTitle"), page);
  layout->addWidget(compressionTitle_);
  layout->addSpacing(14);
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(16);
  grid->setVerticalSpacing(12);
  grid->setColumnMinimumWidth(0, 130);
  grid->setColumnStretch(1, 1);
  jpgLabel_ = SettingsLabel::make(QStringLiteral("modalFieldLabel"), page);
  pdfLabel_ = SettingsLabel::make(QStringLiteral("modalFieldLabel"), page);
  jpgCombo_ = new QComboBox(page);
  pdfCombo_ = new QComboBox(page);
  jpgCombo_->addItems(compressionChoices());
  pdfCombo_->addItems(compressionChoices());
  grid->addWidget(jpgLabel_, 0, 0);
  grid->addWidget(jpgCombo_, 0, 1);
  grid->addWidget(pdfLabel_, 1, 0);
  grid->addWidget(pdfCombo_, 1, 1);
  layout->addLayout(grid);

  layout->addSpacing(28);
  bookTitle_ = SettingsLabel::make(QStringLiteral("modalSectionTitle"), page);
  layout->addWidget(bookTitle_);
  layout->addSpacing(14);
  keepOriginals_ = new QCheckBox(page);
  keepOriginals_->setObjectName(QStringLiteral("keepBookOriginals"));
  layout->addWidget(keepOriginals_);
  layout->addSpacing(8);
  keepOriginalsHint_ = new QLabel(page);
  keepOriginalsHint_->setWordWrap(true);
  layout->addWidget(keepOriginalsHint_);
  layout->addSpacing(20);

  auto* buttonRow = new QHBoxLayout;
  buttonRow->addStretch();
  restoreDefaults_ = new QPushButton(page);
  restoreDefaults_->setObjectName(QStringLiteral("restoreImageDefaults"));
  buttonRow->addWidget(restoreDefaults_);
  layout->addLayout(buttonRow);
  layout->addStretch();
  return scroll;
}

QWidget* SettingsDialog::buildAboutPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 20, 0, 20);
  layout->setSpacing(8);
  layout->setAlignment(Qt::AlignCenter);
  auto* logo = new QSvgWidget(QStringLiteral(":/icons/app.svg"), page);
  logo->setObjectName(QStringLiteral("aboutAppLogo"));
  logo->setFixedSize(72, 72);
  layout->addWidget(logo, 0, Qt::AlignHCenter);
  auto* name = SettingsLabel::make(QStringLiteral("modalAboutAppName"), page);
  name->setText(QStringLiteral("Folivox"));
  name->setAlignment(Qt::AlignCenter);
  layout->addWidget(name);
  version_ = SettingsLabel::make(QStringLiteral("modalAboutVersion"), page);
  // Set once, since neither part is translated. Version 1.2.0 on Windows would read "v1.2.0
  // (Windows x64)".
  version_->setText(
      QStringLiteral("v%1 (%2)").arg(QCoreApplication::applicationVersion(), platformText()));
  version_->setAlignment(Qt::AlignCenter);
  layout->addWidget(version_);
  return page;
}

void SettingsDialog::showDiagnosticsPage() {
  if (diagnosticsNav_ == nullptr) return;
  diagnosticsNav_->setChecked(true);
  stack_->setCurrentIndex(diagnosticsIndex_);
}

// A key that was never saved gives index 0 or an unchecked box. With a null config the controls
// stay as built.
void SettingsDialog::loadSettings() {
  if (config_ == nullptr) return;
  jpgCombo_->setCurrentIndex(config_->value(kJpgKey, 0).toInt());
  pdfCombo_->setCurrentIndex(config_->value(kPdfKey, 0).toInt());
  keepOriginals_->setChecked(config_->value(kKeepOriginalsKey, false).toBool());
}

// Writes all three values whichever control changed, so the stored set matches what the page
// shows.
void SettingsDialog::saveSettings() {
  if (config_ == nullptr) return;
  config_->setValue(kJpgKey, jpgCombo_->currentIndex());
  config_->setValue(kPdfKey, pdfCombo_->currentIndex());
  config_->setValue(kKeepOriginalsKey, keepOriginals_->isChecked());
  // A failed save is logged by the store; the values stay and a later save writes them.
  config_->save();
}

// Signals are blocked while the controls are reset, so the single save at the end writes the
// complete set. Unblocked, each control that changed would first trigger a save of its own, with
// the others not yet reset.
void SettingsDialog::restoreImageDefaults() {
  for (QComboBox* combo : {jpgCombo_, pdfCombo_}) {
    const QSignalBlocker blocker(combo);
    combo->setCurrentIndex(0);
  }
  {
    const QSignalBlocker blocker(keepOriginals_);
    keepOriginals_->setChecked(false);
  }
  saveSettings();
}

// Needs the pages and the three fixed buttons to exist, as only the optional buttons are tested
// for null.
void SettingsDialog::retranslateUi() {
  setTitle(tr("设置"));
  imageNav_->setText(tr("图像"));
  pedalNav_->setText(tr("脚踏板"));
  aboutNav_->setText(tr("关于"));
  if (permissionNav_ != nullptr) permissionNav_->setText(tr("系统权限"));
  if (diagnosticsNav_ != nullptr) diagnosticsNav_->setText(tr("设备诊断"));
  compressionTitle_->setText(tr("图像压缩选项"));
  bookTitle_->setText(tr("书籍扫描"));
  jpgLabel_->setText(tr("JPG(图像)"));
  pdfLabel_->setText(tr("PDF(图像)"));
  keepOriginals_->setText(tr("保留书扫原图"));
  keepOriginalsHint_->setText(tr("保留拍摄原图，便于重新处理，会占用额外磁盘空间。"));
  const QString tip =
      tr("保存未经裁剪、展平的拍摄原图，便于重新调整，会占用额外磁盘空间。此设置对后续扫描生效。"
         "关闭后，成功保存结果的原图将在下次扫描或退出时清理；失败、取消或尚未完整导出时仍保留。"
         "清理后无法重新调整历史书页。");
  keepOriginals_->setToolTip(tip);
  keepOriginalsHint_->setToolTip(tip);
  restoreDefaults_->setText(tr("恢复默认"));
  // Renaming in place keeps the user's choice; clearing and refilling the combo would lose it.
  retitleItems(jpgCombo_, compressionChoices());
  retitleItems(pdfCombo_, compressionChoices());
}

void SettingsDialog::onCloseButtonClicked() {
  saveSettings();
  accept();
}

void SettingsDialog::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslateUi();
  ModalPanel::changeEvent(event);
}
