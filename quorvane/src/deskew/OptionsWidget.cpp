/*
 * Keeps the panel's widgets, its working copy of the page's angle and the stored settings in
 * agreement. preUpdateUI starts a page with the angle and mode controls disabled, and postUpdateUI
 * enables them with the task's result. From then on an edit in the box or in the view marks the
 * angle manual, stores it and refreshes the thumbnail. Code that sets these widgets blocks the
 * panel's registered connections first, so that filling in a value is not taken for a user's edit.
 */
#include "deskew/OptionsWidget.h"

#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "core/CollapsibleGroupBox.h"
#include "deskew/ApplyDialog.h"
#include "deskew/Settings.h"

namespace deskew {

namespace {

// The widest skew the stage offers, either way.
constexpr double kDeskewMaxAngle = 45.0;

}  // namespace

OptionsWidget::OptionsWidget(std::shared_ptr<Settings> settings,
                             const PageSelectionAccessor& pageSelectionAccessor)
    : StageOptionsWidget(pageSelectionAccessor), m_settings(std::move(settings)) {
  buildForm();
  m_angleSpinBox->setSuffix(QChar(0x00B0));
  m_angleSpinBox->setRange(-kDeskewMaxAngle, kDeskewMaxAngle);
  m_angleSpinBox->adjustSize();
  // Runs before the connections exist, so the jump to the minimum value inside it cannot be stored
  // as a manual angle.
  showNoAngle();
  setupUiConnections();
}

OptionsWidget::~OptionsWidget() = default;

void OptionsWidget::buildForm() {
  QVBoxLayout* layout = startForm("deskew__OptionsWidget", "vboxLayout");
  resize(220, 146);
  auto* group = new CollapsibleGroupBox(this);
  group->setObjectName("deskewGroupBox");
  group->setTitle(tr("Deskew"));
  group->setAlignment(Qt::AlignCenter);
  auto* groupLayout = new QVBoxLayout(group);
  groupLayout->setObjectName("verticalLayout");

  auto* modeRow = new QHBoxLayout;
  modeRow->setObjectName("hboxLayout");
  const auto modeButton = [group, modeRow](const char* name, const QString& text) {
    auto* button = new QPushButton(text, group);
    button->setObjectName(name);
    button->setCheckable(true);
    button->setAutoExclusive(true);
    modeRow->addWidget(button);
    return button;
  };
  m_autoBtn = modeButton("autoBtn", tr("Auto"));
  m_autoBtn->setChecked(true);
  m_manualBtn = modeButton("manualBtn", tr("Manual"));
  groupLayout->addLayout(modeRow);

  m_angleSpinBox = new QDoubleSpinBox(group);
  m_angleSpinBox->setObjectName("angleSpinBox");
  m_angleSpinBox->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  m_angleSpinBox->setSingleStep(0.01);
  groupLayout->addLayout(centredRow("hboxLayout1", {m_angleSpinBox}));

  m_applyDeskewBtn = new QPushButton(tr("Apply To ..."), group);
  m_applyDeskewBtn->setObjectName("applyDeskewBtn");
  groupLayout->addLayout(centredRow("horizontalLayout", {m_applyDeskewBtn}));
  layout->addWidget(group);
  layout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
}

void OptionsWidget::setupUiConnections() {
  addConnection(connect(m_angleSpinBox, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
                        &OptionsWidget::spinBoxValueChanged));
  // The two auto-exclusive buttons share a parent, so checking one unchecks the other, and
  // watching this one alone reports each switch once.
  addConnection(connect(m_autoBtn, &QPushButton::toggled, this, &OptionsWidget::modeChanged));
  addConnection(
      connect(m_applyDeskewBtn, &QPushButton::clicked, this, &OptionsWidget::showDeskewDialog));
}

void OptionsWidget::preUpdateUI(const PageId& pageId) {
  const auto block = blockConnections();
  m_pageId = pageId;
  // The stored angle until the task reports.
  const std::optional<Params> params = m_settings->getPageParams(pageId);
  // The Apply To button stays enabled while the page is processed and copies from m_uiData, so
  // this must already describe the new page. A page without params starts at 0 and automatic.
  m_uiData = params ? UiData{params->angleDegrees, params->dependencies, params->mode} : UiData();
  showNoAngle();
  m_autoBtn->setChecked(true);
  m_autoBtn->setEnabled(false);
  m_manualBtn->setEnabled(false);
}

void OptionsWidget::postUpdateUI(const UiData& uiData) {
  const auto block = blockConnections();
  m_uiData = uiData;
  m_autoBtn->setEnabled(true);
  m_manualBtn->setEnabled(true);
  (uiData.mode == AutoManualMode::MODE_MANUAL ? m_manualBtn : m_autoBtn)->setChecked(true);
  showAngle(-uiData.effectiveAngleDegrees);
}

void OptionsWidget::showNoAngle() {
  const auto block = blockConnections();
  // A spin box shows its special text in place of its minimum value, so the value has to be -45
  // for the question mark to appear.
  m_angleSpinBox->setSpecialValueText("?");
  m_angleSpinBox->setAlignment(Qt::AlignCenter);
  m_angleSpinBox->setValue(m_angleSpinBox->minimum());
  m_angleSpinBox->setEnabled(false);
}

void OptionsWidget::showAngle(double value) {
  const auto block = blockConnections();
  // If the special text stayed, a real value of -45 would show as a question mark.
  m_angleSpinBox->setSpecialValueText(QString());
  m_angleSpinBox->setValue(value);
  m_angleSpinBox->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  m_angleSpinBox->setEnabled(true);
}

void OptionsWidget::spinBoxValueChanged(double value) {
  const auto block = blockConnections();
  // An entry of 1.5 is stored as -1.5. Checking m_manualBtn below unchecks m_autoBtn, and without
  // the block modeChanged would store the same params again.
  m_uiData.effectiveAngleDegrees = -value;
  m_uiData.mode = AutoManualMode::MODE_MANUAL;
  m_manualBtn->setChecked(true);
  storeManualParams();
  emit manualDeskewAngleSet(m_uiData.effectiveAngleDegrees);
  emit invalidateThumbnail(m_pageId);
}

// Does not emit manualDeskewAngleSet, so nothing goes back to the view. The stored angle is the
// unrounded one: 2.345678 is kept while the box, with its default two decimals, shows -2.35.
void OptionsWidget::manualDeskewAngleSetExternally(double degrees) {
  m_uiData.effectiveAngleDegrees = degrees;
  m_uiData.mode = AutoManualMode::MODE_MANUAL;
  {
    const auto block = blockConnections();
    m_manualBtn->setChecked(true);
  }
  showAngle(-degrees);
  storeManualParams();
  emit invalidateThumbnail(m_pageId);
}

void OptionsWidget::modeChanged(bool autoChecked) {
  if (autoChecked) {
    m_uiData.mode = AutoManualMode::MODE_AUTO;
    // Removing the params makes the next run measure afresh, since the task would keep a stored
    // manual angle. Switching to manual only stores the angle already in force, so it needs no
    // reload.
    m_settings->removePageParams(m_pageId);
    emit reloadRequested();
  } else {
    m_uiData.mode = AutoManualMode::MODE_MANUAL;
    storeManualParams();
  }
}

void OptionsWidget::storeManualParams() {
  m_settings->setPageParams(
      m_pageId, Params(m_uiData.effectiveAngleDegrees, m_uiData.dependencies, m_uiData.mode));
}

void OptionsWidget::showDeskewDialog() {
  auto* dialog = new ApplyDialog(this, m_pageId, m_pageSelectionAccessor);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowTitle(tr("Apply Deskew"));
  connect(dialog, &ApplyDialog::appliedTo, this, &OptionsWidget::appliedTo);
  connect(dialog, &ApplyDialog::appliedToAllPages, this, &OptionsWidget::appliedToAllPages);
  dialog->show();
}

void OptionsWidget::applyToPages(const std::set<PageId>& pages) {
  // The current page's dependencies go with the angle.
  const Params params(m_uiData.effectiveAngleDegrees, m_uiData.dependencies, m_uiData.mode);
  // On a page with another outline, a copied manual angle is kept and the task replaces the
  // dependencies with that page's own; a copied automatic angle is measured again there.
  for (const PageId& page : pages) m_settings->setPageParams(page, params);
}

void OptionsWidget::appliedTo(const std::set<PageId>& pages) {
  if (pages.empty()) return;
  applyToPages(pages);
  if (pages.size() == 1) {
    emit invalidateThumbnail(*pages.begin());
  } else {
    emit invalidateAllThumbnails();
  }
}

void OptionsWidget::appliedToAllPages(const std::set<PageId>& pages) {
  if (pages.empty()) return;
  applyToPages(pages);
  emit invalidateAllThumbnails();
}

}  // namespace deskew
