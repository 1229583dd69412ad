/*
 * Drives a CheckableComboBox by its public calls and by mouse clicks, and reads the result from
 * the widgets in its popup. The fixture places a combo of 120 by 30 in a shown window; the helpers
 * find the popup under the combo by object name, then the search field and the rows inside it.
 * Where filtering or reopening changes the rows they are read anew, while the checked keys and the
 * summary are asked of the combo itself.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFrame>
#include <QLayout>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>

#include "views/shared/CheckableComboBox.h"

namespace {

class CheckableComboBoxTest : public ::testing::Test {
 protected:
  // The window owns the combo, so nothing here deletes it. Popup positions are checked in global
  // coordinates and some clicks go through the native window, so the window must be on screen
  // before a test body runs.
  void SetUp() override {
    window.setGeometry(0, 0, 400, 300);
    combo = new CheckableComboBox(&window);
    combo->setGeometry(10, 10, 120, 30);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  }

  QFrame* popup() const { return combo->findChild<QFrame*>(QStringLiteral("checkableComboPopup")); }
  QLineEdit* search() const { return popup()->findChild<QLineEdit*>(); }

  // Typing fades the search field's clear button in or out. Qt's fade animation has no parent
  // and frees itself only when it ends, so each fade is left to end.
  void typeIntoSearch(const QString& text) {
    search()->setText(text);
    // Blanks count as text here: for two blanks the button must reach 1.0, though such a filter
    // hides no row.
    const qreal shown = text.isEmpty() ? 0.0 : 1.0;
    for (QObject* button : search()->children()) {
      if (!button->property("opacity").isValid()) continue;
      EXPECT_TRUE(QTest::qWaitFor(
          [button, shown] { return button->property("opacity").toReal() == shown; }));
    }
  }

  // The check boxes of the open list, top to bottom.
  QList<QCheckBox*> entries() const {
    QList<QCheckBox*> boxes;
    QLayout* layout = popup()->findChild<QScrollArea*>()->widget()->layout();
    for (int i = 0; i < layout->count(); ++i) {
      if (auto* box = qobject_cast<QCheckBox*>(layout->itemAt(i)->widget())) boxes << box;
    }
    return boxes;
  }
  QStringList entryTexts() const {
    QStringList texts;
    for (QCheckBox* box : entries()) texts << box->text() + (box->isChecked() ? "*" : "");
    return texts;
  }

  QWidget window;
  CheckableComboBox* combo = nullptr;
};

TEST_F(CheckableComboBoxTest, CheckedFirstThenFilteredWithoutRegardToCase) {
  combo->setItems({"ChinesePRC", "English", "Russian"});
  combo->setCheckedItems({"Russian"});
  combo->showPopup();
  EXPECT_EQ(entryTexts(), QStringList({"Russian*", "ChinesePRC", "English"}));
  EXPECT_EQ(entries().first()->property("lang").toString(), "Russian");
  EXPECT_EQ(entries().first()->height(), 26);
  EXPECT_EQ(search()->placeholderText(), QString::fromUtf8("搜索..."));

  // Each filter replaces the one before. " LISH " loses its outer blanks and matches inside
  // "English" whatever the case; two blanks come down to no filter, which brings the checked row
  // back on top.
  const struct {
    const char* filter;
    QStringList shown;
  } cases[] = {
      {"ch", {"ChinesePRC"}},
      {"  ", {"Russian*", "ChinesePRC", "English"}},
      {" LISH ", {"English"}},
      {"xyz", {}},
  };
  for (const auto& c : cases) {
    typeIntoSearch(QString::fromLatin1(c.filter));
    EXPECT_EQ(entryTexts(), c.shown) << c.filter;
  }
  // The last filter, "xyz", left no rows, so three rows after reopening show that the filter went
  // with its text.
  combo->hidePopup();
  combo->showPopup();
  EXPECT_TRUE(search()->text().isEmpty());
  EXPECT_EQ(entries().size(), 3);
}

TEST_F(CheckableComboBoxTest, SummaryFollowsEveryToggle) {
  combo->setItems({"A", "B", "C", "D", "E"});
  EXPECT_EQ(combo->currentText(), QString::fromUtf8("请选择语言"));
  QSignalSpy changed(combo, &CheckableComboBox::checkedItemsChanged);
  combo->showPopup();
  const QList<QCheckBox*> boxes = entries();  // A B C D E: not rebuilt by toggles
  // The steps build on each other. Names stand in the order they were checked, not in item order:
  // D, then A, then B. A fourth name turns the list into a count, and unchecking A brings back the
  // remaining three, "D, B, E".
  const struct {
    int box;
    bool check;
    QString summary;
  } steps[] = {
      {3, true, "D"},        {0, true, "D, A"},
      {1, true, "D, A, B"},  {4, true, QString::fromUtf8("已选 4 种语言")},
      {0, false, "D, B, E"}, {3, false, "B, E"},
      {1, false, "E"},       {4, false, QString::fromUtf8("请选择语言")},
  };
  for (const auto& step : steps) {
    boxes[step.box]->setChecked(step.check);
    EXPECT_EQ(combo->currentText(), step.summary);
    EXPECT_EQ(combo->count(), 1);
  }
  ASSERT_EQ(changed.size(), 8);
  EXPECT_EQ(changed.at(2).at(0).toStringList(), QStringList({"D", "A", "B"}));
  EXPECT_TRUE(combo->checkedItems().isEmpty());
}

TEST_F(CheckableComboBoxTest, SetCheckedItemsKeepsKnownKeysInOrderAndEmitsNothing) {
  combo->setItems({"English", "Russian"});
  QSignalSpy changed(combo, &CheckableComboBox::checkedItemsChanged);
  // "Klingon" is no item and is dropped; the second "Russian" is kept, so the result can hold
  // duplicates.
  combo->setCheckedItems({"Russian", "Klingon", "English", "Russian"});
  EXPECT_EQ(combo->checkedItems(), QStringList({"Russian", "English", "Russian"}));
  EXPECT_EQ(changed.size(), 0);
  combo->setItems({"English"});  // the checked keys stay
  EXPECT_EQ(combo->checkedItems(), QStringList({"Russian", "English", "Russian"}));
}

TEST_F(CheckableComboBoxTest, PopupIsAtLeast160WideAndShowsTenRowsAtMost) {
  combo->showPopup();
  EXPECT_FALSE(popup()->isVisible());  // no items, no popup
  // 25 items give 10 rows: 10 * 28 = 280, plus the search field and 18. The combo is 120 wide, so
  // the lower limit of 160 sets the width.
  const struct {
    int items;
    int rows;
  } cases[] = {{3, 3}, {10, 10}, {25, 10}};
  for (const auto& c : cases) {
    QStringList items;
    for (int i = 0; i < c.items; ++i) items << QStringLiteral("L%1").arg(i);
    combo->setItems(items);
    combo->showPopup();
    ASSERT_TRUE(popup()->isVisible());
    EXPECT_EQ(popup()->width(), 160);
    EXPECT_EQ(popup()->height(), c.rows * 28 + search()->sizeHint().height() + 18) << c.items;
    EXPECT_EQ(popup()->pos(), combo->mapToGlobal(QPoint(0, 30)));
    combo->hidePopup();
    EXPECT_FALSE(popup()->isVisible());
  }
}

TEST_F(CheckableComboBoxTest, NearTheScreenBottomThePopupOpensAbove) {
  const QRect area = combo->screen()->availableGeometry();
  // The combo ends 40 below the window's top, which leaves about 80 pixels under it, while six
  // rows alone take 6 * 28 = 168.
  window.move(0, area.bottom() - 120);
  QCoreApplication::processEvents();
  combo->setItems({"A", "B", "C", "D", "E", "F"});
  combo->showPopup();
  EXPECT_EQ(popup()->y() + popup()->height(), combo->mapToGlobal(QPoint(0, 0)).y());
}

TEST_F(CheckableComboBoxTest, APressTogglesThePopupAndAnyHideClosesIt) {
  combo->setItems({"A", "B"});
  QTest::mouseClick(combo, Qt::LeftButton);
  EXPECT_TRUE(popup()->isVisible());
  QTest::mouseClick(combo, Qt::LeftButton);
  EXPECT_FALSE(popup()->isVisible());
  QTest::mouseClick(combo, Qt::LeftButton);
  // This goes past hidePopup(), yet the next press must open the list again and not count as the
  // closing half of a toggle.
  popup()->hide();  // as a click outside does
  QTest::mouseClick(combo, Qt::LeftButton);
  EXPECT_TRUE(popup()->isVisible());
  combo->hidePopup();
}

TEST_F(CheckableComboBoxTest, AClickOnTheComboWhileOpenClosesTheList) {
  combo->setItems({"A", "B"});
  // Clicks sent to the native window pass through Qt's popup handling, unlike those sent straight
  // to the combo in the test above.
  const QPoint onCombo = combo->geometry().center();
  QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, onCombo);
  ASSERT_TRUE(popup()->isVisible());
  // The open list takes the press outside it, closes, and the press goes no further.
  QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, onCombo);
  EXPECT_FALSE(popup()->isVisible());
  // A press elsewhere closes it too.
  QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, onCombo);
  ASSERT_TRUE(popup()->isVisible());
  // x = 300 lies to the right of the popup too, which spans 10 to 170.
  QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, QPoint(300, 250));
  EXPECT_FALSE(popup()->isVisible());
}

}  // namespace
