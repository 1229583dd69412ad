/*
 * Exercises modal panels and message boxes: their blocking loop, the backdrop that dims what lies
 * behind, their results and signals, dragging, and parts made on demand. Since exec() blocks,
 * whatever must happen while a panel is open is queued on a timer beforehand and runs inside that
 * loop. What is seen there is copied into locals and mostly checked afterwards, when the backdrop
 * is already gone. Accepting gives 1 and each way of rejecting gives 0, with finished sent once;
 * hiding also gives 0 but sends no finished.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <functional>

#include "MouseEvents.h"
#include "views/shared/AppMessageBox.h"
#include "views/shared/ModalPanel.h"

namespace {

// Runs `inside` once the panel's exec() loop runs; a stuck panel is hidden after a while so
// that a failing test ends instead of hanging.
int execWith(ModalPanel& panel, std::function<void()> inside) {
  // A zero timer fires only once an event loop runs, which here is the one inside exec(). The
  // callback may hold references to the caller's locals, since the caller is still waiting in this
  // function.
  QTimer::singleShot(0, &panel, std::move(inside));
  // The panel is the timer's context object, so a timer still pending when the panel is destroyed
  // is dropped with it. Hiding makes exec() return 0, so a stuck case that expects 1 also fails on
  // its result.
  QTimer::singleShot(10000, &panel, [&panel] { panel.hide(); });
  return panel.exec();
}

// Looks at direct children only: panels are themselves children of the window, and a deeper search
// would also find a backdrop lying on a panel's card.
QWidget* backdropOf(QWidget* host) {
  return host->findChild<QWidget*>(QStringLiteral("modalBackdrop"), Qt::FindDirectChildrenOnly);
}

class ModalPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window.setGeometry(50, 50, 700, 500);
    window.show();
    // The positions checked later are global ones, so each test waits until the window is really
    // on the screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  }

  QWidget window;
};

TEST_F(ModalPanelTest, ExecDimsTheWholeWindowFollowsItsSizeAndEscapeRejects) {
  ModalPanel panel(&window);
  panel.resize(300, 200);
  QSignalSpy rejected(&panel, &ModalPanel::rejected);
  QSignalSpy finished(&panel, &ModalPanel::finished);
  QRect backdropGeometry;
  QRect backdropAfterResize;
  QString backdropStyle;
  QPoint panelPos;
  const int result = execWith(panel, [&] {
    QWidget* backdrop = backdropOf(&window);
    // A failed ASSERT leaves only this callback, not the test; the panel then stays open until the
    // fallback timer hides it.
    ASSERT_NE(backdrop, nullptr);
    backdropGeometry = backdrop->geometry();
    backdropStyle = backdrop->styleSheet();
    panelPos = panel.pos();
    // The new geometry is read straight after the resize, so the backdrop has to follow during the
    // window's own resize event.
    window.resize(640, 460);
    backdropAfterResize = backdrop->geometry();
    QTest::keyClick(&panel, Qt::Key_Escape);
  });
  EXPECT_EQ(result, 0);
  EXPECT_EQ(backdropGeometry, QRect(0, 0, 700, 500));
  EXPECT_EQ(backdropAfterResize, QRect(0, 0, 640, 460));
  // Over a whole window the backdrop has square corners; over a panel's card it is rounded, as the
  // nested case below checks.
  EXPECT_EQ(backdropStyle, "border-radius: 0px;");
  // QRect::center() rounds down, so the centre of 700 x 500 is (349, 249). Taking off half the
  // panel, 150 and 100, puts its corner at (199, 149) within the window.
  EXPECT_EQ(panelPos, window.mapToGlobal(QRect(0, 0, 700, 500).center()) - QPoint(150, 100));
  // The backdrop must no longer be a child of the window once exec() has returned; being hidden
  // would not be enough.
  EXPECT_EQ(backdropOf(&window), nullptr);
  EXPECT_EQ(rejected.size(), 1);
  ASSERT_EQ(finished.size(), 1);
  EXPECT_EQ(finished.at(0).at(0).toInt(), 0);
  EXPECT_EQ(panel.windowModality(), Qt::ApplicationModal);
}

TEST_F(ModalPanelTest, EveryWayOfEndingGivesItsResultAndSignals) {
  const struct {
    const char* name;
    // Each entry ends the panel in one way, and `result` is what both exec() and the finished
    // signal must report.
    std::function<void(ModalPanel&)> end;
    int result;
  } cases[] = {
      {"close button",
       [](ModalPanel& p) { p.findChild<QPushButton*>(QStringLiteral("modalCloseBtn"))->click(); },
       0},
      {"Escape", [](ModalPanel& p) { QTest::keyClick(&p, Qt::Key_Escape); }, 0},
      {"window close", [](ModalPanel& p) { p.close(); }, 0},
      {"reject", [](ModalPanel& p) { p.reject(); }, 0},
      {"accept", [](ModalPanel& p) { p.accept(); }, 1},
  };
  for (const auto& c : cases) {
    ModalPanel panel(&window);
    QSignalSpy accepted(&panel, &ModalPanel::accepted);
    QSignalSpy rejected(&panel, &ModalPanel::rejected);
    QSignalSpy finished(&panel, &ModalPanel::finished);
    EXPECT_EQ(execWith(panel, [&] { c.end(panel); }), c.result) << c.name;
    // Exactly one of accepted and rejected is sent per run, chosen by the result.
    EXPECT_EQ(accepted.size(), c.result == 1 ? 1 : 0) << c.name;
    EXPECT_EQ(rejected.size(), c.result == 1 ? 0 : 1) << c.name;
    ASSERT_EQ(finished.size(), 1) << c.name;
    EXPECT_EQ(finished.at(0).at(0).toInt(), c.result) << c.name;
    EXPECT_FALSE(panel.isVisible()) << c.name;
    EXPECT_EQ(backdropOf(&window), nullptr) << c.name;
  }
}

TEST_F(ModalPanelTest, HideEndsExecWithoutSignalsAndAPanelRunsAgain) {
  ModalPanel panel(&window);
  QSignalSpy finished(&panel, &ModalPanel::finished);
  EXPECT_EQ(execWith(panel, [&] { panel.accept(); }), 1);
  // The first run left a result of 1 behind; a run ended by hide() must not return that old value.
  EXPECT_EQ(execWith(panel, [&] { panel.hide(); }), 0);  // the result starts over
  // The single signal is from accept() in the first run; hide() adds none.
  EXPECT_EQ(finished.size(), 1);
  EXPECT_EQ(backdropOf(&window), nullptr);
}

TEST_F(ModalPanelTest, APanelOverAPanelDimsOnlyTheFirstCard) {
  ModalPanel first(&window);
  first.resize(400, 300);
  // The card is the visible box of the panel, and the widget expected to carry the second panel's
  // backdrop.
  QWidget* firstCard = first.findChild<QWidget*>(QStringLiteral("modalContainer"));
  bool windowDimmed = false;
  bool cardDimmed = false;
  QRect cardBackdrop;
  QString cardStyle;
  bool cardClearedAfterSecond = false;
  bool windowStillDimmed = false;
  execWith(first, [&] {
    // The parent decides what is dimmed: a content widget inside a panel leads to that panel's
    // card, and not to the window around it.
    ModalPanel second(first.contentWidget());
    // This runs a second loop inside the first panel's callback, so the lines after it wait until
    // the second panel has ended.
    execWith(second, [&] {
      windowDimmed = backdropOf(&window) != nullptr;
      // Tested with a plain condition, so that a missing backdrop still lets the callback reach
      // reject() and end the inner loop.
      if (QWidget* backdrop = backdropOf(firstCard)) {
        cardDimmed = true;
        cardBackdrop = backdrop->geometry();
        cardStyle = backdrop->styleSheet();
      }
      second.reject();
    });
    // Ending the second panel must remove only its own backdrop; the first panel is still open and
    // keeps the window dimmed.
    cardClearedAfterSecond = backdropOf(firstCard) == nullptr;
    windowStillDimmed = backdropOf(&window) != nullptr;
    first.reject();
  });
  EXPECT_TRUE(windowDimmed);
  EXPECT_TRUE(cardDimmed);
  EXPECT_EQ(cardBackdrop, firstCard->rect());
  EXPECT_EQ(cardStyle, "border-radius: 8px;");
  EXPECT_TRUE(cardClearedAfterSecond);
  EXPECT_TRUE(windowStillDimmed);
  EXPECT_EQ(backdropOf(&window), nullptr);
}

TEST(ModalPanelAlone, WithoutParentNoBackdropAndCentredOnTheScreen) {
  ModalPanel panel;
  panel.resize(300, 200);
  QPoint pos;
  execWith(panel, [&] {
    pos = panel.pos();
    panel.reject();
  });
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  // With no parent to centre on, the panel uses the screen's available area, and half its size of
  // 300 x 200 is taken off the centre.
  EXPECT_EQ(pos, area.center() - QPoint(150, 100));
}

TEST_F(ModalPanelTest, TheTitleTextDragsButTheCloseButtonDoesNot) {
  using folivox::testing::moveTo;
  using folivox::testing::press;
  using folivox::testing::release;
  ModalPanel panel(&window);
  panel.setTitle(QStringLiteral("设置"));
  panel.setGeometry(200, 200, 400, 300);
  // Shown without exec(), so the test keeps control and can send the mouse events one by one.
  panel.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
  auto* title = panel.findChild<QLabel*>(QStringLiteral("modalTitleLabel"));
  EXPECT_EQ(title->text(), QString::fromUtf8("设置"));
  auto* close = panel.findChild<QPushButton*>(QStringLiteral("modalCloseBtn"));
  const QPoint origin = panel.pos();

  const QPoint onClose = close->mapToGlobal(close->rect().center());
  // The events go to the panel itself at a global position over the button, so the panel has to
  // work out from the position that no drag may start.
  press(&panel, onClose);
  moveTo(&panel, onClose + QPoint(30, 30));
  release(&panel, onClose + QPoint(30, 30));
  EXPECT_EQ(panel.pos(), origin);

  // Two pixels in from the label's left edge, at half its height, to land on the title itself.
  const QPoint onTitle = title->mapToGlobal(QPoint(2, title->height() / 2));
  press(&panel, onTitle);
  moveTo(&panel, onTitle + QPoint(30, 20));
  // The panel moves by as much as the pointer did since the press, whatever point was grabbed.
  EXPECT_EQ(panel.pos(), origin + QPoint(30, 20));
  release(&panel, onTitle + QPoint(30, 20));
  // After the release the pointer moves on, but the panel must stay where it was dropped.
  moveTo(&panel, onTitle + QPoint(90, 90));
  EXPECT_EQ(panel.pos(), origin + QPoint(30, 20));
  panel.reject();
}

TEST(ModalPanelParts, NavigationColumnAndFooterAreMadeOnDemandInOrder) {
  ModalPanel panel;
  // Neither part exists before its first button is added, so a plain panel has no empty column or
  // footer.
  EXPECT_EQ(panel.findChild<QWidget*>(QStringLiteral("modalNavPanel")), nullptr);
  EXPECT_EQ(panel.findChild<QWidget*>(QStringLiteral("modalFooter")), nullptr);
  QPushButton* general = panel.addNavButton(QStringLiteral("常规"));
  QPushButton* camera = panel.addNavButton(QStringLiteral("相机"));
  general->setChecked(true);
  camera->setChecked(true);
  EXPECT_FALSE(general->isChecked());  // exclusive
  panel.resize(500, 400);
  panel.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
  // Positions are compared only after the panel is shown, when the layout has placed the buttons:
  // the one added first is on top.
  EXPECT_LT(general->y(), camera->y());
  auto* nav = panel.findChild<QWidget*>(QStringLiteral("modalNavPanel"));
  EXPECT_LT(nav->x(), panel.contentWidget()->x());

  panel.addFooterStretch();
  QPushButton* cancel = panel.addFooterButton(QStringLiteral("取消"), false);
  QPushButton* ok = panel.addFooterButton(QStringLiteral("确定"), true);
  // An ordinary button carries no variant property at all, and only the main one is marked
  // "primary".
  EXPECT_FALSE(cancel->property("variant").isValid());
  EXPECT_EQ(ok->property("variant").toString(), "primary");
  auto* footer = panel.findChild<QWidget*>(QStringLiteral("modalFooter"));
  ASSERT_NE(footer, nullptr);
  EXPECT_EQ(footer->height(), 50);
  panel.hide();
}

TEST_F(ModalPanelTest, QuestionIsTrueOnlyForOk) {
  const struct {
    const char* name;
    std::function<void(AppMessageBox&)> answer;
    bool result;
  } cases[] = {
      {"OK",
       [](AppMessageBox& box) {
         // The answer buttons are found by their text, unlike the close button, which has an
         // object name.
         for (auto* b : box.findChildren<QPushButton*>()) {
           if (b->text() == QString::fromUtf8("确定")) b->click();
         }
       },
       true},
      {"cancel",
       [](AppMessageBox& box) {
         for (auto* b : box.findChildren<QPushButton*>()) {
           if (b->text() == QString::fromUtf8("取消")) b->click();
         }
       },
       false},
      {"close button",
       [](AppMessageBox& box) {
         box.findChild<QPushButton*>(QStringLiteral("modalCloseBtn"))->click();
       },
       false},
      {"Escape", [](AppMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); }, false},
  };
  for (const auto& c : cases) {
    // Queued before the call because question() blocks and creates its box itself; the box can
    // only be reached as the active modal widget. There is no fallback timer here, so the answer
    // has to close the box or the call does not return.
    QTimer::singleShot(0, &window, [&] {
      auto* box = qobject_cast<AppMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr) << c.name;
      EXPECT_EQ(box->size(), QSize(360, 180));
      c.answer(*box);
    });
    EXPECT_EQ(AppMessageBox::question(&window, QStringLiteral("删除"), QStringLiteral("确定删除?")),
              c.result)
        << c.name;
  }
}

TEST_F(ModalPanelTest, InformationOffersOnlyOk) {
  QStringList buttons;
  QString text;
  QTimer::singleShot(0, &window, [&] {
    auto* box = qobject_cast<AppMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    for (auto* b : box->findChildren<QPushButton*>()) {
      // The close button has an object name and is skipped this way, which leaves the buttons that
      // offer an answer.
      if (b->objectName().isEmpty()) buttons << b->text();
    }
    // Keeps the text of the last label found, which is enough because the content is expected to
    // hold just the message.
    for (auto* label : box->contentWidget()->findChildren<QLabel*>()) text = label->text();
    // Ends the box so that information() returns; the texts were copied out beforehand for the
    // checks below.
    box->accept();
  });
  AppMessageBox::information(&window, QStringLiteral("提示"), QStringLiteral("已保存"));
  EXPECT_EQ(buttons, QStringList{QString::fromUtf8("确定")});
  EXPECT_EQ(text, QString::fromUtf8("已保存"));
}

}  // namespace
