/*
 * Adds a mode choice, a cut option and a layout icon to the general dialog for applying something
 * to a set of pages. The two mode slots keep the icon and the cut option in step with the mode
 * while the dialog is open. The layout type itself is worked out only when the base class reports
 * the chosen pages, and leaves through the accepted signal; nothing is stored here.
 */
#include "page_split/SplitModeDialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "page_split/LayoutTypeIcon.h"

namespace page_split {

namespace {

// QT_TRANSLATE_NOOP only marks the title for the translation files; the string held here is still
// untranslated.
const ApplyToDialog::Form kSplitModeForm{
    "page_split__SplitModeDialog",
    "verticalLayout",
    QSize(330, 383),
    {"page_split::SplitModeDialog", "groupBox_2", "verticalLayout_2", "thisPageRB",
     "This page only", "horizontalLayout_2", "horizontalLayout"},
    ApplyScopePages::IN_PAGE_ID_ORDER,
    ApplyToDialog::CurrentPage,
    QT_TRANSLATE_NOOP("page_split::SplitModeDialog", "Split Pages")};

LayoutType layoutTypeStoodFor(PageLayout::Type kind) {
  switch (kind) {
    case PageLayout::SINGLE_UNCUT:
      return SINGLE_PAGE_UNCUT;
    case PageLayout::SINGLE_CUT:
      return PAGE_PLUS_OFFCUT;
    case PageLayout::TWO_PAGES:
      return TWO_PAGES;
  }
  // Reached only by a value outside the enumerators.
  return TWO_PAGES;
}

}  // namespace

SplitModeDialog::SplitModeDialog(QWidget* parent, const PageId& currentPage,
                                 const PageSelectionAccessor& pageSelectionAccessor,
                                 LayoutType layoutType, PageLayout::Type layoutKind)
    : ApplyToDialog(parent, currentPage, pageSelectionAccessor, kSplitModeForm),
      m_layoutType(layoutType),
      m_layoutKind(layoutKind),
      m_layoutTypeLabel(new QLabel(this)),
      m_modeAuto(new QRadioButton(tr("Auto"), this)),
      m_modeManual(new QRadioButton(tr("Manual"), this)),
      m_applyCutOption(new QCheckBox(tr("Apply cut"), this)) {
  m_layoutTypeLabel->setObjectName("layoutTypeLabel");
  m_layoutTypeLabel->setFrameShape(QFrame::StyledPanel);
  auto* labelRow = new QHBoxLayout;
  labelRow->addStretch();
  labelRow->addWidget(m_layoutTypeLabel);
  labelRow->addStretch();

  auto* modeBox = new QGroupBox(tr("Mode"), this);
  modeBox->setObjectName("groupBox");
  auto* modeLayout = new QVBoxLayout(modeBox);
  m_modeAuto->setObjectName("modeAuto");
  m_modeManual->setObjectName("modeManual");
  // Adding the buttons to this layout makes modeBox their parent. Radio buttons exclude each other
  // within one parent, so this pair stays independent of radio buttons elsewhere in the dialog.
  modeLayout->addWidget(m_modeAuto);
  modeLayout->addWidget(m_modeManual);
  auto* optionsBox = new QGroupBox(tr("Options"), this);
  optionsBox->setObjectName("optionsBox");
  auto* optionsLayout = new QVBoxLayout(optionsBox);
  m_applyCutOption->setObjectName("applyCutOption");
  optionsLayout->addWidget(m_applyCutOption);
  auto* choiceRow = new QHBoxLayout;
  choiceRow->addWidget(modeBox);
  choiceRow->addWidget(optionsBox);

  dialogLayout()->insertLayout(0, labelRow);
  dialogLayout()->insertLayout(1, choiceRow);

  // The starting state is set by hand, because setChecked() does not emit pressed and so runs
  // neither slot.
  showLayoutType(layoutType);
  const bool manual = layoutType != AUTO_LAYOUT_TYPE;
  (manual ? m_modeManual : m_modeAuto)->setChecked(true);
  m_applyCutOption->setEnabled(manual);

  // pressed arrives before the button becomes checked, so the slots must not ask isChecked() for
  // the new mode; each one stands for its own.
  connect(m_modeAuto, &QRadioButton::pressed, this, &SplitModeDialog::autoDetectionSelected);
  connect(m_modeManual, &QRadioButton::pressed, this, &SplitModeDialog::manualModeSelected);
}

void SplitModeDialog::autoDetectionSelected() {
  showLayoutType(AUTO_LAYOUT_TYPE);
  m_applyCutOption->setEnabled(false);
  // A disabled box would keep its tick, and report() reads the tick whatever the mode, so it is
  // cleared here. Going back to manual does not restore it.
  m_applyCutOption->setChecked(false);
}

void SplitModeDialog::manualModeSelected() {
  showLayoutType(manualLayoutType());
  m_applyCutOption->setEnabled(true);
}

LayoutType SplitModeDialog::manualLayoutType() const {
  // If the dialog opened with AUTO_LAYOUT_TYPE over a stored SINGLE_CUT layout, manual mode offers
  // PAGE_PLUS_OFFCUT.
  return m_layoutType != AUTO_LAYOUT_TYPE ? m_layoutType : layoutTypeStoodFor(m_layoutKind);
}

void SplitModeDialog::showLayoutType(LayoutType layoutType) {
  m_layoutTypeLabel->setPixmap(layoutTypeIcon(layoutType).pixmap(32, 32));
}

// The scope is not needed, as the pages already are the outcome of that choice.
void SplitModeDialog::report(ApplyScope, const std::set<PageId>& pages) {
  const LayoutType layoutType = m_modeManual->isChecked() ? manualLayoutType() : AUTO_LAYOUT_TYPE;
  emit accepted(pages, layoutType, m_applyCutOption->isChecked());
}

}  // namespace page_split
