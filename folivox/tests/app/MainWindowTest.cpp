// The main window as the application builds it: language choice and its stored value, the
// cache column per document scan mode, rotation and zoom display, rename and delete with their
// confirmations and failures, full screen, the whiteboard over the live preview, and the
// beginner's guide.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>

#include "app/Application.h"
#include "app/BookModule.h"
#include "app/ModuleManager.h"
#include "app/PhotoModule.h"
#include "app/WhiteboardModule.h"
#include "services/ConfigService.h"
#include "services/OutputService.h"
#include "support/FakeSdk.h"
#include "support/FreshProcess.h"
#include "support/LogCapture.h"
#include "support/StartedMainWindow.h"
#include "utils/AppPaths.h"
#include "viewmodels/modules/BookRunMarker.h"
#include "viewmodels/modules/BookViewModel.h"
#include "viewmodels/modules/PhotoViewModel.h"
#include "viewmodels/modules/WhiteboardViewModel.h"
#include "viewmodels/shared/ImageListViewModel.h"
#include "viewmodels/shared/SharedCameraViewModel.h"
#include "views/GuideDialog.h"
#include "views/LanguageTable.h"
#include "views/MainWindow.h"
#include "views/modules/whiteboard/WhiteboardView.h"
#include "views/shared/AppMessageBox.h"
#include "views/shared/MergeCacheWidget.h"
#include "views/shared/SharedPreviewWidget.h"
#include "views/shared/ToastWidget.h"
#include "views/shared/WatermarkPopup.h"

namespace {

using folivox::testing::LogCapture;
using folivox::testing::startedWindow;

// Looks the child up by object name and type through the whole widget tree, so a widget of that
// name with another type counts as not found. A miss records a test failure but does not stop the
// test: the null pointer goes back to the caller, and most callers use it unchecked.
template <typename T>
T* child(QWidget* window, const char* name) {
  T* found = window->findChild<T*>(QString::fromLatin1(name));
  EXPECT_NE(found, nullptr) << name;
  return found;
}

// The fallback of -100 lies outside the values compared here, so a missing key can't be mistaken
// for a stored choice.
int storedLanguage() {
  return Application::instance()->configService()->value("System/language", -100).toInt();
}

// The entry is the position in the menu, not the stored value: entry 2 is English, which is stored
// as 3. A position past the end gives null, because QList::value() returns a default instead of
// failing.
QAction* languageAction(MainWindow* window, int entry) {
  QMenu* menu = child<QMenu>(window, "languageMenu");
  return menu != nullptr ? menu->actions().value(entry) : nullptr;
}

// Joins the texts of all toasts that exist under the window, including ones left by earlier
// actions, so callers look for their message with contains() and don't compare the whole string.
QString toastText(QWidget* window) {
  QStringList texts;
  for (QLabel* label : window->findChildren<QLabel*>(QStringLiteral("toastText"))) {
    texts << label->text();
  }
  return texts.join(QLatin1Char('|'));
}

// Answers the next message box of the window with OK or cancel and returns its text.
QString answerNextQuestion(MainWindow* window, bool ok, const std::function<void()>& ask) {
  QString text;
  // The answer has to be queued before ask() runs, because ask() does not come back while the box
  // waits for one; the zero timer fires inside the event loop of the box. Taking text by reference
  // works since the box is answered before this function returns.
  QTimer::singleShot(0, window, [window, ok, &text] {
    auto* box = window->findChild<AppMessageBox*>();
    if (box == nullptr) return;
    for (QLabel* label : box->findChildren<QLabel*>()) {
      // The question is recognised as the label that wraps its words, which leaves out other
      // labels of the box. If several wrap, the last one found wins.
      if (label->wordWrap()) text = label->text();
    }
    ok ? box->accept() : box->reject();
  });
  // When no question comes up, the lambda finds no box and text stays null, which lets a caller
  // check that nothing was asked by comparing with QString().
  ask();
  return text;
}

TEST(MainWindowLanguage, StoredValuesSelectTheirEntries) {
  // Values from 2 to 18 that are tried here pick their own entry, one below the stored value: 2
  // gives entry 1 and 3 gives entry 2. The others, 0, 1, negative ones and those from 19 up, fall
  // back to the automatic entry.
  const struct {
    int stored;
    QString name;
  } cases[] = {{0, "自动 (简体中文)"},   {-1, "自动 (简体中文)"}, {19, "自动 (简体中文)"},
               {400, "自动 (简体中文)"}, {1, "自动 (简体中文)"},  {2, "简体中文"},
               {3, "English"},           {18, "한국어"}};
  for (const auto& c : cases) {
    const int entry = LanguageTable::entryForStoredValue(c.stored);
    EXPECT_EQ(LanguageTable::entries()[entry].displayName, c.name) << c.stored;
  }
  // The way back for the same pair: entry 2 is stored as 3, which the table above maps to English
  // again.
  EXPECT_EQ(LanguageTable::storedValueForEntry(2), 3);
}

TEST(MainWindowLanguage, ChoosingEnglishTranslatesTheWindowAndStoresThree) {
  MainWindow* window = startedWindow();
  auto* documentButton = child<QPushButton>(window, "moduleBtn_1");
  EXPECT_EQ(documentButton->text(), "文档");
  // Holds only while no earlier step has stored a language, so this check must come before the
  // first trigger().
  EXPECT_TRUE(languageAction(window, 0)->isChecked());  // nothing stored: the automatic entry

  languageAction(window, 2)->trigger();
  QCoreApplication::processEvents();  // the language change reaches the widgets
  EXPECT_EQ(storedLanguage(), 3);
  EXPECT_EQ(documentButton->text(), "Document");

  // Japanese replaces English at once; its file is named "jp.qm" as the table names it.
  languageAction(window, 4)->trigger();
  QCoreApplication::processEvents();
  EXPECT_EQ(storedLanguage(), 5);
  EXPECT_EQ(documentButton->text(), "文書");

  // Ends in Simplified Chinese, the language whose texts the other tests compare with. The stored
  // value is then 2, not absent as it was at the start.
  languageAction(window, 1)->trigger();
  QCoreApplication::processEvents();
  EXPECT_EQ(storedLanguage(), 2);
  EXPECT_EQ(documentButton->text(), "文档");
}

// A translation that cannot be read, broken or missing, keeps the language on screen and the
// stored choice.
TEST(MainWindowLanguage, ATranslationThatFailsToLoadKeepsTheCurrentLanguage) {
  MainWindow* window = startedWindow();
  auto* documentButton = child<QPushButton>(window, "moduleBtn_1");
  // English is chosen first because its text differs from the Chinese one, so a fallback to the
  // source texts would show up as a change of the button.
  languageAction(window, 2)->trigger();
  QCoreApplication::processEvents();
  ASSERT_EQ(documentButton->text(), "Document");

  QTemporaryDir translations;
  QFile broken(QDir(translations.path()).filePath("jp.qm"));  // "de_DE.qm" is missing
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  broken.write("not a translation");
  broken.close();
  // Set through a static call, so the folder stays in force beyond this test unless it is reset;
  // the temporary directory itself is deleted at the end of the test.
  LanguageTable::setTranslationsFolder(translations.path());
  // Entry 4 finds the unreadable "jp.qm" and entry 6 finds no file at all, so both ways of failing
  // are covered.
  for (const int entry : {4, 6}) {
    // A new capture for each entry, so the message logged for the broken file can't satisfy the
    // check for the missing one.
    LogCapture log;
    languageAction(window, entry)->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(documentButton->text(), "Document") << entry;
    EXPECT_EQ(storedLanguage(), 3) << entry;
    EXPECT_TRUE(log.lines().join('\n').contains("Cannot load the translation")) << entry;
  }
  LanguageTable::setTranslationsFolder(QString());

  languageAction(window, 1)->trigger();
  QCoreApplication::processEvents();
  EXPECT_EQ(documentButton->text(), "文档");
}

// Walks from no column to the image list, then through the merge layouts and back. The checks use
// isHidden(), which reports the widget's own hidden state, so they work without showing the
// window; isVisible() would be false for children of a window that is not shown.
TEST(MainWindowLayout, DocumentScanModesChooseTheCacheColumn) {
  MainWindow* window = startedWindow();
  auto* right = child<QWidget>(window, "rightPanel");
  auto* column = child<QWidget>(window, "cacheWidget");
  auto* stack = child<QStackedWidget>(window, "cacheStack");
  auto* merge = child<MergeCacheWidget>(window, "mergeCache");
  auto* deleteAll = child<QPushButton>(window, "deleteAllBtn");
  auto* selectAll = child<QPushButton>(window, "selectAllBtn");
  EXPECT_TRUE(column->isHidden());
  EXPECT_EQ(right->width(), 270);

  // Mode 1 shows the plain list, page 0 of the stack, with its delete and select buttons. The
  // right panel grows by 200, from 270 to 470, to make room for the column.
  window->showDocumentCacheFor(1);
  EXPECT_FALSE(column->isHidden());
  EXPECT_EQ(right->minimumWidth(), 470);
  EXPECT_EQ(stack->currentIndex(), 0);
  EXPECT_FALSE(deleteAll->isHidden());
  EXPECT_FALSE(selectAll->isHidden());

  // The layout number is not the scan mode: 3 gives layout 1, 2 gives 2 and 4 gives 0. The three
  // modes share one merge widget that is switched between layouts, and the buttons for the plain
  // list are hidden for each of them.
  const struct {
    int scanMode;
    int layoutMode;
  } merges[] = {{3, 1}, {2, 2}, {4, 0}};
  for (const auto& m : merges) {
    window->showDocumentCacheFor(m.scanMode);
    EXPECT_FALSE(column->isHidden()) << m.scanMode;
    EXPECT_EQ(stack->currentWidget(), merge) << m.scanMode;
    EXPECT_EQ(merge->layoutMode(), m.layoutMode) << m.scanMode;
    EXPECT_TRUE(deleteAll->isHidden()) << m.scanMode;
    EXPECT_TRUE(selectAll->isHidden()) << m.scanMode;
  }

  // Going back to mode 0 must also undo the wider panel, otherwise an empty strip of 200 pixels
  // would remain where the column was.
  window->showDocumentCacheFor(0);
  EXPECT_TRUE(column->isHidden());
  EXPECT_EQ(right->maximumWidth(), 270);
}

// The placeholder is replaced once the book module is first used: a fresh start has it.
TEST(MainWindowLayout, EveryModuleHasItsPageAndTheBookPlaceholderNamesItself) {
  folivox::testing::inFreshProcess([] {
    MainWindow* window = startedWindow();
    auto* pages = child<QStackedWidget>(window, "moduleSettingsStack");
    ASSERT_EQ(pages->count(), 5);
    // The page index equals the module type, which lets the type serve as index here and in the
    // loop below. The placeholder is checked before that loop, since switching to the book module
    // replaces it.
    QWidget* book = pages->widget(ModuleManager::BookScan);
    EXPECT_EQ(book->objectName(), "modulePanel_4");
    QLabel* text = book->findChild<QLabel*>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "书籍扫描模块设置\n(开发中...)");
    for (int type = 0; type < 5; ++type) {
      ModuleManager::instance()->switchModule(static_cast<ModuleManager::ModuleType>(type));
      EXPECT_EQ(pages->currentIndex(), type);
      EXPECT_TRUE(child<QPushButton>(window, qPrintable(QStringLiteral("moduleBtn_%1").arg(type)))
                      ->isChecked());
    }
    ModuleManager::instance()->switchModule(ModuleManager::Photo);
  });
}

TEST(MainWindowView, RotationAndZoomAreShownAsNumbers) {
  MainWindow* window = startedWindow();
  auto* left = child<QPushButton>(window, "rotateLeftBtn");
  auto* right = child<QPushButton>(window, "rotateRightBtn");
  auto* angle = child<QLabel>(window, "angleLabel");
  EXPECT_EQ(angle->text(), "0");
  // Turning left from 0 wraps to 270, so the label stays within 0 to 270 and never shows a
  // negative angle.
  left->click();
  EXPECT_EQ(angle->text(), "270");
  right->click();
  EXPECT_EQ(angle->text(), "0");
  // Four turns to the right make a full circle, and the last one has to wrap from 270 to 0 instead
  // of showing 360. This also leaves the preview unrotated.
  for (const char* expected : {"90", "180", "270", "0"}) {
    right->click();
    EXPECT_EQ(angle->text(), expected);
  }

  auto* preview = child<SharedPreviewWidget>(window, "previewWidget");
  preview->onFrameReceived(QImage(800, 600, QImage::Format_RGB32));
  // The label shows the factor as a percentage: 1.5 becomes 150%.
  preview->setZoom(1.5f);
  EXPECT_EQ(child<QLabel>(window, "zoomLabel")->text(), "150%");
}

TEST(MainWindowView, TheWatermarkButtonOpensAndClosesTheWatermarkEditor) {
  MainWindow* window = startedWindow();
  auto* button = child<QPushButton>(window, "watermarkBtn");
  // Searches the top-level widgets, since the editor is a window of its own. It is looked up anew
  // for each check and gives null if there is none.
  const auto editor = [] {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (auto* popup = qobject_cast<WatermarkPopup*>(widget)) return popup;
    }
    return static_cast<WatermarkPopup*>(nullptr);
  };
  // The editor exists before the first click and is merely hidden, so the button shows and hides
  // one that is already there.
  ASSERT_NE(editor(), nullptr);
  EXPECT_FALSE(editor()->isVisible());
  button->click();
  EXPECT_TRUE(editor()->isVisible());
  button->click();
  EXPECT_FALSE(editor()->isVisible());
}

TEST(MainWindowView, FullScreenTurnsTheDisplayButtonIntoCaptureAndEscapeLeavesIt) {
  MainWindow* window = startedWindow();
  // The window has to be shown, because isVisible() on the panels is true only if all their
  // parents are visible too.
  window->show();
  auto* display = child<QPushButton>(window, "fitWindowBtn");
  EXPECT_EQ(display->toolTip(), "1:1 显示");
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  // The events are sent straight to the window, so the test does not depend on which widget has
  // the keyboard focus. Escape comes first while the window is in its normal state, to show that
  // it acts in full screen alone.
  QCoreApplication::sendEvent(window, &escape);
  EXPECT_TRUE(child<QWidget>(window, "moduleBar")->isVisible());  // nothing happens

  QKeyEvent f11(QEvent::KeyPress, Qt::Key_F11, Qt::NoModifier);
  QCoreApplication::sendEvent(window, &f11);
  EXPECT_EQ(display->toolTip(), "拍照");
  EXPECT_FALSE(child<QWidget>(window, "moduleBar")->isVisible());
  EXPECT_FALSE(child<QWidget>(window, "leftPanel")->isVisible());
  EXPECT_EQ(child<QPushButton>(window, "fullScreenBtn")->toolTip(), "退出全屏");

  QCoreApplication::sendEvent(window, &escape);
  EXPECT_EQ(display->toolTip(), "1:1 显示");
  EXPECT_TRUE(child<QWidget>(window, "moduleBar")->isVisible());
  window->hide();
}

TEST(MainWindowWhiteboard, StrokesLieOnThePreviewsPixelsAndTheKeysUndoAndRedoThem) {
  MainWindow* window = startedWindow();
  window->show();
  // Waits until the window is really on screen, so that the geometry and the transform compared
  // below come from a finished layout.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  ModuleManager* modules = ModuleManager::instance();
  modules->switchModule(ModuleManager::Whiteboard);
  auto* board = dynamic_cast<WhiteboardModule*>(modules->currentModule());
  ASSERT_NE(board, nullptr);
  WhiteboardView* view = board->view();
  WhiteboardViewModel* model = board->whiteboardViewModel();
  auto* preview = child<SharedPreviewWidget>(window, "previewWidget");
  EXPECT_EQ(view->parentWidget(), preview);
  EXPECT_EQ(view->previewWidget(), preview);
  EXPECT_EQ(view->geometry(), preview->rect());
  EXPECT_TRUE(child<QPushButton>(window, "tool_pencil")->isChecked());

  QImage frame(1600, 1200, QImage::Format_RGB32);
  frame.fill(Qt::white);
  preview->onFrameReceived(frame);
  // The scene has the size of the frame, so one scene unit is one frame pixel. With the same
  // transform as the preview, a stroke lands on the picture at any zoom.
  EXPECT_EQ(view->sceneRect(), QRectF(0, 0, 1600, 1200));
  EXPECT_EQ(view->transform(), preview->viewTransform());

  // A wide pen keeps the sampled middle pixel well inside the stroke even when the preview is
  // scaled down: at half size, 30 frame pixels still cover 15 on screen.
  model->setPenWidth(30);
  const QTransform toWidget = preview->viewTransform();
  // The line runs level in frame coordinates from x = 400 to x = 1200, so its middle is (800,
  // 600), the pixel checked below. The mouse needs widget coordinates, hence the mapping.
  const QPointF from = toWidget.map(QPointF(400, 600)), to = toWidget.map(QPointF(1200, 600));
  // Events go to the viewport, where a scrolling view receives its mouse input. The button is the
  // one that caused the event and held lists those still down: a move has no button but left held,
  // and a release has left as button and nothing held.
  const auto mouse = [view](QEvent::Type type, QPointF at, Qt::MouseButton button,
                            Qt::MouseButtons held) {
    QMouseEvent event(type, at, view->viewport()->mapToGlobal(at.toPoint()), button, held,
                      Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &event);
  };
  mouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
  mouse(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
  mouse(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
  EXPECT_TRUE(model->hasAnnotations());
  EXPECT_TRUE(model->canUndo());
  // Shown where the preview draws those frame pixels, and kept in the frame's own pixels.
  const QPoint middle = toWidget.map(QPointF(800, 600)).toPoint();
  EXPECT_EQ(view->grab().toImage().pixelColor(middle), model->penColor());
  // The snapshot is read at the frame position, without the transform, so it must not depend on
  // how large the preview is shown.
  EXPECT_EQ(view->annotationSnapshot().pixelColor(800, 600), model->penColor());

  // Ctrl+Z and Ctrl+Shift+Z on the board reach the module through the window.
  QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_FALSE(model->canUndo());
  EXPECT_TRUE(model->canRedo());
  // An undone stroke leaves the pixel fully transparent, not painted over in the background
  // colour.
  EXPECT_EQ(view->annotationSnapshot().pixelColor(800, 600).alpha(), 0);
  QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_TRUE(model->canUndo());
  EXPECT_EQ(view->annotationSnapshot().pixelColor(800, 600), model->penColor());

  // Clears the strokes before leaving, so no annotation remains on the board.
  model->clearAnnotations();
  modules->switchModule(ModuleManager::Photo);
  // Leaving the module takes the board off the preview. If it stayed a child there, it would lie
  // over the picture of the next module and take its mouse input.
  EXPECT_EQ(view->previewWidget(), nullptr);
  EXPECT_NE(view->parentWidget(), preview);
  window->hide();
}

// The cameras are there before the window starts, as in a fresh start of the program.
TEST(MainWindowDevices, TheChosenCameraStaysChosenByIdWhenTheListReorders) {
  folivox::testing::inFreshProcess([] {
    using folivox::testing::FakeSdk;
    using folivox::testing::namedCamera;
    FakeSdk::instance().addDevice(namedCamera("first"));
    tavisk_device_internal* second =
        FakeSdk::instance().addDevice(namedCamera("second", {QSize(1600, 1200), QSize(800, 600)}));
    MainWindow* window = startedWindow();
    auto* devices = child<QComboBox>(window, "deviceCombo");
    auto* sizes = child<QComboBox>(window, "resolutionCombo");
    ASSERT_EQ(devices->count(), 2);
    EXPECT_EQ(devices->currentIndex(), 0);  // the first camera is opened at start
    devices->setCurrentIndex(1);
    EXPECT_EQ(devices->currentData().toString(), "second");
    // The sizes belong to the selected camera: the two given for "second" replace those of the
    // first.
    ASSERT_EQ(sizes->count(), 2);
    EXPECT_EQ(sizes->itemText(0), "1600 x 1200");

    // The order changes from first, second to second, first. A selection kept by index would now
    // point at "first"; kept by id it follows the camera from index 1 to 0.
    FakeSdk::instance().moveDevice(second, 0);
    ModuleManager::instance()->cameraViewModel()->refreshDevices();
    EXPECT_EQ(devices->currentData().toString(), "second");
    EXPECT_EQ(devices->currentIndex(), 0);
  });
}

// The cameras are there before the window starts, as in a fresh start of the program.
TEST(MainWindowDevices, CamerasAreListedByNameBehindOurOwnPictureOfTheirKind) {
  folivox::testing::inFreshProcess([] {
    using folivox::testing::FakeSdk;
    FakeSdk::instance().addDevice(folivox::testing::namedCamera("usb"));
    folivox::testing::FakeCameraSpec wifi = folivox::testing::namedCamera("wifi");
    wifi.transport = TAVISK_TRANSPORT_WIFI;
    FakeSdk::instance().addDevice(wifi);
    MainWindow* window = startedWindow();
    auto* devices = child<QComboBox>(window, "deviceCombo");
    ASSERT_EQ(devices->count(), 2);
    QImage pictures[2];
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(devices->itemText(i), i == 0 ? "Camera usb" : "Camera wifi");  // no glyph before
      pictures[i] = devices->itemIcon(i).pixmap(16, 16).toImage();
      // Counts the pixels that are not fully transparent, because an empty icon would still give
      // an image of the right size. More than 20 of them means that something was drawn.
      int drawn = 0;
      for (int y = 0; y < pictures[i].height(); ++y) {
        for (int x = 0; x < pictures[i].width(); ++x) drawn += qAlpha(pictures[i].pixel(x, y)) > 0;
      }
      EXPECT_GT(drawn, 20) << i;
    }
    // The two cameras differ in transport, so a common picture for both kinds would fail here.
    EXPECT_NE(pictures[0], pictures[1]);
  });
}

TEST(MainWindowLayout, TheSaveFolderIsShownAsThisPlatformWritesIt) {
  MainWindow* window = startedWindow();
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  ModuleManager* modules = ModuleManager::instance();
  modules->switchModule(ModuleManager::Photo);
  const QString folder = QDir::homePath() + "/Documents/Scans/";
  // The path is given with a trailing slash, which neither the label nor the tooltip shows. The
  // label shortens the home folder to "~" while the tooltip keeps it in full.
  modules->setSavePath(folder);
  // Going to another module and back shows that the photo module's folder is displayed again on
  // return.
  modules->switchModule(ModuleManager::Document);
  modules->switchModule(ModuleManager::Photo);
  auto* label = child<QLabel>(window, "pathLabel");
  EXPECT_EQ(label->text(), "~/Documents/Scans");
  EXPECT_EQ(label->toolTip(), QDir::homePath() + "/Documents/Scans");
  window->hide();
}

TEST(MainWindowDevices, WithoutCamerasThePreviewSaysSo) {
  MainWindow* window = startedWindow();
  auto* status = child<QLabel>(window, "deviceStatusLabel");
  // Only the start of the text is compared, so whatever follows it may change without breaking the
  // test.
  EXPECT_TRUE(status->text().startsWith("未检测到设备")) << status->text().toStdString();
  EXPECT_FALSE(status->isHidden());
}

TEST(MainWindowToasts, SaveErrorsOfTheOutputServiceAreShown) {
  MainWindow* window = startedWindow();
  OutputService* output = ModuleManager::instance()->outputService();
  ASSERT_NE(output, nullptr);
  // The signal is emitted directly, which tests the path from the service to the toast without
  // needing a disk that is really full.
  emit output->saveError("保存失败: disk full");
  EXPECT_TRUE(toastText(window).contains("保存失败: disk full"));
}

// A module's errors (a capture into a full disk) reach the user on the window that shows, in
// full screen too, where the panels that could show them are hidden.
TEST(MainWindowToasts, CaptureErrorsOfTheCapturingModulesShowInFullScreen) {
  MainWindow* window = startedWindow();
  window->show();
  QKeyEvent f11(QEvent::KeyPress, Qt::Key_F11, Qt::NoModifier);
  QCoreApplication::sendEvent(window, &f11);
  ASSERT_TRUE(window->isFullScreen());
  for (const auto type :
       {ModuleManager::Photo, ModuleManager::Document, ModuleManager::Whiteboard}) {
    BaseViewModel* model = ModuleManager::instance()->getModule(type)->viewModel();
    ASSERT_NE(model, nullptr);
    // The type number makes each text different, so the toast found below belongs to this module
    // and not to the one before.
    const QString text = QStringLiteral("图像保存失败，已暂存 %1").arg(type);
    emit model->errorOccurred(text);
    QWidget* toast = nullptr;
    for (QLabel* label : window->findChildren<QLabel*>(QStringLiteral("toastText"))) {
      if (label->text() == text) toast = label->parentWidget();
    }
    ASSERT_NE(toast, nullptr) << type;
    EXPECT_TRUE(toast->isVisible()) << type;
    // The toast must be a child of the window itself: inside one of the panels it would be hidden
    // along with them.
    EXPECT_EQ(toast->parentWidget(), window) << type;
    // It stays until the user closes it.
    auto* close = toast->findChild<QToolButton*>(QStringLiteral("toastClose"));
    ASSERT_NE(close, nullptr) << type;
    close->click();
  }
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QCoreApplication::sendEvent(window, &escape);
  window->hide();
}

// The book module's messages show one at a time over the live preview, never over the settings
// panel beside it, and stay until closed or until a later page comes. A scan that a kill cut
// short in an earlier run is told once, when the module first shows, and what it left goes.
TEST(MainWindowToasts, BookMessagesShowOneAtATimeOverThePreview) {
  folivox::testing::inFreshProcess([] {
    // Lays out what an interrupted scan leaves behind: the photo, its marker and a folder of
    // partial results. This has to be on disk before the window starts, and empty files are
    // enough.
    const QDir originals(
        QDir(AppPaths::moduleSaveDir(ModuleManager::BookScan)).filePath("Originals"));
    ASSERT_TRUE(QDir().mkpath(originals.filePath("cut.png.bookscan-artifacts")));
    const QString photo = originals.filePath("cut.png");
    for (const QString& path :
         {photo, BookRunMarker::markerPath(photo),
          originals.filePath("cut.png.bookscan-artifacts/page-1-coverage.png")}) {
      QFile file(path);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    }
    MainWindow* window = startedWindow();
    window->resize(1280, 800);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    ModuleManager::instance()->switchModule(ModuleManager::BookScan);
    QCoreApplication::processEvents();

    auto* preview = child<QWidget>(window, "previewContainer");
    const auto shown = [preview] { return preview->findChildren<ToastWidget*>(); };
    const auto textOf = [](ToastWidget* toast) {
      return toast->findChild<QLabel*>(QStringLiteral("toastText"))->text();
    };
    ASSERT_EQ(shown().size(), 1);
    EXPECT_EQ(textOf(shown()[0]), QString::fromUtf8("上次扫描未完成，原图保存在：") + photo);
    // Only the partial results are removed. The original photo must survive, since the message has
    // just told the user where to find it.
    EXPECT_FALSE(QFileInfo::exists(photo + ".bookscan-artifacts"));
    EXPECT_TRUE(QFileInfo(photo).isFile());

    auto* book =
        dynamic_cast<BookModule*>(ModuleManager::instance()->getModule(ModuleManager::BookScan));
    ASSERT_NE(book, nullptr);
    BookViewModel* model = book->bookViewModel();
    const QString failure = QString::fromUtf8(
        "书页处理失败，未生成扫描结果。书页处理未通过，原图已保留。请检查书页范围或版式。\n"
        "原图保存在：/home/user/Documents/Folivox/Capture/Book/Originals/"
        "0d7c3a52-6f0e-4b1a-9a55-2d8e6c1f4b77.png；可点击“调整当前书页范围”手动处理。");
    // Two errors in a row must leave one toast with the later text, not a pile of two. The second
    // text is long, with a line break and a path without spaces, which makes it hard to fit over
    // the preview.
    emit model->errorOccurred(QStringLiteral("第一条"));
    emit model->errorOccurred(failure);
    ASSERT_EQ(shown().size(), 1);
    ToastWidget* toast = shown()[0];
    EXPECT_EQ(textOf(toast), failure);
    EXPECT_NE(toast->findChild<QToolButton*>(QStringLiteral("toastClose")), nullptr);
    auto* panel = child<QWidget>(window, "moduleSettingsStack");
    // Both areas are mapped to screen coordinates, because the toast's geometry is compared in
    // those. The toast may get its place a little later, so the first check waits for it and the
    // second relies on that.
    const QRect previewArea(preview->mapToGlobal(QPoint(0, 0)), preview->size());
    const QRect panelArea(panel->mapToGlobal(QPoint(0, 0)), panel->size());
    EXPECT_TRUE(QTest::qWaitFor([&] { return previewArea.contains(toast->geometry()); }));
    EXPECT_FALSE(panelArea.intersects(toast->geometry()));
    QTest::qWait(600);  // no fade takes it
    ASSERT_EQ(shown().size(), 1);

    emit model->scanCompleted(QImage());  // nothing came of the scan: the message stays
    EXPECT_EQ(shown().size(), 1);
    QImage page(40, 60, QImage::Format_RGB32);
    page.fill(Qt::white);
    // A page that is not null counts as a later result and clears the message, unlike the null
    // image above.
    emit model->scanCompleted(page);
    EXPECT_TRUE(shown().isEmpty());
    window->hide();
  });
}

// Without a help page the "?" button says so and points to the guide.
TEST(MainWindowView, TheHelpButtonWithoutAHelpPageSaysSo) {
  MainWindow* window = startedWindow();
  window->show();
  ConfigService* config = Application::instance()->configService();
  // The message appears only without a help address, so the test stops here if one is configured.
  ASSERT_TRUE(config->value(QStringLiteral("System/helpUrl")).toString().isEmpty());
  child<QPushButton>(window, "titleHelpBtn")->click();
  EXPECT_TRUE(toastText(window).contains(
      QString::fromUtf8("未设置在线帮助页面。可点击“新手引导”了解基本操作。")))
      << toastText(window).toStdString();
  window->hide();
}

// A finished custom selection is logged with its point count in the photo module's custom crop
// modes only.
TEST(MainWindowView, CustomSelectionsOfThePhotoModuleAreLogged) {
  MainWindow* window = startedWindow();
  auto* photo =
      dynamic_cast<PhotoModule*>(ModuleManager::instance()->getModule(ModuleManager::Photo));
  ASSERT_NE(photo, nullptr);
  PhotoViewModel* model = photo->photoViewModel();
  auto* preview = child<SharedPreviewWidget>(window, "previewWidget");
  // The square lists its four corners without repeating the first, so the logged count is 4 and
  // not 5.
  const QPolygonF square(QVector<QPointF>{{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  const int previousMode = model->cropMode();
  const struct {
    int cropMode;
    bool logged;
  } cases[] = {{3, true}, {4, true}, {0, false}, {2, false}};
  // Modes 3 and 4 are the custom ones and log one line for each selection; 0 and 2 must log
  // nothing for the same signal. The capture is new in each round, so the counts don't add up.
  for (const auto& c : cases) {
    model->setCropMode(c.cropMode);
    folivox::testing::LogCapture log;
    emit preview->selectionCompleted(square);
    EXPECT_EQ(log.count("Custom selection completed, polygon points: 4"), c.logged ? 1 : 0)
        << c.cropMode;
  }
  // The mode belongs to the running module and not to this test, so it is put back.
  model->setCropMode(previousMode);
}

// Gives each test an empty photo list and its own temporary folder. The window and the list belong
// to the application, and the pointers here don't own them; the folder and its files go with the
// fixture. A failed ASSERT in SetUp() keeps the test body from running.
class MainWindowImages : public ::testing::Test {
 protected:
  void SetUp() override {
    window = startedWindow();
    ModuleManager::instance()->switchModule(ModuleManager::Photo);
    images = ModuleManager::instance()->currentImageListViewModel();
    ASSERT_NE(images, nullptr);
    // The list outlives a single test, and the tests below count items and use fixed indices, so
    // it has to start empty.
    images->clear();
    ASSERT_TRUE(folder.isValid());
  }

  // Writes a real JPEG whatever the name says, since the format is passed explicitly. The pixels
  // are not set because no test reads them.
  QString makeFile(const QString& name) {
    const QString path = folder.filePath(name);
    QImage(8, 8, QImage::Format_RGB32).save(path, "JPG");
    return path;
  }

  // Calls the slot by name through the meta-object system. The name and the argument types are
  // matched at run time: after a change to the slot's signature this still compiles, but the call
  // does nothing except log a warning.
  void rename(int index, const QString& name) {
    QMetaObject::invokeMethod(window, "onImageItemRenamed", Q_ARG(int, index),
                              Q_ARG(QString, name));
  }

  MainWindow* window = nullptr;
  ImageListViewModel* images = nullptr;
  QTemporaryDir folder;
};

TEST_F(MainWindowImages, RenameKeepsTheFilesOwnSuffixAndRefusesClashes) {
  const int index = images->addImage(QImage(), makeFile("scan_001.jpg"));
  // The typed suffix equals the file's own apart from case, so it is dropped and the own one kept:
  // "page.JPG" becomes "page.jpg".
  rename(index, "page.JPG");
  EXPECT_EQ(images->itemAt(index).filePath, folder.filePath("page.jpg"));
  EXPECT_TRUE(QFile::exists(folder.filePath("page.jpg")));
  // Another suffix counts as part of the name, and the file's own is added: "page.png" becomes
  // "page.png.jpg". The file is still a JPEG, so its suffix must not change.
  rename(index, "page.png");
  EXPECT_EQ(images->itemAt(index).filePath, folder.filePath("page.png.jpg"));

  makeFile("taken.jpg");
  // The clash shows only once the suffix is added: "taken" becomes "taken.jpg", which exists. The
  // item keeps its path and the other file is not overwritten.
  rename(index, "taken");
  EXPECT_EQ(images->itemAt(index).filePath, folder.filePath("page.png.jpg"));
  EXPECT_TRUE(toastText(window).contains("同名文件已存在"));

  // Names that would lead out of the folder or into another, with either kind of slash, are
  // refused, as is an empty one. The item's path stays unchanged after each.
  for (const char* refused : {"../escaped", "sub/name", "sub\\name", "..", ""}) {
    rename(index, refused);
    EXPECT_EQ(images->itemAt(index).filePath, folder.filePath("page.png.jpg")) << refused;
  }
  EXPECT_TRUE(toastText(window).contains("文件名无效"));
  EXPECT_FALSE(QFile::exists(QDir(folder.path()).absoluteFilePath("../escaped.jpg")));
}

TEST_F(MainWindowImages, DeletingAsksWithTheCountAndKeepsItemsWhoseFilesStay) {
  const QString first = makeFile("a.jpg");
  images->addImage(QImage(), first);
  images->addImage(QImage(), makeFile("b.jpg"));
  images->addImage(QImage(), makeFile("c.jpg"));
  images->setSelectedIndices({0, 1});
  const QString question = answerNextQuestion(
      window, false, [this] { QMetaObject::invokeMethod(window, "deleteSelectedImages"); });
  EXPECT_EQ(question, "确定要删除选中的 2 个图像吗？");
  EXPECT_EQ(images->count(), 3);  // cancelled

  // A folder in place of b.jpg cannot be removed as a file: its item stays.
  QFile::remove(folder.filePath("b.jpg"));
  ASSERT_TRUE(QDir(folder.path()).mkpath("b.jpg/inside"));
  answerNextQuestion(window, true,
                     [this] { QMetaObject::invokeMethod(window, "deleteSelectedImages"); });
  // Only a.jpg goes, so three items become two and the folder named b.jpg moves up to index 0,
  // with c.jpg at index 1. An item is dropped only when its file is really gone.
  EXPECT_EQ(images->count(), 2);
  EXPECT_FALSE(QFile::exists(first));
  EXPECT_EQ(images->itemAt(0).filePath, folder.filePath("b.jpg"));
  EXPECT_TRUE(toastText(window).contains("有 1 个文件无法删除"));

  // Index 1 is now c.jpg. For a single image the question leaves out the number.
  images->setSelectedIndices({1});
  EXPECT_EQ(
      answerNextQuestion(window, true,
                         [this] { QMetaObject::invokeMethod(window, "deleteSelectedImages"); }),
      "确定要删除选中的图像吗？");
  EXPECT_EQ(images->count(), 1);

  images->setSelectedIndices({});
  EXPECT_EQ(
      answerNextQuestion(window, true,
                         [this] { QMetaObject::invokeMethod(window, "deleteSelectedImages"); }),
      QString());  // nothing selected: no question
}

// Checks the placement as plain arithmetic, with no window shown. Each case pushes the bubble or
// its pointer against a different limit, apart from the last, which fits without correction.
TEST(MainWindowGuide, BubblesStayInsideTheWindowWithTheirPointerInRange) {
  const QSize bubble(300, 150);
  const QSize window(1280, 720);
  // A right-column target near the left edge: the bubble is pushed to x = 0.
  GuideDialog::Placement right =
      GuideDialog::place("rightPanel", QPoint(100, 100), QSize(270, 600), bubble, window);
  EXPECT_EQ(right.direction, 2);
  EXPECT_EQ(right.position, QPoint(0, 300));
  EXPECT_EQ(right.arrowPosition, 90);  // 100 + 600 / 2 - 300 - 10, below the limit 150 - 40

  GuideDialog::Placement corner =
      GuideDialog::place("moduleBtn_0", QPoint(0, 40), QSize(10, 40), bubble, window);
  // Below the target: 40 + 40 plus a gap of 10 gives y = 90. The pointer would aim at 0 + 5 - 10 =
  // -5, so it is raised to its lower limit of 20.
  EXPECT_EQ(corner.direction, 1);
  EXPECT_EQ(corner.position, QPoint(0, 90));
  EXPECT_EQ(corner.arrowPosition, 20);

  GuideDialog::Placement far =
      GuideDialog::place("titleSettingsBtn", QPoint(1270, 4), QSize(20, 20), bubble, window);
  // The right edge limits x to 1280 - 300 = 980. The pointer would then aim at 1280 - 980 - 10 =
  // 290, which is beyond its upper limit.
  EXPECT_EQ(far.position.x(), 980);
  EXPECT_EQ(far.arrowPosition, 260);  // the bubble's width less 40

  GuideDialog::Placement toolbar =
      GuideDialog::place("bottomToolbar", QPoint(400, 600), QSize(480, 60), bubble, window);
  // Above the target and centred on it: x = 400 + 480 / 2 - 150 = 490 and y = 600 - 150 - 10 =
  // 440.
  EXPECT_EQ(toolbar.direction, 3);
  EXPECT_EQ(toolbar.position, QPoint(490, 440));
}

TEST(MainWindowGuide, ElevenStepsThenTheMaskIsGone) {
  MainWindow* window = startedWindow();
  window->show();
  auto* mask = child<QWidget>(window, "MaskWidget");
  auto* next = child<QPushButton>(window, "guideNextBtn");
  child<QPushButton>(window, "titleGuideBtn")->click();
  EXPECT_TRUE(mask->isVisible());
  // The guide button already shows step 1, so ten clicks lead to step 11 and the eleventh closes
  // the guide. Adding or removing a step means changing this bound.
  for (int step = 1; step < 11; ++step) next->click();
  EXPECT_TRUE(mask->isVisible());  // step 11 shows
  next->click();
  EXPECT_FALSE(mask->isVisible());

  // The guide can be opened again after it was finished, and skipping closes it at the first step.
  child<QPushButton>(window, "titleGuideBtn")->click();
  child<QPushButton>(window, "guideSkipBtn")->click();
  EXPECT_FALSE(mask->isVisible());
  window->hide();
}

}  // namespace
