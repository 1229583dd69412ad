// The main window in English: once "English" is chosen in the language menu, no text of the
// window stays in the Chinese of the sources, whichever module shows, in full screen too, in
// the cache column of each document scan mode, in the window's menus, its message boxes and
// its pop-ups. Every stray text is named with its widget.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

#include "app/Application.h"
#include "app/DocumentModule.h"
#include "app/ModuleManager.h"
#include "support/InterfaceTexts.h"
#include "support/StartedMainWindow.h"
#include "viewmodels/modules/DocumentViewModel.h"
#include "viewmodels/shared/CacheListViewModel.h"
#include "viewmodels/shared/ImageListViewModel.h"
#include "views/MainWindow.h"
#include "views/shared/ModalPanel.h"
#include "views/shared/PopupPanel.h"

namespace {

using folivox::testing::InterfaceTexts;
using folivox::testing::shownWindow;

void chooseLanguage(MainWindow* window, int entry) {
  auto* menu = window->findChild<QMenu*>(QStringLiteral("languageMenu"));
  ASSERT_NE(menu, nullptr);
  menu->actions().value(entry)->trigger();
  QCoreApplication::processEvents();  // the language change reaches the widgets
}

// The window and the pop-ups it owns without being their parent.
void readWindow(MainWindow* window, InterfaceTexts& texts) {
  texts.read(window);
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (qobject_cast<PopupPanel*>(widget) != nullptr) texts.read(widget);
  }
}

// Runs `open`, which shows a menu or a modal panel in an event loop of its own, reads what it
// shows and closes it.
void readWhileShown(const std::function<void()>& open, InterfaceTexts& texts) {
  bool shown = false;
  QTimer reader;  // gone with this call, should nothing show
  reader.setSingleShot(true);
  QObject::connect(&reader, &QTimer::timeout, [&] {
    QWidget* up = QApplication::activePopupWidget();
    if (up == nullptr) up = QApplication::activeModalWidget();
    if (up == nullptr) return;
    shown = true;
    texts.read(up);
    up->close();
  });
  reader.start(0);
  open();
  EXPECT_TRUE(shown);
}

class EnglishMainWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    window = shownWindow();
    ASSERT_NE(window, nullptr);
  }
  void TearDown() override {
    chooseLanguage(window, 0);  // the sources' language for whatever runs next
    window->hide();
  }

  MainWindow* window = nullptr;
  InterfaceTexts texts{{QStringLiteral("languageMenu")}};  // each language in its own words
};

TEST_F(EnglishMainWindow, NoTextOfTheWindowItsModulesMenusAndPopUpsStaysChinese) {
  InterfaceTexts untranslated{{QStringLiteral("languageMenu")}};
  readWindow(window, untranslated);
  ASSERT_FALSE(untranslated.chinese().isEmpty()) << "the sources' own texts are not seen";

  chooseLanguage(window, 2);
  ModuleManager* modules = ModuleManager::instance();
  for (int type = 0; type < 5; ++type) {
    window->findChild<QPushButton*>(QStringLiteral("moduleBtn_%1").arg(type))->click();
    ASSERT_EQ(modules->currentType(), type);
    readWindow(window, texts);
  }

  // The document module's cache column, with a page in it, in every scan mode.
  window->findChild<QPushButton*>(QStringLiteral("moduleBtn_1"))->click();
  auto* document = dynamic_cast<DocumentModule*>(modules->currentModule());
  ASSERT_NE(document, nullptr);
  QImage page(40, 30, QImage::Format_RGB32);
  page.fill(Qt::white);
  document->documentCache()->addImage(page);
  document->idCardCache()->addImage(page);
  for (int mode = 1; mode <= 4; ++mode) {
    document->documentViewModel()->setScanMode(static_cast<DocumentViewModel::ScanMode>(mode));
    QCoreApplication::processEvents();
    readWindow(window, texts);
  }
  document->documentViewModel()->setScanMode(DocumentViewModel::SinglePage);

  // Full screen turns the display button into the capture button.
  QKeyEvent f11(QEvent::KeyPress, Qt::Key_F11, Qt::NoModifier);
  QCoreApplication::sendEvent(window, &f11);
  readWindow(window, texts);
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QCoreApplication::sendEvent(window, &escape);

  // The settings menu of the title bar, and the image list's menus for one and for two images.
  readWhileShown([this] { window->findChild<QPushButton*>("titleSettingsBtn")->click(); }, texts);
  window->findChild<QPushButton*>(QStringLiteral("moduleBtn_0"))->click();
  ImageListViewModel* images = modules->currentImageListViewModel();
  ASSERT_NE(images, nullptr);
  QTemporaryDir folder;
  for (const char* name : {"a.jpg", "b.jpg"}) {
    page.save(folder.filePath(name), "JPG");
    images->addImage(QImage(), folder.filePath(name));
  }
  const auto contextMenu = [this] {
    QMetaObject::invokeMethod(window, "onImageListContextMenu", Q_ARG(int, 0),
                              Q_ARG(QPoint, window->geometry().center()));
  };
  images->setSelectedIndices({0});
  readWhileShown(contextMenu, texts);
  images->setSelectedIndices({0, 1});
  readWhileShown(contextMenu, texts);
  // The question before a deletion (closing it keeps the files).
  readWhileShown([this] { QMetaObject::invokeMethod(window, "deleteSelectedImages"); }, texts);
  EXPECT_EQ(images->count(), 2);
  images->clear();

  EXPECT_TRUE(texts.chinese().isEmpty()) << texts.report();
}

}  // namespace
