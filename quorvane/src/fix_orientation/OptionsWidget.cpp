/*
 * Runs the panel that shows and edits the quarter turn of the current image. preUpdateUI() loads a
 * page and its turn without side effects, while the buttons and postUpdateUI() go through
 * setRotation(), which stores a changed turn, redraws the arrow and signals the change. m_pageId
 * names the image those writes go to, so preUpdateUI() has to run before a turn can be changed.
 * Carrying a turn to other pages bypasses setRotation(): the dialog supplies the pages, and the
 * panel's current turn is written for them.
 */
#include "fix_orientation/OptionsWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/CollapsibleGroupBox.h"
#include "core/IconProvider.h"
#include "fix_orientation/ApplyDialog.h"
#include "fix_orientation/Settings.h"

namespace fix_orientation {

OptionsWidget::OptionsWidget(std::shared_ptr<Settings> settings,
                             const PageSelectionAccessor& pageSelectionAccessor)
    : StageOptionsWidget(pageSelectionAccessor), m_settings(std::move(settings)) {
  // The order matters: buildForm() creates the buttons that the icon calls and
  // setupUiConnections() dereference. The icons from IconProvider replace the ones buildForm()
  // loaded from the resources.
  buildForm();
  m_rotateLeftBtn->setIcon(IconProvider::getInstance().getIcon("object-rotate-left"));
  m_rotateRightBtn->setIcon(IconProvider::getInstance().getIcon("object-rotate-right"));
  setupUiConnections();
}

OptionsWidget::~OptionsWidget() = default;

void OptionsWidget::buildForm() {
  QVBoxLayout* layout = startForm("fix_orientation__OptionsWidget", "vboxLayout");
  resize(197, 201);

  auto* group = new CollapsibleGroupBox(this);
  group->setObjectName("rotateGroupBox");
  group->setTitle(tr("Rotate"));
  group->setAlignment(Qt::AlignCenter);
  auto* groupLayout = new QVBoxLayout(group);
  groupLayout->setObjectName("vboxLayout1");

  const auto rotateButton = [group](const char* name, const char* icon) {
    auto* button = new QToolButton(group);
    button->setObjectName(name);
    button->setText("...");
    button->setIcon(QIcon(icon));
    button->setIconSize(QSize(24, 24));
    return button;
  };
  m_rotateLeftBtn = rotateButton("rotateLeftBtn", ":/icons/object-rotate-left.svg");
  m_rotateRightBtn = rotateButton("rotateRightBtn", ":/icons/object-rotate-right.svg");
  groupLayout->addLayout(centredRow("hboxLayout", {m_rotateLeftBtn, m_rotateRightBtn}));

  m_rotationIndicator = new QLabel(group);
  m_rotationIndicator->setObjectName("rotationIndicator");
  m_rotationIndicator->setPixmap(QPixmap(":/icons/big-up-arrow.svg"));
  groupLayout->addLayout(centredRow("hboxLayout1", {m_rotationIndicator}));

  m_resetBtn = new QPushButton(tr("Reset"), group);
  m_resetBtn->setObjectName("resetBtn");
  groupLayout->addLayout(centredRow("hboxLayout2", {m_resetBtn}));
  layout->addWidget(group);

  m_applyToBtn = new QPushButton(tr("Apply to ..."), this);
  m_applyToBtn->setObjectName("applyToBtn");
  layout->addLayout(centredRow("hboxLayout3", {m_applyToBtn}));
  // The expanding spacer takes the spare height, which keeps the controls together at the top.
  layout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
}

void OptionsWidget::setupUiConnections() {
  addConnection(connect(m_rotateLeftBtn, &QToolButton::clicked, this, &OptionsWidget::rotateLeft));
  addConnection(
      connect(m_rotateRightBtn, &QToolButton::clicked, this, &OptionsWidget::rotateRight));
  addConnection(connect(m_resetBtn, &QPushButton::clicked, this, &OptionsWidget::resetRotation));
  addConnection(
      connect(m_applyToBtn, &QPushButton::clicked, this, &OptionsWidget::showApplyToDialog));
}

// Assigns the fields directly because showing another page is not a turn by the user:
// setRotation() would write to the settings and emit rotated().
void OptionsWidget::preUpdateUI(const PageId& pageId, const OrthogonalRotation& rotation) {
  const auto block = blockConnections();
  m_pageId = pageId;
  m_rotation = rotation;
  setRotationPixmap();
}

// Does nothing more when the applied turn is the one already shown. A different one is stored for
// the image of m_pageId and announced like a click.
void OptionsWidget::postUpdateUI(const OrthogonalRotation& rotation) {
  const auto block = blockConnections();
  setRotation(rotation);
}

void OptionsWidget::rotateLeft() {
  // Turn a copy: setRotation() compares its argument with m_rotation, so turning the member in
  // place would make the two equal and nothing would be stored or signalled.
  OrthogonalRotation rotation = m_rotation;
  rotation.rotateCounterClockwise();
  setRotation(rotation);
}

void OptionsWidget::rotateRight() {
  OrthogonalRotation rotation = m_rotation;
  rotation.rotateClockwise();
  setRotation(rotation);
}

// Stores an upright turn and does not erase the entry, so Settings::isRotationUnset() is false
// after a reset that changed something.
void OptionsWidget::resetRotation() { setRotation(OrthogonalRotation()); }

// The single path by which a changed turn of the current image takes effect. The settings are
// written before the signals go out, so a slot that reads them back finds the new turn.
void OptionsWidget::setRotation(const OrthogonalRotation& rotation) {
  if (rotation == m_rotation) return;
  m_rotation = rotation;
  setRotationPixmap();
  // The turn belongs to the image: both of its pages follow.
  m_settings->setRotation(m_pageId.imageId(), m_rotation);
  emit rotated(m_rotation);
  emit invalidateThumbnail(m_pageId);
}

// Maps the turn to the arrow showing where the image's top now points: at 90 degrees it is
// big-right-arrow, at 270 big-left-arrow.
void OptionsWidget::setRotationPixmap() {
  const char* name = "";
  switch (m_rotation.toDegrees()) {
    case 0:
      name = "big-up-arrow";
      break;
    case 90:
      name = "big-right-arrow";
      break;
    case 180:
      name = "big-down-arrow";
      break;
    case 270:
      name = "big-left-arrow";
      break;
  }
  m_rotationIndicator->setPixmap(
      IconProvider::getInstance().getIcon(name).pixmap(32, 32, QIcon::Normal, QIcon::Off));
}

// show() returns at once and the dialog deletes itself on closing, so no pointer to it is kept.
// The slots read m_rotation when the dialog's signal arrives, not when the dialog was opened.
void OptionsWidget::showApplyToDialog() {
  auto* dialog = new ApplyDialog(this, m_pageId, m_pageSelectionAccessor);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  connect(dialog, &ApplyDialog::appliedTo, this, &OptionsWidget::appliedTo);
  connect(dialog, &ApplyDialog::appliedToAllPages, this, &OptionsWidget::appliedToAllPages);
  dialog->show();
}

void OptionsWidget::appliedTo(const std::set<PageId>& pages) {
  // An empty set must stop here, since the single-page branch below dereferences pages.begin().
  if (pages.empty()) return;
  m_settings->setRotationForPages(pages, m_rotation);
  // Two or more pages refresh every thumbnail, even if they are the two halves of one image; a
  // single page refreshes just its own.
  if (pages.size() > 1) {
    emit invalidateAllThumbnails();
  } else {
    emit invalidateThumbnail(*pages.begin());
  }
}

void OptionsWidget::appliedToAllPages(const std::set<PageId>& pages) {
  m_settings->setRotationForPages(pages, m_rotation);
  emit invalidateAllThumbnails();
}

}  // namespace fix_orientation
