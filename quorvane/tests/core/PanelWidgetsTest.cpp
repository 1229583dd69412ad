/*
 * Drives the small widgets and helpers that option panels are built from, through real Qt signals
 * and real settings storage. The tests that build widgets call testApplication() first, because a
 * QWidget needs a QApplication and QSettings takes its location from the names set there. Folding
 * is checked by visibility, button clicks and signal counts, and remembered state by destroying
 * one box and showing another with the same object name.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QSettings>
#include <QSpinBox>
#include <QToolButton>
#include <memory>

#include "TestApplication.h"
#include "core/CollapsibleGroupBox.h"
#include "core/ConnectionManager.h"
#include "core/ErrorWidget.h"
#include "core/IconProvider.h"
#include "core/RichTextForLink.h"

namespace {

// Looks the button up by object name, since the box gives no accessor here. findChild returns null
// if that name changes, and the callers dereference the result unchecked.
QToolButton* collapseButton(CollapsibleGroupBox& box) {
  return box.findChild<QToolButton*>("collapseButton");
}

TEST(CollapsibleGroupBoxTest, FoldsOnlyWhatItHidItself) {
  testApplication();
  CollapsibleGroupBox box;
  auto* shown = new QLabel("shown", &box);
  auto* hiddenByProgram = new QLabel("hidden", &box);
  hiddenByProgram->hide();
  // isVisible() is true only when the parents are shown too, so the box must be shown before
  // visibility says anything about folding.
  box.show();
  int notices = 0;
  QObject::connect(&box, &CollapsibleGroupBox::collapsedStateChanged, [&] { ++notices; });

  collapseButton(box)->click();
  EXPECT_TRUE(box.isCollapsed());
  EXPECT_TRUE(box.property("collapsed").toBool());
  EXPECT_FALSE(shown->isVisible());
  EXPECT_TRUE(collapseButton(box)->isVisible());
  // No icon source: the button shows an arrow instead of nothing.
  EXPECT_EQ(collapseButton(box)->arrowType(), Qt::RightArrow);

  // Shown by the program while folded, or added and shown then: hidden again at once.
  shown->show();
  EXPECT_FALSE(shown->isVisible());
  auto* added = new QLabel("added", &box);
  added->show();
  EXPECT_FALSE(added->isVisible());

  // Unfolding brings back what folding hid, including the label added meanwhile, but not the one
  // the program had hidden before. The two notices are one for the fold and one for this unfold.
  box.setCollapsed(false);
  EXPECT_TRUE(shown->isVisible());
  EXPECT_TRUE(added->isVisible());
  EXPECT_FALSE(hiddenByProgram->isVisible());
  EXPECT_EQ(notices, 2);

  box.setCollapsed(false);  // Unchanged: no notice.
  box.toggleCollapsed();    // Not from its button: ignored.
  EXPECT_EQ(notices, 2);
  EXPECT_FALSE(box.isCollapsed());
}

TEST(CollapsibleGroupBoxTest, CheckingExpandsUncheckingCollapsesAndTheButtonStaysUsable) {
  testApplication();
  CollapsibleGroupBox box;
  box.setCheckable(true);
  box.setChecked(true);
  auto* child = new QSpinBox(&box);
  box.show();

  // setChecked() does not emit clicked(), so the signal is sent by hand afterwards, in the order a
  // real click gives: state first, then signal.
  box.setChecked(false);
  emit box.clicked(false);  // What a click on the title's check box sends.
  EXPECT_TRUE(box.isCollapsed());
  EXPECT_FALSE(child->isVisible());
  // QGroupBox disables its children when it is unchecked. The button has to be enabled in spite of
  // that, as click() does nothing on a disabled button and the box could not be unfolded.
  EXPECT_TRUE(collapseButton(box)->isEnabled());
  collapseButton(box)->click();
  EXPECT_FALSE(box.isCollapsed());

  box.setCollapsed(true);
  box.setChecked(true);
  emit box.clicked(true);
  EXPECT_FALSE(box.isCollapsed());
  EXPECT_TRUE(child->isVisible());
}

TEST(CollapsibleGroupBoxTest, StateIsRememberedUnderTheObjectName) {
  testApplication();
  // Default-constructed settings use the organization and application names, so testApplication()
  // has to run before this line. Stored values outlive the program, hence the removal of what an
  // earlier run left.
  QSettings settings;
  settings.remove("CollapsibleGroupBox");
  {
    // The scope ends the box's life before the stored values are read, so the check holds whether
    // they are written at once or on destruction.
    CollapsibleGroupBox box;
    box.setObjectName("pageBox");
    box.setCheckable(true);
    box.show();
    box.setChecked(false);
    box.setCollapsed(true);
  }
  EXPECT_EQ(settings.value("CollapsibleGroupBox/pageBox/collapsed"), QVariant(true));
  EXPECT_EQ(settings.value("CollapsibleGroupBox/pageBox/checked"), QVariant(false));
  {
    CollapsibleGroupBox box;
    box.setObjectName("pageBox");
    box.setCheckable(true);
    // The stored state is taken up when the box is shown, not when it gets its name: still
    // unfolded here, folded after show().
    EXPECT_FALSE(box.isCollapsed());
    box.show();
    EXPECT_TRUE(box.isCollapsed());
    EXPECT_FALSE(box.isChecked());
  }
  {
    CollapsibleGroupBox box;  // No name: nothing read or written.
    box.show();
    box.setCollapsed(true);
  }
  {
    CollapsibleGroupBox neverShown;  // Never shown: nothing written.
    neverShown.setObjectName("hiddenBox");
    neverShown.setCollapsed(true);
  }
  settings.sync();
  EXPECT_EQ(settings.childGroups(), QStringList{"CollapsibleGroupBox"});
  settings.beginGroup("CollapsibleGroupBox");
  // Just one group may exist: neither the nameless box nor the one that was never shown has left
  // an entry.
  EXPECT_EQ(settings.childGroups(), QStringList{"pageBox"});
}

TEST(ErrorWidgetTest, MessageBesideAWarningIcon) {
  testApplication();
  ErrorWidget widget("<b>gone</b>", Qt::PlainText);
  EXPECT_EQ(widget.objectName(), "ErrorWidget");
  EXPECT_EQ(widget.size(), QSize(368, 208));
  auto* text = widget.findChild<QLabel*>("textLabel");
  auto* image = widget.findChild<QLabel*>("imageLabel");
  ASSERT_TRUE(text && image);
  // With Qt::PlainText the tags are shown as typed, so the text must come back unchanged.
  EXPECT_EQ(text->text(), "<b>gone</b>");
  EXPECT_EQ(text->textFormat(), Qt::PlainText);
  EXPECT_TRUE(text->wordWrap());
  // 48 x 48, or the largest size the style's icon has below that.
  const QSize iconSize = image->pixmap(Qt::ReturnByValue).size();
  EXPECT_FALSE(iconSize.isEmpty());
  EXPECT_LE(iconSize.width(), 48);
}

TEST(ConnectionManagerTest, BlockCutsConnectionsAndMakesThemAgain) {
  testApplication();
  QCheckBox control;
  int changes = 0;
  int connects = 0;
  std::unique_ptr<ConnectionManager> manager;
  // The lambda reaches the manager through this pointer, so it may run only after the assignment.
  // The count of 0 further down confirms that construction does not call it.
  manager = std::make_unique<ConnectionManager>([&] {
    ++connects;
    manager->addConnection(QObject::connect(&control, &QCheckBox::toggled, [&] { ++changes; }));
  });

  {  // Nothing connected yet: the block is inactive and makes nothing at its end.
    const ConnectionManager::ScopedBlock block = manager->getScopedBlock();
    EXPECT_FALSE(block.isActive());
  }
  EXPECT_EQ(connects, 0);

  // Added by hand so that the next block has a connection to cut. At its end the lambda runs once
  // and makes a single new one, so the later toggle counts 1; a surviving old connection would
  // make it 2.
  manager->addConnection(QObject::connect(&control, &QCheckBox::toggled, [&] { ++changes; }));
  {
    const ConnectionManager::ScopedBlock block = manager->getScopedBlock();
    EXPECT_TRUE(block.isActive());
    control.setChecked(true);  // Filled by the panel itself: not seen.
  }
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(connects, 1);
  control.setChecked(false);
  EXPECT_EQ(changes, 1);
}

TEST(PanelUtilitiesTest, LinkTextIsEscapedAndIconsAreEmptyWithoutASource) {
  const QString html = richTextForLink("Black & white", "#");
  EXPECT_TRUE(html.contains("<a href=\"#\">Black &amp; white</a>"));
  EXPECT_TRUE(html.contains("qrichtext"));
  // The provider is shared by the whole program, so this holds only while no test gives it an icon
  // source.
  EXPECT_TRUE(IconProvider::getInstance().getIcon("collapse").isNull());
}

}  // namespace
