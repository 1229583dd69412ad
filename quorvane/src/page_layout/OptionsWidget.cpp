/*
 * Shows one page's hard margins and alignment and turns the user's edits into signals and stored
 * settings. preUpdateUI loads a page and locks both groups, and postUpdateUI reads the margins
 * again and unlocks them. Margins are held in millimetres in m_hardMarginsMM, while the spin boxes
 * show them in the current units at the page's resolution. Code that fills widgets holds a
 * connection block, so that only real edits reach the slots. The alignment buttons, the mode boxes
 * and the size-matching check box all edit the one m_alignment.
 */
#include "page_layout/OptionsWidget.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/ApplicationSettings.h"
#include "core/CollapsibleGroupBox.h"
#include "core/IconProvider.h"
#include "core/UnitsProvider.h"
#include "page_layout/ApplyDialog.h"
#include "page_layout/Settings.h"

namespace page_layout {

namespace {

// In either of these modes the axis gets its place from the page itself, so the alignment buttons
// have no say over it.
bool isAutoOrOriginal(Alignment::Vertical vertical) {
  return vertical == Alignment::VAUTO || vertical == Alignment::VORIGINAL;
}

bool isAutoOrOriginal(Alignment::Horizontal horizontal) {
  return horizontal == Alignment::HAUTO || horizontal == Alignment::HORIGINAL;
}

// The numbers are positions in the mode boxes: 0 auto, 1 manual, 2 original. They must agree with
// the order in which buildForm adds the items and with the tests in the two mode slots.
int modeIndexOf(bool isAuto, bool isOriginal) { return isAuto ? 0 : isOriginal ? 2 : 1; }

// Colours are given as palette roles, so the buttons follow the application's palette.
const char* const kLinkStyleSheet =
    "QToolButton { border: none; padding: 0; background: transparent; }"
    "QToolButton:hover { border: 1px solid palette(highlight); background: palette(base); }"
    "QToolButton:pressed { border: 1px solid palette(highlight);"
    " background: palette(alternate-base); }";

// The help under "Guides Help", six paragraphs each led by its gesture.
QString guidesHelpHtml() {
  const auto paragraph = [](const QString& lead, const QString& text) {
    // Both strings go into one arg call, so a percent sign followed by a digit in a translated
    // text is not taken for a placeholder. They may hold markup, as they are inserted without
    // escaping.
    return QString("<p style=\"margin:0;\"><span style=\"font-size:7pt;\"><b>%1</b> %2</span></p>")
        .arg(lead, text);
  };
  // The keys named here have to agree with ImageView, where Shift limits movement to the
  // horizontal axis and Ctrl to the vertical one.
  return "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\" "
         "\"http://www.w3.org/TR/REC-html40/strict.dtd\">"
         "<html><body style=\"font-size:8.25pt;\">" +
         paragraph(OptionsWidget::tr("‣ Right-click"),
                   OptionsWidget::tr("to <b>create</b>/<b>remove</b> guides from the context "
                                     "menu called.")) +
         paragraph(OptionsWidget::tr("‣ Right-click"),
                   OptionsWidget::tr("on a guide to <b>delete</b> that guide from the context "
                                     "menu called.")) +
         paragraph(OptionsWidget::tr("‣ Ctrl+Alt+LMB"),
                   OptionsWidget::tr("- <b>drag</b> the guide under the cursor.")) +
         paragraph(OptionsWidget::tr("‣ Shift/Ctrl+LMB"),
                   OptionsWidget::tr(
                       "on the content rectangle - <b>drag</b> the page content. Hold <b>Shift"
                       "</b> pressed to restrict moving along the horizontal axis only or <b>"
                       "Ctrl</b> for the vertical one. Hold <b>Shift+Ctrl</b> for usual "
                       "dragging.")) +
         paragraph(OptionsWidget::tr("‣ Double-click"),
                   OptionsWidget::tr(
                       "on content - automatically <b>attach</b> that content to the nearest "
                       "guide. Hold <b>Shift</b> pressed to select vertical guides only or <b>"
                       "Ctrl</b> for horizontal ones. Hold <b>Shift+Ctrl</b> to attach that to "
                       "both the nearest vertical and horizontal guides.")) +
         paragraph(OptionsWidget::tr("‣"),
                   OptionsWidget::tr("Use the context menu to <b>enable</b>/<b>disable</b> "
                                     "showing the hard margins rectangle.")) +
         "</body></html>";
}

// The minimum stays at Qt's default of 0, so a negative margin cannot be typed. One decimal is
// only the start; updateUnits sets the precision for the units in use.
QDoubleSpinBox* marginSpinBox(const char* name, QWidget* parent) {
  auto* spinBox = new QDoubleSpinBox(parent);
  spinBox->setObjectName(name);
  spinBox->setDecimals(1);
  spinBox->setMaximum(9999);
  return spinBox;
}

QToolButton* linkButton(const char* name, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setText("...");
  button->setFixedSize(20, 36);
  button->setIconSize(QSize(18, 24));
  button->setStyleSheet(kLinkStyleSheet);
  // A first icon only: updateLinkDisplay replaces it as soon as the link state is known.
  button->setIcon(IconProvider::getInstance().getIcon("ver_chain"));
  return button;
}

}  // namespace

OptionsWidget::OptionsWidget(std::shared_ptr<Settings> settings,
                             const PageSelectionAccessor& pageSelectionAccessor)
    : StageOptionsWidget(pageSelectionAccessor),
      m_settings(std::move(settings)),
      m_chainIcon(IconProvider::getInstance().getIcon("stock-vchain")),
      m_brokenChainIcon(IconProvider::getInstance().getIcon("stock-vchain-broken")) {
  // The widgets must exist before anything below touches them. Connections come last, so setting
  // up the initial state calls no slot.
  buildForm();
  const ApplicationSettings& appSettings = ApplicationSettings::getInstance();
  m_leftRightLinked = appSettings.isLeftRightMarginsLinked();
  m_topBottomLinked = appSettings.isTopBottomMarginsLinked();
  updateLinkDisplay(m_topBottomLink, m_topBottomLinked);
  updateLinkDisplay(m_leftRightLink, m_leftRightLinked);
  enableAlignmentButtonsForMode();
  setupUiConnections();
}

OptionsWidget::~OptionsWidget() = default;

void OptionsWidget::buildForm() {
  QVBoxLayout* layout = startForm("page_layout__OptionsWidget", "verticalLayout");

  m_marginsGroup = new CollapsibleGroupBox(this);
  m_marginsGroup->setObjectName("marginsGroup");
  m_marginsGroup->setTitle(tr("Margins"));
  auto* marginsLayout = new QVBoxLayout(m_marginsGroup);
  m_autoMargins = new QCheckBox(tr("Auto Margins"), m_marginsGroup);
  m_autoMargins->setObjectName("autoMargins");
  marginsLayout->addWidget(m_autoMargins);
  auto* grid = new QGridLayout;
  grid->setObjectName("gridLayout");
  m_topMarginSpinBox = marginSpinBox("topMarginSpinBox", m_marginsGroup);
  m_bottomMarginSpinBox = marginSpinBox("bottomMarginSpinBox", m_marginsGroup);
  m_leftMarginSpinBox = marginSpinBox("leftMarginSpinBox", m_marginsGroup);
  m_rightMarginSpinBox = marginSpinBox("rightMarginSpinBox", m_marginsGroup);
  // The order pairs the rows that can be linked: top and bottom take rows 0 and 1, left and right
  // rows 2 and 3. Each link button then spans its own two rows.
  const std::pair<QString, QDoubleSpinBox*> rows[] = {{tr("Top"), m_topMarginSpinBox},
                                                      {tr("Bottom"), m_bottomMarginSpinBox},
                                                      {tr("Left"), m_leftMarginSpinBox},
                                                      {tr("Right"), m_rightMarginSpinBox}};
  for (int row = 0; row < 4; ++row) {
    grid->addWidget(new QLabel(rows[row].first, m_marginsGroup), row, 0);
    grid->addWidget(rows[row].second, row, 1);
  }
  m_topBottomLink = linkButton("topBottomLink", m_marginsGroup);
  m_leftRightLink = linkButton("leftRightLink", m_marginsGroup);
  grid->addWidget(m_topBottomLink, 0, 2, 2, 1);
  grid->addWidget(m_leftRightLink, 2, 2, 2, 1);
  marginsLayout->addLayout(grid);
  m_applyMarginsBtn = new QPushButton(tr("Apply To ..."), m_marginsGroup);
  m_applyMarginsBtn->setObjectName("applyMarginsBtn");
  marginsLayout->addWidget(m_applyMarginsBtn);
  layout->addWidget(m_marginsGroup);

  m_alignmentGroup = new CollapsibleGroupBox(this);
  m_alignmentGroup->setObjectName("alignmentGroup");
  m_alignmentGroup->setTitle(tr("Alignment"));
  auto* alignmentLayout = new QVBoxLayout(m_alignmentGroup);
  m_alignWithOthersCB = new QCheckBox(tr("Match size with other pages"), m_alignmentGroup);
  m_alignWithOthersCB->setObjectName("alignWithOthersCB");
  // This agrees with the manual modes and the centre button chosen below, so the form starts out
  // consistent before the first page is loaded.
  m_alignWithOthersCB->setChecked(true);
  alignmentLayout->addWidget(m_alignWithOthersCB);
  auto* modes = new QGridLayout;
  // Items are told apart by index alone, so their order is part of the contract with modeIndexOf
  // and the mode slots.
  const auto modeBox = [this](const char* name) {
    auto* box = new QComboBox(m_alignmentGroup);
    box->setObjectName(name);
    box->addItem(QCoreApplication::translate("page_layout::OptionsWidget", "Auto", "auto"));
    box->addItem(QCoreApplication::translate("page_layout::OptionsWidget", "Manual", "manual"));
    box->addItem(QCoreApplication::translate("page_layout::OptionsWidget", "Original", "original"));
    box->setCurrentIndex(1);
    return box;
  };
  m_hAlignmentModeCB = modeBox("hAlignmentModeCB");
  m_vAlignmentModeCB = modeBox("vAlignmentModeCB");
  modes->addWidget(new QLabel(tr("Horizontal mode:"), m_alignmentGroup), 0, 0);
  modes->addWidget(m_hAlignmentModeCB, 0, 1);
  modes->addWidget(new QLabel(tr("Vertical mode:"), m_alignmentGroup), 1, 0);
  modes->addWidget(m_vAlignmentModeCB, 1, 1);
  alignmentLayout->addLayout(modes);

  struct ButtonSpec {
    const char* name;
    const char* icon;
    Alignment alignment;
  };
  // The buttons are listed row by row, so entry i sits at row i / 3 and column i % 3. Other
  // methods count on this: 4 is the centre, 3 and 5 are its neighbours in the middle row, 1 and 7
  // those in the middle column.
  const ButtonSpec specs[9] = {
      {"alignTopLeftBtn", "stock-gravity-north-west", {Alignment::TOP, Alignment::LEFT}},
      {"alignTopBtn", "stock-gravity-north", {Alignment::TOP, Alignment::HCENTER}},
      {"alignTopRightBtn", "stock-gravity-north-east", {Alignment::TOP, Alignment::RIGHT}},
      {"alignLeftBtn", "stock-gravity-west", {Alignment::VCENTER, Alignment::LEFT}},
      {"alignCenterBtn", "stock-center", {Alignment::VCENTER, Alignment::HCENTER}},
      {"alignRightBtn", "stock-gravity-east", {Alignment::VCENTER, Alignment::RIGHT}},
      {"alignBottomLeftBtn", "stock-gravity-south-west", {Alignment::BOTTOM, Alignment::LEFT}},
      {"alignBottomBtn", "stock-gravity-south", {Alignment::BOTTOM, Alignment::HCENTER}},
      {"alignBottomRightBtn", "stock-gravity-south-east", {Alignment::BOTTOM, Alignment::RIGHT}},
  };
  auto* buttons = new QGridLayout;
  buttons->setObjectName("alignmentButtonsLayout");
  m_alignmentButtonGroup = new QButtonGroup(this);
  // Checking one button unchecks the previous one, which lets the code move the selection with a
  // single setChecked(true).
  m_alignmentButtonGroup->setExclusive(true);
  for (int i = 0; i < 9; ++i) {
    auto* button = new QToolButton(m_alignmentGroup);
    button->setObjectName(specs[i].name);
    button->setText("...");
    button->setCheckable(true);
    button->setIconSize(QSize(24, 24));
    button->setIcon(IconProvider::getInstance().getIcon(specs[i].icon));
    buttons->addWidget(button, i / 3, i % 3);
    m_alignmentButtonGroup->addButton(button);
    m_alignmentButtons[i] = {button, specs[i].alignment};
  }
  m_alignmentButtons[4].button->setChecked(true);
  alignmentLayout->addLayout(buttons);
  m_applyAlignmentBtn = new QPushButton(tr("Apply To ..."), m_alignmentGroup);
  m_applyAlignmentBtn->setObjectName("applyAlignmentBtn");
  alignmentLayout->addWidget(m_applyAlignmentBtn);
  layout->addWidget(m_alignmentGroup);

  auto* helpGroup = new CollapsibleGroupBox(this);
  helpGroup->setObjectName("groupBox");
  helpGroup->setTitle(tr("Guides Help"));
  auto* helpLayout = new QVBoxLayout(helpGroup);
  auto* help = new QTextBrowser(helpGroup);
  help->setObjectName("textBrowser");
  help->setFrameShape(QFrame::NoFrame);
  // Without scroll bars the browser must be tall enough for its whole text, hence the size policy
  // that follows the contents and the minimum height.
  help->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  help->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  help->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
  help->setMinimumHeight(220);
  help->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  help->setHtml(guidesHelpHtml());
  helpLayout->addWidget(help);
  layout->addWidget(helpGroup);
  // The expanding spacer takes up spare height, so the groups stay together at the top.
  layout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
}

// Each connection goes through addConnection, which is what lets blockConnections silence it while
// the code fills the form. One made with a plain connect would react to those changes as if the
// user had made them.
void OptionsWidget::setupUiConnections() {
  // valueChanged may have more than one signature, so the overload taking a number is picked
  // explicitly.
  const auto valueChanged = qOverload<double>(&QDoubleSpinBox::valueChanged);
  addConnection(
      connect(m_topMarginSpinBox, valueChanged, this, &OptionsWidget::vertMarginsChanged));
  addConnection(
      connect(m_bottomMarginSpinBox, valueChanged, this, &OptionsWidget::vertMarginsChanged));
  addConnection(
      connect(m_leftMarginSpinBox, valueChanged, this, &OptionsWidget::horMarginsChanged));
  addConnection(
      connect(m_rightMarginSpinBox, valueChanged, this, &OptionsWidget::horMarginsChanged));
  addConnection(
      connect(m_autoMargins, &QCheckBox::toggled, this, &OptionsWidget::autoMarginsToggled));
  const auto indexChanged = qOverload<int>(&QComboBox::currentIndexChanged);
  addConnection(connect(m_hAlignmentModeCB, indexChanged, this,
                        &OptionsWidget::horizontalAlignmentModeChanged));
  addConnection(connect(m_vAlignmentModeCB, indexChanged, this,
                        &OptionsWidget::verticalAlignmentModeChanged));
  addConnection(
      connect(m_topBottomLink, &QToolButton::clicked, this, &OptionsWidget::topBottomLinkClicked));
  addConnection(
      connect(m_leftRightLink, &QToolButton::clicked, this, &OptionsWidget::leftRightLinkClicked));
  addConnection(connect(m_applyMarginsBtn, &QPushButton::clicked, this,
                        &OptionsWidget::showApplyMarginsDialog));
  addConnection(connect(m_alignWithOthersCB, &QCheckBox::toggled, this,
                        &OptionsWidget::alignWithOthersToggled));
  addConnection(connect(m_applyAlignmentBtn, &QPushButton::clicked, this,
                        &OptionsWidget::showApplyAlignmentDialog));
  // clicked is used because, unlike toggled, it is not emitted when the code checks a button
  // itself.
  for (const AlignmentButton& entry : m_alignmentButtons) {
    QToolButton* button = entry.button;
    addConnection(connect(button, &QToolButton::clicked, this,
                          [this, button] { alignmentButtonClicked(button); }));
  }
}

void OptionsWidget::preUpdateUI(const PageInfo& pageInfo, const Margins& hardMarginsMM,
                                const Alignment& alignment) {
  // Held to the end of the method: loading a page changes most of the widgets, and none of that
  // may be stored or signalled as an edit.
  const auto block = blockConnections();
  m_pageId = pageInfo.id();
  m_dpi = pageInfo.metadata().dpi();
  m_hardMarginsMM = hardMarginsMM;
  m_alignment = alignment;

  // When one axis is automatic, the button to check lies on the centre line of that axis and shows
  // only the other one. Automatic vertical with RIGHT therefore selects the middle row's right
  // button. When both are automatic no entry matches, and the earlier selection stays.
  const bool vAuto = isAutoOrOriginal(alignment.vertical());
  const bool hAuto = isAutoOrOriginal(alignment.horizontal());
  for (const AlignmentButton& entry : m_alignmentButtons) {
    const Alignment& a = entry.alignment;
    const bool matches =
        vAuto   ? a.vertical() == Alignment::VCENTER && a.horizontal() == alignment.horizontal()
        : hAuto ? a.horizontal() == Alignment::HCENTER && a.vertical() == alignment.vertical()
                : a == alignment;
    if (matches) {
      entry.button->setChecked(true);
      break;
    }
  }
  // This has to precede enableAlignmentButtonsForMode, which reads the check box and not the
  // alignment's null flag.
  m_alignWithOthersCB->setChecked(!alignment.isNull());
  m_hAlignmentModeCB->setCurrentIndex(modeIndexOf(alignment.horizontal() == Alignment::HAUTO,
                                                  alignment.horizontal() == Alignment::HORIGINAL));
  m_vAlignmentModeCB->setCurrentIndex(modeIndexOf(alignment.vertical() == Alignment::VAUTO,
                                                  alignment.vertical() == Alignment::VORIGINAL));
  m_hAlignmentModeCB->setEnabled(!alignment.isNull());
  m_vAlignmentModeCB->setEnabled(!alignment.isNull());
  enableAlignmentButtonsForMode();
  updateAlignmentButtonsDisplay();

  m_autoMargins->setChecked(m_settings->isPageAutoMarginsEnabled(m_pageId));
  // Margins worked out automatically cannot be typed or linked, so their controls are enabled only
  // while the check box is off.
  setMarginControlsEnabled(!m_autoMargins->isChecked());

  // A page whose margins differ shows its link broken; the stored switch stays, and links the
  // next page whose margins agree.
  const ApplicationSettings& appSettings = ApplicationSettings::getInstance();
  m_leftRightLinked =
      appSettings.isLeftRightMarginsLinked() && hardMarginsMM.left() == hardMarginsMM.right();
  m_topBottomLinked =
      appSettings.isTopBottomMarginsLinked() && hardMarginsMM.top() == hardMarginsMM.bottom();
  updateLinkDisplay(m_leftRightLink, m_leftRightLinked);
  updateLinkDisplay(m_topBottomLink, m_topBottomLinked);

  // Both groups stay locked until postUpdateUI, so the user cannot edit values that are about to
  // be read again.
  m_marginsGroup->setEnabled(false);
  m_alignmentGroup->setEnabled(false);
  // Needs m_dpi and m_hardMarginsMM to be set already, as it ends by converting and showing the
  // margins.
  updateUnits(UnitsProvider::getInstance().getUnits());
}

void OptionsWidget::postUpdateUI() {
  const auto block = blockConnections();
  m_marginsGroup->setEnabled(true);
  m_alignmentGroup->setEnabled(true);
  // Read again because the stored margins may have changed since preUpdateUI was given its copy.
  m_hardMarginsMM = m_settings->getHardMarginsMM(m_pageId);
  updateMarginsDisplay();
}

void OptionsWidget::updateUnits(Units units) {
  {
    const auto block = blockConnections();
    // The larger units need finer steps: a step of 1 in centimetres would move a margin by 10 mm,
    // while 0.01 moves it by 0.1 mm.
    const bool fine = units == CENTIMETRES || units == INCHES;
    for (QDoubleSpinBox* spinBox :
         {m_topMarginSpinBox, m_bottomMarginSpinBox, m_leftMarginSpinBox, m_rightMarginSpinBox}) {
      spinBox->setDecimals(fine ? 2 : 1);
      spinBox->setSingleStep(fine ? 0.01 : 1.0);
    }
  }
  // Changing the decimals can round what a box holds. The values are therefore written afresh from
  // m_hardMarginsMM, and switching units back and forth loses no precision.
  updateMarginsDisplay();
}

void OptionsWidget::updateMarginsDisplay() {
  const auto block = blockConnections();
  double left = m_hardMarginsMM.left();
  double top = m_hardMarginsMM.top();
  double right = m_hardMarginsMM.right();
  double bottom = m_hardMarginsMM.bottom();
  const UnitsProvider& units = UnitsProvider::getInstance();
  // The converter works on a pair of x and y values in place, so one horizontal and one vertical
  // margin go in together.
  units.convertFrom(left, top, MILLIMETRES, m_dpi);
  units.convertFrom(right, bottom, MILLIMETRES, m_dpi);
  m_leftMarginSpinBox->setValue(left);
  m_topMarginSpinBox->setValue(top);
  m_rightMarginSpinBox->setValue(right);
  m_bottomMarginSpinBox->setValue(bottom);
  // The values are compared as the boxes round them, so in millimetres 4.98 and 5.04 both read 5.0
  // and keep the link. A link can only be dropped here, never made: once broken it stays so until
  // the user clicks it or a page is loaded.
  m_leftRightLinked =
      m_leftRightLinked && m_leftMarginSpinBox->value() == m_rightMarginSpinBox->value();
  m_topBottomLinked =
      m_topBottomLinked && m_topMarginSpinBox->value() == m_bottomMarginSpinBox->value();
  updateLinkDisplay(m_leftRightLink, m_leftRightLinked);
  updateLinkDisplay(m_topBottomLink, m_topBottomLinked);
}

void OptionsWidget::updateLinkDisplay(QToolButton* button, bool linked) {
  button->setIcon(linked ? m_chainIcon : m_brokenChainIcon);
}

void OptionsWidget::setMarginControlsEnabled(bool enabled) {
  for (QWidget* widget : std::initializer_list<QWidget*>{m_topMarginSpinBox, m_bottomMarginSpinBox,
                                                         m_leftMarginSpinBox, m_rightMarginSpinBox,
                                                         m_topBottomLink, m_leftRightLink}) {
    widget->setEnabled(enabled);
  }
}

// Serves both the top and the bottom box; value is the one just edited, in the current units.
void OptionsWidget::vertMarginsChanged(double value) {
  if (m_topBottomLinked) {
    // Without the block, writing the other box would call this slot again and send the margins
    // twice.
    const auto block = blockConnections();
    m_topMarginSpinBox->setValue(value);
    m_bottomMarginSpinBox->setValue(value);
  }
  // A dummy for the axis that is not being converted. The left and right margins are carried over
  // in millimetres and so do not pick up the rounding of their boxes.
  double x = 0;
  double top = m_topMarginSpinBox->value();
  double bottom = m_bottomMarginSpinBox->value();
  UnitsProvider::getInstance().convertTo(x, top, MILLIMETRES, m_dpi);
  UnitsProvider::getInstance().convertTo(x, bottom, MILLIMETRES, m_dpi);
  m_hardMarginsMM = Margins(m_hardMarginsMM.left(), top, m_hardMarginsMM.right(), bottom);
  emit marginsSetLocally(m_hardMarginsMM);
}

// The counterpart of vertMarginsChanged for the left and right boxes, with the same blocking; here
// the vertical pair keeps its stored millimetres.
void OptionsWidget::horMarginsChanged(double value) {
  if (m_leftRightLinked) {
    const auto block = blockConnections();
    m_leftMarginSpinBox->setValue(value);
    m_rightMarginSpinBox->setValue(value);
  }
  double y = 0;
  double left = m_leftMarginSpinBox->value();
  double right = m_rightMarginSpinBox->value();
  UnitsProvider::getInstance().convertTo(left, y, MILLIMETRES, m_dpi);
  UnitsProvider::getInstance().convertTo(right, y, MILLIMETRES, m_dpi);
  m_hardMarginsMM = Margins(left, m_hardMarginsMM.top(), right, m_hardMarginsMM.bottom());
  emit marginsSetLocally(m_hardMarginsMM);
}

// Takes margins chosen elsewhere, which replace automatic ones. It does not emit
// marginsSetLocally, and updateMarginsDisplay fills the boxes under a block, so the change is not
// echoed back to its sender.
void OptionsWidget::marginsSetExternally(const Margins& marginsMM) {
  m_hardMarginsMM = marginsMM;
  if (m_autoMargins->isChecked()) {
    // Outside a block: the slot clears the page's flag and asks for a reload.
    m_autoMargins->setChecked(false);
    m_settings->setPageAutoMarginsEnabled(m_pageId, false);
    setMarginControlsEnabled(true);
  }
  updateMarginsDisplay();
}

void OptionsWidget::autoMarginsToggled(bool checked) {
  m_settings->setPageAutoMarginsEnabled(m_pageId, checked);
  // The controls follow the flag as the settings report it after the change, not the check box.
  setMarginControlsEnabled(!m_settings->isPageAutoMarginsEnabled(m_pageId));
  emit reloadRequested();
}

// The choice is also kept in the application settings, so it applies to pages loaded later.
// Unequal margins are left alone here; the next edit of either box makes them equal.
void OptionsWidget::topBottomLinkClicked() {
  m_topBottomLinked = !m_topBottomLinked;
  ApplicationSettings::getInstance().setTopBottomMarginsLinked(m_topBottomLinked);
  updateLinkDisplay(m_topBottomLink, m_topBottomLinked);
  emit topBottomLinkToggled(m_topBottomLinked);
}

void OptionsWidget::leftRightLinkClicked() {
  m_leftRightLinked = !m_leftRightLinked;
  ApplicationSettings::getInstance().setLeftRightMarginsLinked(m_leftRightLinked);
  updateLinkDisplay(m_leftRightLink, m_leftRightLinked);
  emit leftRightLinkToggled(m_leftRightLinked);
}

void OptionsWidget::alignWithOthersToggled() {
  // The mode boxes and buttons mean something only while the page takes part in size matching, so
  // they are switched along with it.
  const bool align = m_alignWithOthersCB->isChecked();
  m_alignment.setNull(!align);
  m_hAlignmentModeCB->setEnabled(align);
  m_vAlignmentModeCB->setEnabled(align);
  enableAlignmentButtonsForMode();
  emit alignmentChanged(m_alignment);
}

void OptionsWidget::alignmentButtonClicked(QToolButton* button) {
  const Alignment& chosen = alignmentOf(button);
  // Only the manual axis takes its value from the button; replacing the whole alignment would end
  // the automatic mode of the other. If vertical is auto, a click on the left button sets LEFT and
  // keeps VAUTO. When both axes are automatic every button is disabled, so no click gets here.
  if (isAutoOrOriginal(m_alignment.vertical())) {
    m_alignment.setHorizontal(chosen.horizontal());
  } else if (isAutoOrOriginal(m_alignment.horizontal())) {
    m_alignment.setVertical(chosen.vertical());
  } else {
    m_alignment = chosen;
  }
  emit alignmentChanged(m_alignment);
}

void OptionsWidget::horizontalAlignmentModeChanged(int index) {
  if (index == 0 || index == 2) {
    // The mode is stored first, because updateAlignmentButtonsDisplay looks at m_alignment to
    // decide where the selection moves.
    m_alignment.setHorizontal(index == 0 ? Alignment::HAUTO : Alignment::HORIGINAL);
    updateAlignmentButtonsDisplay();
  } else {
    // Returning to manual takes the axis from the checked button. With vertical manual and the top
    // right button checked, going to auto moves the selection to the top button, so going back to
    // manual yields HCENTER and not RIGHT.
    QToolButton* checked = checkedAlignmentButton();
    m_alignment.setHorizontal(
        alignmentOf(checked ? checked : m_alignmentButtons[4].button).horizontal());
  }
  enableAlignmentButtonsForMode();
  emit alignmentChanged(m_alignment);
}

// Mirrors the horizontal slot: an automatic vertical axis moves the selection into the middle row,
// and manual mode reads the row back from the checked button.
void OptionsWidget::verticalAlignmentModeChanged(int index) {
  if (index == 0 || index == 2) {
    m_alignment.setVertical(index == 0 ? Alignment::VAUTO : Alignment::VORIGINAL);
    updateAlignmentButtonsDisplay();
  } else {
    QToolButton* checked = checkedAlignmentButton();
    m_alignment.setVertical(
        alignmentOf(checked ? checked : m_alignmentButtons[4].button).vertical());
  }
  enableAlignmentButtonsForMode();
  emit alignmentChanged(m_alignment);
}

void OptionsWidget::enableAlignmentButtonsForMode() {
  const bool aligned = m_alignWithOthersCB->isChecked();
  // h and v tell whether the user may place the page along that axis. With size matching off both
  // are false and all nine buttons are disabled.
  const bool h = aligned && !isAutoOrOriginal(m_alignment.horizontal());
  const bool v = aligned && !isAutoOrOriginal(m_alignment.vertical());
  for (const AlignmentButton& entry : m_alignmentButtons) {
    const bool hCentre = entry.alignment.horizontal() == Alignment::HCENTER;
    const bool vCentre = entry.alignment.vertical() == Alignment::VCENTER;
    // Corners need both axes, the middle column only v, the middle row only h.
    const bool enabled = hCentre && vCentre ? h || v : hCentre ? v : vCentre ? h : h && v;
    entry.button->setEnabled(enabled);
  }
}

void OptionsWidget::updateAlignmentButtonsDisplay() {
  const auto block = blockConnections();
  const bool vAuto = isAutoOrOriginal(m_alignment.vertical());
  const bool hAuto = isAutoOrOriginal(m_alignment.horizontal());
  // With both axes manual the checked button is already exact, and with both automatic no button
  // can describe the alignment, so the selection is left as it is.
  if (vAuto == hAuto) return;
  QToolButton* checked = checkedAlignmentButton();
  // The manual axis is read from the checked button and kept while the other is centred. Automatic
  // vertical with the bottom left button checked moves the selection to index 3, the left one.
  const Alignment current = checked ? alignmentOf(checked) : m_alignmentButtons[4].alignment;
  int index = 4;
  if (vAuto) {
    index = current.horizontal() == Alignment::LEFT    ? 3
            : current.horizontal() == Alignment::RIGHT ? 5
                                                       : 4;
  } else {
    index = current.vertical() == Alignment::TOP      ? 1
            : current.vertical() == Alignment::BOTTOM ? 7
                                                      : 4;
  }
  m_alignmentButtons[index].button->setChecked(true);
}

QToolButton* OptionsWidget::checkedAlignmentButton() const {
  // Gives null when no button is checked, so callers fall back to the centre entry.
  return qobject_cast<QToolButton*>(m_alignmentButtonGroup->checkedButton());
}

// The reference points into m_alignmentButtons and lives as long as this widget. A button not in
// the table counts as the centre one.
const Alignment& OptionsWidget::alignmentOf(const QToolButton* button) const {
  for (const AlignmentButton& entry : m_alignmentButtons) {
    if (entry.button == button) return entry.alignment;
  }
  return m_alignmentButtons[4].alignment;
}

void OptionsWidget::showApplyMarginsDialog() {
  auto* dialog = new ApplyDialog(this, m_pageId, m_pageSelectionAccessor);
  // show returns at once and the dialog deletes itself on closing, so it must not be used after
  // that. applyMargins runs only on acceptance and works with the page and margins current at that
  // moment.
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowTitle(tr("Apply Margins"));
  // The overload that carries the chosen pages has to be named, since accepted has several
  // signatures.
  connect(dialog, qOverload<const std::set<PageId>&>(&ApplyDialog::accepted), this,
          &OptionsWidget::applyMargins);
  dialog->show();
}

void OptionsWidget::showApplyAlignmentDialog() {
  auto* dialog = new ApplyDialog(this, m_pageId, m_pageSelectionAccessor);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowTitle(tr("Apply Alignment"));
  connect(dialog, qOverload<const std::set<PageId>&>(&ApplyDialog::accepted), this,
          &OptionsWidget::applyAlignment);
  dialog->show();
}

void OptionsWidget::applyMargins(const std::set<PageId>& pages) {
  if (pages.empty()) return;
  // The other pages get this page's way of setting margins, not just its numbers: an automatic
  // page passes on the flag, a manual one its four margins.
  const bool autoMargins = m_settings->isPageAutoMarginsEnabled(m_pageId);
  for (const PageId& page : pages) {
    // The current page already holds these values.
    if (page == m_pageId) continue;
    m_settings->setPageAutoMarginsEnabled(page, autoMargins);
    if (autoMargins) {
      // Measured again from the page's own boxes.
      m_settings->invalidateContentSize(page);
    } else {
      m_settings->setHardMarginsMM(page, m_hardMarginsMM);
    }
  }
  // New margins change the pages' hard sizes, and with them possibly the size the aligned pages
  // share, so listeners are told before all thumbnails are redrawn.
  emit aggregateHardSizeChanged();
  emit invalidateAllThumbnails();
}

void OptionsWidget::applyAlignment(const std::set<PageId>& pages) {
  if (pages.empty()) return;
  for (const PageId& page : pages) {
    // The whole alignment is copied, including its modes and whether the page matches its size
    // with others.
    if (page != m_pageId) m_settings->setPageAlignment(page, m_alignment);
  }
  emit invalidateAllThumbnails();
}

}  // namespace page_layout
