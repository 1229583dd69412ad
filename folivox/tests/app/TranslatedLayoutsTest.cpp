// The main window in every language of the language menu: no column overflows and no button,
// combo box or label cuts its text, in each module, in each document scan mode (the cache
// column), and in the pop-ups the window owns. Every fault names the language, the widget and
// the text.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include "app/DocumentModule.h"
#include "app/ModuleManager.h"
#include "support/StartedMainWindow.h"
#include "support/TextFit.h"
#include "viewmodels/modules/DocumentViewModel.h"
#include "views/LanguageTable.h"
#include "views/MainWindow.h"
#include "views/shared/PopupPanel.h"

namespace {

using folivox::testing::shownWindow;
using folivox::testing::TextFit;

class TranslatedMainWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    window = shownWindow();
    ASSERT_NE(window, nullptr);
    menu = window->findChild<QMenu*>(QStringLiteral("languageMenu"));
    ASSERT_NE(menu, nullptr);
  }
  void TearDown() override {
    choose(0);  // the sources' language for whatever runs next
    window->hide();
  }

  void choose(int entry) {
    menu->actions().value(entry)->trigger();
    QCoreApplication::processEvents();  // the language change reaches the widgets
  }
  void showModule(int type) {
    window->findChild<QPushButton*>(QStringLiteral("moduleBtn_%1").arg(type))->click();
    QCoreApplication::processEvents();
  }

  MainWindow* window = nullptr;
  QMenu* menu = nullptr;
};

TEST_F(TranslatedMainWindow, EveryLanguageFitsTheColumnsButtonsAndPopUps) {
  TextFit fit;
  int checked = 0;
  for (int entry = 0; entry < LanguageTable::entries().size(); ++entry) {
    const QString path = LanguageTable::translationPath(entry);
    if (path.isEmpty() || !QFile::exists(path)) continue;  // the e2e run insists on every file
    choose(entry);
    ASSERT_TRUE(menu->actions().value(entry)->isChecked()) << path.toStdString();
    ++checked;
    const QString language = LanguageTable::entries()[entry].fileName;
    for (int type : {1, 2, 3, 4, 0}) {
      showModule(type);
      fit.check(language, window);
    }
    showModule(1);
    auto* document = dynamic_cast<DocumentModule*>(ModuleManager::instance()->currentModule());
    ASSERT_NE(document, nullptr);
    for (int mode = 1; mode <= 4; ++mode) {
      document->documentViewModel()->setScanMode(static_cast<DocumentViewModel::ScanMode>(mode));
      QCoreApplication::processEvents();
      fit.check(language, window);
    }
    document->documentViewModel()->setScanMode(DocumentViewModel::SinglePage);
    showModule(0);
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (qobject_cast<PopupPanel*>(widget) == nullptr) continue;
      widget->show();
      QCoreApplication::processEvents();
      fit.check(language, widget);
      widget->hide();
    }
  }
  EXPECT_GE(checked, 1);
  EXPECT_TRUE(fit.faults().isEmpty()) << fit.report();
}

}  // namespace
