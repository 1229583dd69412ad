/*
 * Builds the split panel and keeps three things in step: the buttons, the current page's UiData
 * and the stored settings. For each page preUpdateUI shows what is stored, then postUpdateUI
 * replaces it with the task's result; both take blockConnections() first, so that buttons set in
 * code do not act as user choices. User actions arrive in the slots, which write a PageUpdate to
 * Settings and then either request a reload or announce the new layout themselves.
 */
#include "page_split/OptionsWidget.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/CollapsibleGroupBox.h"
#include "core/IconProvider.h"
#include "core/ProjectPages.h"
#include "page_split/LayoutFitting.h"
#include "page_split/Settings.h"
#include "page_split/SplitModeDialog.h"

namespace page_split {

namespace {

QSpacerItem* splitPanelSpacer() {
  return new QSpacerItem(1, 1, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

// Equal expanding spacers at both ends share the spare width, which centres the widgets. The row
// has no parent until the caller adds it to a layout.
QHBoxLayout* splitPanelCentredRow(std::initializer_list<QWidget*> widgets) {
  auto* row = new QHBoxLayout;
  row->addItem(splitPanelSpacer());
  for (QWidget* widget : widgets) row->addWidget(widget);
  row->addItem(splitPanelSpacer());
  return row;
}

}  // namespace

OptionsWidget::OptionsWidget(std::shared_ptr<Settings> settings,
                             std::shared_ptr<ProjectPages> pages,
                             const PageSelectionAccessor& pageSelectionAccessor)
    : StageOptionsWidget(pageSelectionAccessor),
      m_settings(std::move(settings)),
      m_pages(std::move(pages)) {
  // Has to come first: the icons, the button group and the connections below all use widgets it
  // creates.
  buildForm();
  const IconProvider& icons = IconProvider::getInstance();
  m_singlePageUncutBtn->setIcon(icons.getIcon("single_page_uncut"));
  m_pagePlusOffcutBtn->setIcon(icons.getIcon("right_page_plus_offcut"));
  m_twoPagesBtn->setIcon(icons.getIcon("two_pages"));
  m_splitLineModes = new QButtonGroup(this);
  m_splitLineModes->addButton(m_autoBtn);
  m_splitLineModes->addButton(m_manualBtn);
  setupUiConnections();
}

OptionsWidget::~OptionsWidget() = default;

void OptionsWidget::buildForm() {
  setObjectName("page_split__OptionsWidget");
  setWindowTitle(tr("Form"));
  resize(199, 219);
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
  auto* layout = new QVBoxLayout(this);

  auto* layoutGroup = new CollapsibleGroupBox(this);
  layoutGroup->setObjectName("pageLayoutGroup");
  layoutGroup->setTitle(tr("Page Layout"));
  layoutGroup->setAlignment(Qt::AlignCenter);
  auto* layoutGroupLayout = new QVBoxLayout(layoutGroup);
  // Auto-exclusion works among buttons with the same parent, so the three must all be children of
  // layoutGroup to release one another.
  const auto layoutButton = [layoutGroup](const char* name, const char* icon) {
    auto* button = new QToolButton(layoutGroup);
    button->setObjectName(name);
    button->setIcon(QIcon(icon));
    button->setIconSize(QSize(32, 32));
    button->setCheckable(true);
    button->setAutoExclusive(true);
    return button;
  };
  m_singlePageUncutBtn = layoutButton("singlePageUncutBtn", ":/icons/single_page_uncut.svg");
  m_pagePlusOffcutBtn = layoutButton("pagePlusOffcutBtn", ":/icons/right_page_plus_offcut.svg");
  m_twoPagesBtn = layoutButton("twoPagesBtn", ":/icons/two_pages.svg");
  layoutGroupLayout->addLayout(
      splitPanelCentredRow({m_singlePageUncutBtn, m_pagePlusOffcutBtn, m_twoPagesBtn}));
  m_scopeLabel = new QLabel("?", layoutGroup);
  m_scopeLabel->setObjectName("scopeLabel");
  m_scopeLabel->setAlignment(Qt::AlignCenter);
  layoutGroupLayout->addWidget(m_scopeLabel);
  m_changeBtn = new QPushButton(tr("Change ..."), layoutGroup);
  m_changeBtn->setObjectName("changeBtn");
  layoutGroupLayout->addLayout(splitPanelCentredRow({m_changeBtn}));
  layout->addWidget(layoutGroup);

  auto* lineGroup = new CollapsibleGroupBox(this);
  m_splitLineGroup = lineGroup;
  lineGroup->setObjectName("splitLineGroup");
  lineGroup->setTitle(tr("Split Line"));
  lineGroup->setAlignment(Qt::AlignCenter);
  auto* lineLayout = new QHBoxLayout(lineGroup);
  lineLayout->setSpacing(9);
  lineLayout->setContentsMargins(9, 9, 9, 9);
  const auto modeButton = [lineGroup, lineLayout](const char* name, const QString& text) {
    auto* button = new QPushButton(text, lineGroup);
    button->setObjectName(name);
    button->setCheckable(true);
    button->setAutoExclusive(true);
    lineLayout->addWidget(button);
    return button;
  };
  m_autoBtn = modeButton("autoBtn", tr("Auto"));
  // Checked before any connection exists, so this does not reach splitLineModeChanged.
  m_autoBtn->setChecked(true);
  m_manualBtn = modeButton("manualBtn", tr("Manual"));
  layout->addWidget(lineGroup);
  layout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
}

void OptionsWidget::setupUiConnections() {
  // The toggled signal fires for the button being released as well as for the one being checked,
  // so a single choice can call the slot twice.
  for (QToolButton* button : {m_singlePageUncutBtn, m_pagePlusOffcutBtn, m_twoPagesBtn}) {
    addConnection(
        connect(button, &QToolButton::toggled, this, &OptionsWidget::layoutTypeButtonToggled));
  }
  addConnection(
      connect(m_changeBtn, &QPushButton::clicked, this, &OptionsWidget::showChangeDialog));
  // The automatic button alone is enough: the two modes are exclusive, so checking the manual one
  // releases this one and delivers false.
  addConnection(
      connect(m_autoBtn, &QPushButton::toggled, this, &OptionsWidget::splitLineModeChanged));
}

void OptionsWidget::uncheckAll(QAbstractButton* button, QButtonGroup* group) {
  // Checking the button while the set is still exclusive releases the others. Qt refuses to
  // uncheck the checked button of an exclusive set, so exclusivity is then lifted for the last one
  // and restored afterwards. Both the button's own flag and the group's have to be handled, since
  // a button in a QButtonGroup follows the group.
  button->setChecked(true);
  button->setAutoExclusive(false);
  if (group) group->setExclusive(false);
  button->setChecked(false);
  if (group) group->setExclusive(true);
  button->setAutoExclusive(true);
}

void OptionsWidget::showSplitLineGroupFor(bool singleUncut) {
  m_splitLineGroup->setVisible(!singleUncut);
}

// Shows the stored state of a page whose result is not there yet. The split line modes stay
// disabled and unchecked until postUpdateUI, and the dialog button is enabled only for a type that
// is already decided.
void OptionsWidget::preUpdateUI(const PageId& pageId) {
  const auto block = blockConnections();
  m_pageId = pageId;
  const Settings::Record record = m_settings->getPageRecord(pageId.imageId());
  // What the buttons store until this page's run reports: its own params, never the last page's.
  m_uiData = UiData();
  if (record.params) {
    m_uiData.layout = record.params->pageLayout();
    m_uiData.dependencies = record.params->dependencies();
    m_uiData.splitLineMode = record.params->mode();
  }
  const LayoutType layoutType = record.combinedLayoutType();
  switch (layoutType) {
    case AUTO_LAYOUT_TYPE:
      // Nothing is known before detection has run, so no type may look chosen; leaving the
      // previous page's button checked would show that page's layout here.
      uncheckAll(m_singlePageUncutBtn);
      m_changeBtn->setEnabled(false);
      m_scopeLabel->setText("?");
      break;
    case SINGLE_PAGE_UNCUT:
    case PAGE_PLUS_OFFCUT:
    case TWO_PAGES: {
      QToolButton* button = layoutType == SINGLE_PAGE_UNCUT  ? m_singlePageUncutBtn
                            : layoutType == PAGE_PLUS_OFFCUT ? m_pagePlusOffcutBtn
                                                             : m_twoPagesBtn;
      button->setChecked(true);
      m_changeBtn->setEnabled(true);
      m_scopeLabel->setText(tr("Set manually"));
      break;
    }
  }
  showSplitLineGroupFor(layoutType == SINGLE_PAGE_UNCUT);
  uncheckAll(m_autoBtn, m_splitLineModes);
  m_autoBtn->setEnabled(false);
  m_manualBtn->setEnabled(false);
}

void OptionsWidget::postUpdateUI(const UiData& uiData) {
  // Without the block, checking a layout button below would run layoutTypeButtonToggled and store
  // a detected type as the user's choice.
  const auto block = blockConnections();
  m_uiData = uiData;
  m_changeBtn->setEnabled(true);
  m_autoBtn->setEnabled(true);
  m_manualBtn->setEnabled(true);
  (uiData.splitLineMode == AutoManualMode::MODE_MANUAL ? m_manualBtn : m_autoBtn)->setChecked(true);
  switch (uiData.layout.type()) {
    case PageLayout::SINGLE_UNCUT:
      m_singlePageUncutBtn->setChecked(true);
      break;
    case PageLayout::SINGLE_CUT:
      m_pagePlusOffcutBtn->setChecked(true);
      break;
    case PageLayout::TWO_PAGES:
      m_twoPagesBtn->setChecked(true);
      break;
  }
  showSplitLineGroupFor(uiData.layout.type() == PageLayout::SINGLE_UNCUT);
  // Otherwise the label keeps the text preUpdateUI gave it.
  if (uiData.layoutTypeAutoDetected) m_scopeLabel->setText(tr("Auto detected"));
}

// Placing a line by hand implies manual mode. Since the connections are blocked, checking the
// manual button does not run splitLineModeChanged, so the mode is set and committed here.
void OptionsWidget::pageLayoutSetExternally(const PageLayout& layout) {
  const auto block = blockConnections();
  m_uiData.layout = layout;
  m_uiData.splitLineMode = AutoManualMode::MODE_MANUAL;
  commitCurrentParams();
  m_manualBtn->setChecked(true);
  emit invalidateThumbnail(m_pageId);
}

// Writes m_uiData as the page's params, so callers must update its layout and mode beforehand.
void OptionsWidget::commitCurrentParams() {
  Settings::PageUpdate update;
  update.setParams(Params(m_uiData.layout, m_uiData.dependencies, m_uiData.splitLineMode));
  m_settings->updatePage(m_pageId.imageId(), update);
}

void OptionsWidget::layoutTypeButtonToggled(bool checked) {
  // The button the exclusive set released.
  if (!checked) return;
  // Valid only while a signal is being delivered; in a direct call sender() is null and the choice
  // below would fall through to two pages.
  const QObject* button = sender();
  const LayoutType layoutType = button == m_singlePageUncutBtn  ? SINGLE_PAGE_UNCUT
                                : button == m_pagePlusOffcutBtn ? PAGE_PLUS_OFFCUT
                                                                : TWO_PAGES;
  Settings::PageUpdate update;
  update.setLayoutType(layoutType);
  showSplitLineGroupFor(layoutType == SINGLE_PAGE_UNCUT);
  m_scopeLabel->setText(tr("Set manually"));
  if (m_pages) {
    // An offcut is not a page of its own, so both single layouts count as one page here.
    m_pages->applyLayoutType(m_pageId.imageId(), layoutType == TWO_PAGES ? ProjectPages::TwoPages
                                                                         : ProjectPages::OnePage);
  }

  // An offcut needs cutters that only detection supplies, whichever mode is active, and an
  // automatic split line has to be found anew. Only the type is stored, and the reload does the
  // rest.
  if (layoutType == PAGE_PLUS_OFFCUT ||
      (layoutType == TWO_PAGES && m_uiData.splitLineMode == AutoManualMode::MODE_AUTO)) {
    m_settings->updatePage(m_pageId.imageId(), update);
    emit reloadRequested();
    return;
  }
  // Uncut, or two pages over the line the user placed: the layout follows without detection.
  PageLayout layout = m_uiData.layout;
  // The existing cutters are kept: two pages split along the first one, and uncut ignores them.
  layout.setType(layoutType == TWO_PAGES ? PageLayout::TWO_PAGES : PageLayout::SINGLE_UNCUT);
  update.setParams(Params(layout, m_uiData.dependencies, m_uiData.splitLineMode));
  // Stored before the signals go out, so that a receiver reading the settings finds the new
  // layout.
  m_settings->updatePage(m_pageId.imageId(), update);
  m_uiData.layout = layout;
  emit pageLayoutSetLocally(layout);
  emit invalidateThumbnail(m_pageId);
}

void OptionsWidget::showChangeDialog() {
  const Settings::Record record = m_settings->getPageRecord(m_pageId.imageId());
  // The dialog is opened with the current layout's type, which exists only once the page has
  // params.
  if (!record.params) return;
  auto* dialog =
      new SplitModeDialog(this, m_pageId, m_pageSelectionAccessor, record.combinedLayoutType(),
                          record.params->pageLayout().type());
  // show() returns at once, so the dialog must delete itself; its answer comes later through
  // accepted.
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  connect(dialog, &SplitModeDialog::accepted, this, &OptionsWidget::layoutTypeSet);
  dialog->show();
}

// Stores the dialog's choice for every chosen page. Without applyCut, or for the automatic and
// uncut types, only the type is written; otherwise the current page's cutters are carried over
// too.
void OptionsWidget::layoutTypeSet(const std::set<PageId>& pages, LayoutType layoutType,
                                  bool applyCut) {
  if (pages.empty()) return;
  // The dialog blocks the window, yet the params may have gone meanwhile (a project reload):
  // then there is no cut to carry over and nothing is changed.
  const std::optional<Params> current = m_settings->getPageRecord(m_pageId.imageId()).params;
  if (!current) return;

  for (const PageId& page : pages) {
    Settings::PageUpdate update;
    update.setLayoutType(layoutType);
    if (layoutType != AUTO_LAYOUT_TYPE && applyCut && layoutType != SINGLE_PAGE_UNCUT) {
      const std::optional<Params> target = m_settings->getPageRecord(page.imageId()).params;
      if (target) {
        // The cut is fitted to the target's own outline, which can remove it: a split at x 900 on
        // a target spanning 0 to 600 is clamped to the right edge and the layout becomes uncut.
        // The type and the dependencies are therefore taken from the fitted layout, not from the
        // dialog, so that they agree with the params.
        const PageLayout fitted =
            fitLayoutToRect(current->pageLayout(), target->pageLayout().outline().boundingRect());
        Dependencies dependencies = target->dependencies();
        dependencies.setLayoutType(fitted.toLayoutType());
        update.setLayoutType(fitted.toLayoutType());
        update.setParams(Params(fitted, dependencies, current->mode()));
      } else {
        update.setParams(*current);
      }
    }
    m_settings->updatePage(page.imageId(), update);
  }

  if (pages.size() == 1) {
    emit invalidateThumbnail(*pages.begin());
  } else {
    emit invalidateAllThumbnails();
  }
  if (layoutType == AUTO_LAYOUT_TYPE) {
    m_scopeLabel->setText(tr("Auto detected"));
    emit reloadRequested();
  } else {
    m_scopeLabel->setText(tr("Set manually"));
  }
}

void OptionsWidget::splitLineModeChanged(bool autoChecked) {
  // Going manual keeps the line where it is. The mode must be set before the commit, which reads
  // it from m_uiData.
  if (!autoChecked) {
    m_uiData.splitLineMode = AutoManualMode::MODE_MANUAL;
    commitCurrentParams();
    return;
  }
  Settings::PageUpdate update;
  // Going automatic discards the stored layout together with its mode, and the reload that follows
  // supplies a new one.
  update.clearParams();
  m_settings->updatePage(m_pageId.imageId(), update);
  m_uiData.splitLineMode = AutoManualMode::MODE_AUTO;
  emit reloadRequested();
}

}  // namespace page_split
