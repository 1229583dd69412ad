/*
 * Keeps a working copy of the page's boxes and modes in `m_uiData` and moves it between the form,
 * the stored params and the view. `preUpdateUI` comes first and shows the stored state with the
 * groups disabled; `postUpdateUI` then puts the task's state in its place and enables them. An
 * edit changes `m_uiData`, is written out by `commitCurrentParams` and, where others must redraw
 * or reprocess, is signalled. Code that sets widgets itself holds `blockConnections`, so that it
 * is not taken for an edit.
 */
#include "select_content/OptionsWidget.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/CollapsibleGroupBox.h"
#include "core/UnitsProvider.h"
#include "select_content/ApplyDialog.h"
#include "select_content/Settings.h"

namespace select_content {

namespace {

// Auto-exclusive buttons form a group per parent widget, so the page buttons and the content
// buttons must keep different parents, or picking a mode for one box would uncheck the other's.
QPushButton* modeButton(const char* name, const QString& text, QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(name);
  button->setCheckable(true);
  button->setAutoExclusive(true);
  return button;
}

QDoubleSpinBox* sizeSpinBox(const char* name, QWidget* parent) {
  auto* spinBox = new QDoubleSpinBox(parent);
  spinBox->setObjectName(name);
  spinBox->setDecimals(1);
  spinBox->setMinimum(0.1);
  spinBox->setMaximum(99999);
  // A size applies once typed: while typing, a first digit would be a box smaller than the
  // content, which the view grows back and reports, rewriting the field under the user.
  spinBox->setKeyboardTracking(false);
  return spinBox;
}

}  // namespace

OptionsWidget::OptionsWidget(std::shared_ptr<Settings> settings,
                             const PageSelectionAccessor& pageSelectionAccessor)
    : StageOptionsWidget(pageSelectionAccessor), m_settings(std::move(settings)) {
  // The connections use the widget pointers, which are null until the form is built.
  buildForm();
  setupUiConnections();
}

OptionsWidget::~OptionsWidget() = default;

void OptionsWidget::buildForm() {
  QVBoxLayout* layout = startForm("select_content__OptionsWidget", "verticalLayout");
  resize(216, 364);
  m_groupBox = new QGroupBox(this);
  m_groupBox->setObjectName("groupBox");
  auto* groupLayout = new QVBoxLayout(m_groupBox);

  m_pageBoxGroup = new CollapsibleGroupBox(m_groupBox);
  m_pageBoxGroup->setObjectName("pageBoxGroup");
  m_pageBoxGroup->setTitle(tr("Page Box"));
  m_pageBoxGroup->setAlignment(Qt::AlignCenter);
  auto* pageLayout = new QVBoxLayout(m_pageBoxGroup);
  m_pageDetectDisableBtn = modeButton("pageDetectDisableBtn", tr("Disable"), m_pageBoxGroup);
  m_pageDetectDisableBtn->setChecked(true);
  m_pageDetectAutoBtn = modeButton("pageDetectAutoBtn", tr("Auto"), m_pageBoxGroup);
  m_pageDetectManualBtn = modeButton("pageDetectManualBtn", tr("Manual"), m_pageBoxGroup);
  auto* firstRow = new QHBoxLayout;
  firstRow->addWidget(m_pageDetectDisableBtn);
  pageLayout->addLayout(firstRow);
  auto* secondRow = new QHBoxLayout;
  secondRow->addWidget(m_pageDetectAutoBtn);
  secondRow->addWidget(m_pageDetectManualBtn);
  pageLayout->addLayout(secondRow);

  m_pageDetectOptions = new QGroupBox(tr("Options"), m_pageBoxGroup);
  m_pageDetectOptions->setObjectName("pageDetectOptions");
  auto* optionsLayout = new QVBoxLayout(m_pageDetectOptions);
  optionsLayout->setSpacing(4);
  optionsLayout->setContentsMargins(9, 9, 9, 9);
  m_fineTuneBtn = new QCheckBox(tr("Fine Tune Page Corners"), m_pageDetectOptions);
  m_fineTuneBtn->setObjectName("fineTuneBtn");
  m_fineTuneBtn->setToolTip(tr("Shift with corners while they are in black. "));
  optionsLayout->addWidget(m_fineTuneBtn);
  m_dimensionsWidget = new QWidget(m_pageDetectOptions);
  m_dimensionsWidget->setObjectName("dimensionsWidget");
  auto* dimensions = new QGridLayout(m_dimensionsWidget);
  dimensions->setContentsMargins(0, 0, 0, 0);
  auto* widthLabel = new QLabel(tr("Width"), m_dimensionsWidget);
  widthLabel->setObjectName("label");
  auto* heightLabel = new QLabel(tr("Height"), m_dimensionsWidget);
  heightLabel->setObjectName("label_2");
  m_widthSpinBox = sizeSpinBox("widthSpinBox", m_dimensionsWidget);
  m_heightSpinBox = sizeSpinBox("heightSpinBox", m_dimensionsWidget);
  dimensions->addWidget(widthLabel, 0, 0);
  dimensions->addWidget(m_widthSpinBox, 0, 1);
  dimensions->addWidget(heightLabel, 1, 0);
  dimensions->addWidget(m_heightSpinBox, 1, 1);
  optionsLayout->addLayout(centredRow(nullptr, {m_dimensionsWidget}));
  pageLayout->addWidget(m_pageDetectOptions);
  groupLayout->addWidget(m_pageBoxGroup);

  m_contentBoxGroup = new CollapsibleGroupBox(m_groupBox);
  m_contentBoxGroup->setObjectName("contentBoxGroup");
  m_contentBoxGroup->setTitle(tr("Content Box"));
  m_contentBoxGroup->setAlignment(Qt::AlignCenter);
  auto* contentLayout = new QVBoxLayout(m_contentBoxGroup);
  m_contentDetectDisableBtn =
      modeButton("contentDetectDisableBtn", tr("Disable"), m_contentBoxGroup);
  m_contentDetectAutoBtn = modeButton("contentDetectAutoBtn", tr("Auto"), m_contentBoxGroup);
  m_contentDetectAutoBtn->setChecked(true);
  m_contentDetectManualBtn = modeButton("contentDetectManualBtn", tr("Manual"), m_contentBoxGroup);
  auto* contentFirstRow = new QHBoxLayout;
  contentFirstRow->addWidget(m_contentDetectDisableBtn);
  contentLayout->addLayout(contentFirstRow);
  auto* contentSecondRow = new QHBoxLayout;
  contentSecondRow->addWidget(m_contentDetectAutoBtn);
  contentSecondRow->addWidget(m_contentDetectManualBtn);
  contentLayout->addLayout(contentSecondRow);
  groupLayout->addWidget(m_contentBoxGroup);
  layout->addWidget(m_groupBox);

  m_applyToBtn = new QPushButton(tr("Apply to ..."), this);
  m_applyToBtn->setObjectName("applyToBtn");
  layout->addLayout(centredRow(nullptr, {m_applyToBtn}));
  layout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
}

void OptionsWidget::setupUiConnections() {
  const auto valueChanged = qOverload<double>(&QDoubleSpinBox::valueChanged);
  addConnection(
      connect(m_widthSpinBox, valueChanged, this, &OptionsWidget::dimensionsChangedLocally));
  addConnection(
      connect(m_heightSpinBox, valueChanged, this, &OptionsWidget::dimensionsChangedLocally));
  // The modes act on press, not on release.
  const auto onPress = [this](QPushButton* button, auto slot, AutoManualMode mode) {
    // A press comes before the button's checked state changes, so the mode travels in the lambda
    // instead of being read from the button. `setChecked` emits no `pressed`, so checking a button
    // from code does not land in these slots.
    addConnection(
        connect(button, &QPushButton::pressed, this, [this, slot, mode] { (this->*slot)(mode); }));
  };
  onPress(m_contentDetectAutoBtn, &OptionsWidget::contentDetectToggled, AutoManualMode::MODE_AUTO);
  onPress(m_contentDetectManualBtn, &OptionsWidget::contentDetectToggled,
          AutoManualMode::MODE_MANUAL);
  onPress(m_contentDetectDisableBtn, &OptionsWidget::contentDetectToggled,
          AutoManualMode::MODE_DISABLED);
  onPress(m_pageDetectAutoBtn, &OptionsWidget::pageDetectToggled, AutoManualMode::MODE_AUTO);
  onPress(m_pageDetectManualBtn, &OptionsWidget::pageDetectToggled, AutoManualMode::MODE_MANUAL);
  onPress(m_pageDetectDisableBtn, &OptionsWidget::pageDetectToggled, AutoManualMode::MODE_DISABLED);
  addConnection(
      connect(m_fineTuneBtn, &QCheckBox::toggled, this, &OptionsWidget::fineTuningChanged));
  addConnection(
      connect(m_applyToBtn, &QPushButton::clicked, this, &OptionsWidget::showApplyToDialog));
}

// Without stored params the defaults of `UiData` stand: null boxes, content on automatic, page box
// disabled. The previous page's state is replaced as a whole, so none of it can be committed under
// the new `m_pageId`.
void OptionsWidget::preUpdateUI(const PageId& pageId) {
  const auto block = blockConnections();
  m_pageId = pageId;
  m_dpi = m_pageSelectionAccessor.allPages().pageInfoOf(pageId).metadata().dpi();
  // The stored boxes until the task reports.
  UiData data;
  if (const std::optional<Params> params = m_settings->getPageParams(pageId)) {
    data.contentRect = params->contentRect;
    data.pageRect = params->pageRect;
    data.dependencies = params->dependencies;
    data.contentDetectionMode = params->contentDetectionMode;
    data.pageDetectionMode = params->pageDetectionMode;
    data.fineTuneCorners = params->fineTuneCorners;
  }
  m_uiData = data;
  m_contentBoxGroup->setEnabled(false);
  m_pageBoxGroup->setEnabled(false);
  m_pageDetectOptions->setVisible(false);
  m_fineTuneBtn->setVisible(false);
  m_dimensionsWidget->setVisible(false);
  // Comes last because it fills the size fields from `m_uiData` and `m_dpi`, both set above.
  updateUnits(UnitsProvider::getInstance().getUnits());
}

// Relies on `preUpdateUI` having set `m_pageId` and `m_dpi`, as `UiData` has no field for either.
void OptionsWidget::postUpdateUI(const UiData& uiData) {
  const auto block = blockConnections();
  m_uiData = uiData;
  checkModeButtons();
  m_contentBoxGroup->setEnabled(true);
  m_pageBoxGroup->setEnabled(true);
  updatePageDetectOptionsDisplay();
  updatePageRectSize(m_uiData.pageRect.size());
}

void OptionsWidget::checkModeButtons() {
  const auto pick = [](AutoManualMode mode, QPushButton* autoBtn, QPushButton* manualBtn,
                       QPushButton* disableBtn) {
    return mode == AutoManualMode::MODE_AUTO     ? autoBtn
           : mode == AutoManualMode::MODE_MANUAL ? manualBtn
                                                 : disableBtn;
  };
  pick(m_uiData.contentDetectionMode, m_contentDetectAutoBtn, m_contentDetectManualBtn,
       m_contentDetectDisableBtn)
      ->setChecked(true);
  pick(m_uiData.pageDetectionMode, m_pageDetectAutoBtn, m_pageDetectManualBtn,
       m_pageDetectDisableBtn)
      ->setChecked(true);
}

// A spin box rounds to its current number of decimals, so the precision must change before the
// value is set: 21.59 cm with one decimal would show as 21.6. The sizes are computed again from
// the pixel box, not from the fields, so switching units does not add up rounding.
void OptionsWidget::updateUnits(Units units) {
  {
    const auto block = blockConnections();
    const bool fine = units == CENTIMETRES || units == INCHES;
    for (QDoubleSpinBox* spinBox : {m_widthSpinBox, m_heightSpinBox}) {
      spinBox->setDecimals(fine ? 2 : 1);
      spinBox->setSingleStep(fine ? 0.01 : 1.0);
    }
  }
  updatePageRectSize(m_uiData.pageRect.size());
}

// Fills the fields only; `m_uiData` stays as it is. Without the block, setting the width would run
// `dimensionsChangedLocally` while the height field still holds the old value, and that mix would
// be stored. At 300 dpi in millimetres, 2480 pixels become 209.97 and show as 210.0.
void OptionsWidget::updatePageRectSize(const QSizeF& size) {
  const auto block = blockConnections();
  double width = size.width();
  double height = size.height();
  UnitsProvider::getInstance().convertFrom(width, height, PIXELS, m_dpi);
  m_widthSpinBox->setValue(width);
  m_heightSpinBox->setValue(height);
}

// Both fields are read, whichever one changed. The top left corner stays put, so the box grows to
// the right and downward: a box at x = 100 set to a width of 900 pixels ends at x = 1000.
void OptionsWidget::dimensionsChangedLocally(double) {
  double width = m_widthSpinBox->value();
  double height = m_heightSpinBox->value();
  UnitsProvider::getInstance().convertTo(width, height, PIXELS, m_dpi);
  // Stored here: the view reports the box back only when it had to grow around the content.
  m_uiData.pageRect = QRectF(m_uiData.pageRect.topLeft(), QSizeF(width, height));
  commitCurrentParams();
  emit pageRectChangedLocally(m_uiData.pageRect);
}

// Writes the whole working copy as the page's params, so callers update `m_uiData` first. Only
// manual mode is entered in the dependencies. After Manual and then Auto, the params say automatic
// while the dependencies still say manual, and the two differ until a task hands over new ones.
void OptionsWidget::commitCurrentParams() {
  if (m_uiData.contentDetectionMode == AutoManualMode::MODE_MANUAL) {
    m_uiData.dependencies.setContentDetectionMode(AutoManualMode::MODE_MANUAL);
  }
  if (m_uiData.pageDetectionMode == AutoManualMode::MODE_MANUAL) {
    m_uiData.dependencies.setPageDetectionMode(AutoManualMode::MODE_MANUAL);
  }
  Params params(m_uiData.dependencies);
  params.contentRect = m_uiData.contentRect;
  params.contentSizeMM = m_uiData.sizeConverter.sizeMM(m_uiData.contentRect);
  params.pageRect = m_uiData.pageRect;
  params.contentDetectionMode = m_uiData.contentDetectionMode;
  params.pageDetectionMode = m_uiData.pageDetectionMode;
  params.fineTuneCorners = m_uiData.fineTuneCorners;
  m_settings->setPageParams(m_pageId, params);
}

// Disabled hides the options altogether, automatic leaves only the fine tuning choice and manual
// only the size fields. The block keeps `setChecked` from running `fineTuningChanged`, which would
// store the params and could ask for a reload in mid-update.
void OptionsWidget::updatePageDetectOptionsDisplay() {
  const auto block = blockConnections();
  const AutoManualMode mode = m_uiData.pageDetectionMode;
  m_fineTuneBtn->setChecked(m_uiData.fineTuneCorners);
  m_pageDetectOptions->setVisible(mode != AutoManualMode::MODE_DISABLED);
  m_fineTuneBtn->setVisible(mode == AutoManualMode::MODE_AUTO);
  m_dimensionsWidget->setVisible(mode == AutoManualMode::MODE_MANUAL);
}

// Manual mode keeps the present box, so there is nothing to detect and no reload. The params are
// committed before the signal because a reload starts from the stored ones.
void OptionsWidget::contentDetectToggled(AutoManualMode mode) {
  m_uiData.contentDetectionMode = mode;
  commitCurrentParams();
  if (mode != AutoManualMode::MODE_MANUAL) emit reloadRequested();
}

void OptionsWidget::pageDetectToggled(AutoManualMode mode) {
  // Has to be worked out before the old mode is overwritten.
  const bool manualAfterDisabled = m_uiData.pageDetectionMode == AutoManualMode::MODE_DISABLED &&
                                   mode == AutoManualMode::MODE_MANUAL;
  m_uiData.pageDetectionMode = mode;
  updatePageDetectOptionsDisplay();
  commitCurrentParams();
  // Going from automatic to manual signals nothing: the box is already on view and stays the same.
  if (mode != AutoManualMode::MODE_MANUAL) {
    emit reloadRequested();
  } else if (manualAfterDisabled) {
    // The view kept the page box all along; it only shows it now.
    emit pageRectStateChanged(true);
    emit invalidateThumbnail(m_pageId);
  }
}

// Fine tuning takes part only in automatic page detection; in the other modes the choice is just
// stored.
void OptionsWidget::fineTuningChanged(bool checked) {
  m_uiData.fineTuneCorners = checked;
  commitCurrentParams();
  if (m_uiData.pageDetectionMode == AutoManualMode::MODE_AUTO) emit reloadRequested();
}

// An edit by hand switches the mode to manual, whatever it was. The box needs no detection, so it
// is stored without a reload and only the thumbnail is renewed.
void OptionsWidget::manualContentRectSet(const QRectF& contentRect) {
  m_uiData.contentRect = contentRect;
  m_uiData.contentDetectionMode = AutoManualMode::MODE_MANUAL;
  {
    const auto block = blockConnections();
    m_contentDetectManualBtn->setChecked(true);
  }
  commitCurrentParams();
  emit invalidateThumbnail(m_pageId);
}

// The new mode must be in `m_uiData` before `updatePageDetectOptionsDisplay`, which reads it from
// there. The size fields are filled under a block and `pageRectChangedLocally` is not emitted, so
// the box does not bounce back to the view.
void OptionsWidget::manualPageRectSet(const QRectF& pageRect) {
  m_uiData.pageRect = pageRect;
  m_uiData.pageDetectionMode = AutoManualMode::MODE_MANUAL;
  {
    const auto block = blockConnections();
    m_pageDetectManualBtn->setChecked(true);
  }
  updatePageDetectOptionsDisplay();
  updatePageRectSize(pageRect.size());
  commitCurrentParams();
  emit invalidateThumbnail(m_pageId);
}

// `show` does not wait: the choice arrives later through `applySelection`, and the dialog deletes
// itself once closed.
void OptionsWidget::showApplyToDialog() {
  auto* dialog = new ApplyDialog(this, m_pageId, m_pageSelectionAccessor);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  connect(dialog, &ApplyDialog::applySelection, this, &OptionsWidget::applySelection);
  dialog->show();
}

// The two flags count only for a box in manual mode. A target with no stored params takes
// everything from the template, as it has no box of its own to keep.
void OptionsWidget::applySelection(const std::set<PageId>& pages, bool applyContentBox,
                                   bool applyPageBox) {
  if (pages.empty()) return;
  // Empty dependencies match no page's, so every target finds what is not carried over.
  Params templateParams{Dependencies()};
  templateParams.contentRect = m_uiData.contentRect;
  templateParams.contentSizeMM = m_uiData.sizeConverter.sizeMM(m_uiData.contentRect);
  templateParams.pageRect = m_uiData.pageRect;
  templateParams.contentDetectionMode = m_uiData.contentDetectionMode;
  templateParams.pageDetectionMode = m_uiData.pageDetectionMode;
  templateParams.fineTuneCorners = m_uiData.fineTuneCorners;

  for (const PageId& page : pages) {
    // The current page's params were stored with each edit, and the template would wipe its
    // dependencies.
    if (page == m_pageId) continue;
    Params params = templateParams;
    if (const std::optional<Params> stored = m_settings->getPageParams(page)) {
      // The page box is settled first, since the content box is placed relative to it below. With
      // this page's box at (100, 50) and the target keeping one at (130, 40), the content box
      // moves by (30, -10); when the page box is carried over too, the shift is zero.
      if (m_uiData.pageDetectionMode == AutoManualMode::MODE_MANUAL && !applyPageBox) {
        params.pageRect = stored->pageRect;
      }
      if (m_uiData.contentDetectionMode == AutoManualMode::MODE_MANUAL) {
        if (!applyContentBox) {
          params.contentRect = stored->contentRect;
        } else if (!params.contentRect.isEmpty()) {
          // The content keeps its place relative to the page box.
          params.contentRect.translate(params.pageRect.topLeft() - m_uiData.pageRect.topLeft());
        }
      }
    }
    m_settings->setPageParams(page, params);
  }
  if (pages.size() == 1) {
    emit invalidateThumbnail(*pages.begin());
  } else {
    emit invalidateAllThumbnails();
  }
  emit reloadRequested();
}

}  // namespace select_content
