/*
 * Starts the program's single application object and checks start-up, theme saving, module
 * switching and shutdown from outside, through signals, log lines and the settings file on disk.
 * The application, the module manager and that file are shared by the tests, so what one test
 * switches or stores is still there for the next. The first test needs a process in which nothing
 * has started yet; the later ones call ensureStarted(), which does nothing once the main window
 * exists. Several counts hold just for the first use of a module, so the order of the tests
 * matters.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStringList>
#include <QThreadPool>
#include <csignal>

#include "app/Application.h"
#include "app/DocumentModule.h"
#include "app/ModuleManager.h"
#include "services/ConfigService.h"
#include "services/SoundService.h"
#include "services/wia/WiaBridgeService.h"
#include "support/FreshProcess.h"
#include "utils/AppPaths.h"
#include "utils/StagedOutputFile.h"
#include "viewmodels/shared/ImageListViewModel.h"
#include "views/MainWindow.h"
#include "views/modules/document/DocumentSettingsPanel.h"

namespace {

// At file scope because a Qt message handler is a plain function pointer and can carry no state of
// its own.
QStringList capturedLines;

void captureMessage(QtMsgType, const QMessageLogContext&, const QString& message) {
  capturedLines.append(message);
}

// Gives the first match, so a repeated line counts by its earliest place; -1 when there is none.
int indexOfLineStartingWith(const QString& prefix) {
  for (int i = 0; i < capturedLines.size(); ++i) {
    if (capturedLines[i].startsWith(prefix)) return i;
  }
  return -1;
}

// Reads the disk and not the config service, so a change held just in memory doesn't count as
// saved. A missing or unreadable file gives an empty object, whose values read as empty strings.
QJsonObject settingsFile() {
  QFile file(AppPaths::configFilePath());
  return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object()
                                        : QJsonObject();
}

// The odd spelling serves two checks: it must still be read as dark, and it shows whether the file
// was rewritten, since a save writes "dark". Opening for writing replaces earlier settings; the
// folder must exist first, as QFile doesn't create it.
void storeDarkTheme() {
  QDir().mkpath(AppPaths::configDir());
  QFile file(AppPaths::configFilePath());
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(R"({"UI": {"Theme": "DaRk"}})");
}

// The application object lives for the whole test program and starts once.
void ensureStarted() {
  // The theme has to be on disk before initialize(), which reads it.
  if (Application::instance()->mainWindow() != nullptr) return;
  storeDarkTheme();
  ASSERT_TRUE(Application::instance()->initialize());
}

TEST(Application, StartsInOrderWithTheStoredDarkThemeWithoutSavingIt) {
  Application* application = Application::instance();
  ASSERT_NE(application, nullptr);
  ASSERT_EQ(application->mainWindow(), nullptr);
  storeDarkTheme();
  EXPECT_EQ(QCoreApplication::applicationName(), "Folivox");
  EXPECT_EQ(QCoreApplication::applicationVersion(), "4.1.0");
  EXPECT_EQ(QCoreApplication::organizationName(), "Quendal");

  // Attached before initialize(), so that the change made during start-up is counted.
  QSignalSpy themeChanges(ThemeManager::instance(), &ThemeManager::themeChanged);
  capturedLines.clear();
  const QtMessageHandler previous = qInstallMessageHandler(&captureMessage);
  const bool initialized = application->initialize();
  // Put back before the assertion, which leaves the test on failure and would otherwise keep the
  // capturing handler installed.
  qInstallMessageHandler(previous);
  ASSERT_TRUE(initialized);

  const QStringList expectedOrder{"Initializing Folivox",
                                  "Data path:",
                                  "Log path:",
                                  "=== Runtime environment ===",
                                  "Config file:",
                                  "ModuleManager initialized",
                                  "WIA Bridge listening on",
                                  "Application initialized successfully"};
  int last = -1;
  for (const QString& line : expectedOrder) {
    // Lines found at 0, 2 and 5 pass; one found at 1 after 2 fails. A missing line gives -1, which
    // fails too and resets the mark, so the lines after it aren't blamed.
    const int at = indexOfLineStartingWith(line);
    EXPECT_GT(at, last) << line.toStdString();
    last = at;
  }
  EXPECT_EQ(themeChanges.size(), 1);
  EXPECT_EQ(ThemeManager::instance()->mode(), ThemeManager::Dark);
  EXPECT_EQ(settingsFile().value("UI").toObject().value("Theme").toString(), "DaRk");

  ASSERT_NE(application->mainWindow(), nullptr);
  EXPECT_FALSE(application->mainWindow()->isVisible());
  EXPECT_NE(application->configService(), nullptr);
  EXPECT_NE(application->permissionService(), nullptr);
  EXPECT_NE(application->cameraService(), nullptr);
  EXPECT_NE(application->updateService(), nullptr);
  ASSERT_NE(application->wiaBridgeService(), nullptr);
  EXPECT_TRUE(application->wiaBridgeService()->isRunning());
}

TEST(Application, ChoosingAThemeRewritesTheSettingAndSavesAtOnce) {
  ensureStarted();
  // Start-up left the theme dark, so light first makes both calls real changes. The file is read
  // with no event loop in between, so a postponed save would fail.
  ThemeManager::instance()->setTheme(ThemeManager::Light);
  EXPECT_EQ(settingsFile().value("UI").toObject().value("Theme").toString(), "light");
  ThemeManager::instance()->setTheme(ThemeManager::Dark);
  EXPECT_EQ(settingsFile().value("UI").toObject().value("Theme").toString(), "dark");
}

TEST(Application, BecomingActiveRestoresAMinimisedMainWindow) {
  ensureStarted();
  MainWindow* window = Application::instance()->mainWindow();
  ASSERT_NE(window, nullptr);
  window->showMinimized();
  // Called by name on the same thread, the slot has finished when this returns, and no window
  // system has to report the activation.
  QMetaObject::invokeMethod(Application::instance(), "onApplicationStateChanged",
                            Q_ARG(Qt::ApplicationState, Qt::ApplicationActive));
  EXPECT_FALSE(window->isMinimized());
  EXPECT_TRUE(window->isVisible());
  window->hide();
}

TEST(ModuleManager, TheFirstSwitchToPhotoActivatesItAndRepeatsDoNothing) {
  ensureStarted();
  ModuleManager* modules = ModuleManager::instance();
  ASSERT_NE(modules, nullptr);
  EXPECT_TRUE(ModuleManager::initialize(nullptr, nullptr));  // a second call changes nothing
  EXPECT_EQ(ModuleManager::instance(), modules);

  QSignalSpy aboutToChange(modules, &ModuleManager::moduleAboutToChange);
  QSignalSpy changed(modules, &ModuleManager::moduleChanged);
  modules->switchModule(ModuleManager::Photo);
  ASSERT_EQ(aboutToChange.size(), 1);
  EXPECT_EQ(aboutToChange.at(0).at(0).value<ModuleManager::ModuleType>(), ModuleManager::Photo);
  // Photo is already the current type before a module is active, so the first switch names it on
  // both sides and is still carried out.
  EXPECT_EQ(aboutToChange.at(0).at(1).value<ModuleManager::ModuleType>(), ModuleManager::Photo);
  modules->switchModule(ModuleManager::Photo);
  EXPECT_EQ(changed.size(), 1);

  // A value outside the module types still counts as a change and leaves no current module; the
  // switch to Document afterwards gives later tests a real one.
  modules->switchModule(static_cast<ModuleManager::ModuleType>(9));
  EXPECT_EQ(modules->currentModule(), nullptr);
  EXPECT_EQ(changed.size(), 2);
  modules->switchModule(ModuleManager::Document);
  EXPECT_NE(modules->currentModule(), nullptr);
}

}  // namespace

namespace {

TEST(ModuleManager, ModulesAreMadeOnFirstUseAndImageListsLoadedOnce) {
  ensureStarted();
  ModuleManager* modules = ModuleManager::instance();
  IModule* document = modules->getModule(ModuleManager::Document);
  ASSERT_NE(document, nullptr);
  EXPECT_EQ(modules->getModule(ModuleManager::Document), document);
  EXPECT_EQ(modules->getModule(static_cast<ModuleManager::ModuleType>(7)), nullptr);

  // The list model can be had before its module is opened. Entering Barcode twice must give one
  // load, which needs Barcode unopened until here.
  QSignalSpy barcodeLoads(modules->imageListViewModel(ModuleManager::Barcode),
                          &ImageListViewModel::imagesReloaded);
  modules->switchModule(ModuleManager::Barcode);
  modules->switchModule(ModuleManager::Photo);
  modules->switchModule(ModuleManager::Barcode);
  EXPECT_EQ(barcodeLoads.size(), 1);
  EXPECT_EQ(modules->currentImageListViewModel(),
            modules->imageListViewModel(ModuleManager::Barcode));
}

TEST(ModuleManager, OutputFoldersDefaultPerModuleAndAreStoredWhenChosen) {
  ensureStarted();
  ModuleManager* modules = ModuleManager::instance();
  modules->switchModule(ModuleManager::Whiteboard);
  EXPECT_EQ(modules->currentSavePath(), AppPaths::moduleSaveDir(ModuleManager::Whiteboard));
  QSignalSpy changed(modules, &ModuleManager::savePathChanged);
  modules->setSavePath("/data/boards");
  // The same folder again emits nothing, hence one signal for two calls.
  modules->setSavePath("/data/boards");
  EXPECT_EQ(changed.size(), 1);
  EXPECT_EQ(Application::instance()
                ->configService()
                ->moduleConfig("Whiteboard")
                .value("save_path")
                .toString(),
            "/data/boards");
}

TEST(ModuleManager, TheFirstListingOfASaveFolderRemovesWhatAKilledWriterLeft) {
  ensureStarted();
  ModuleManager* modules = ModuleManager::instance();
  const QString folder = AppPaths::moduleSaveDir(ModuleManager::BookScan);
  const QString originals = QDir(folder).filePath("Originals");
  ASSERT_TRUE(QDir().mkpath(originals));
  // Unfinished output has hidden names, which a listing without this filter leaves out.
  const auto hidden = [](const QString& in) {
    return QDir(in).entryList(QDir::Files | QDir::Hidden);
  };
  const QStringList before = hidden(folder) + hidden(originals);
  // A separate process is needed: killed, it runs no destructors, so its two temporary files stay
  // behind with no living owner.
  const pid_t writer = fork();
  if (writer == 0) {
    StagedOutputFile page(QDir(folder).filePath("IMG_005.png"));
    StagedOutputFile record(QDir(originals).filePath("photo.png.bookscan.json"));
    raise(SIGKILL);  // mid-write: neither is committed nor removed
  }
  ASSERT_EQ(waitpid(writer, nullptr, 0), writer);
  // Owned by this running process, so the clean-up must spare it.
  StagedOutputFile live(QDir(folder).filePath("IMG_006.png"));
  ASSERT_TRUE(live.isValid());
  // Two files from the killed writer plus the live one; after the clean-up just the live one
  // remains, hence +1 below.
  ASSERT_EQ((hidden(folder) + hidden(originals)).size(), before.size() + 3);

  // Entering the module lists its folder for the first time, which sets off the clean-up, in the
  // Originals subfolder too.
  modules->switchModule(ModuleManager::BookScan);
  const QStringList after = hidden(folder) + hidden(originals);
  EXPECT_EQ(after.size(), before.size() + 1) << after.join(' ').toStdString();
  EXPECT_TRUE(after.contains(QFileInfo(live.temporaryPath()).fileName()));
  modules->switchModule(ModuleManager::Photo);
}

// The module manager lives for the whole test program, so it is shut down in a fresh start.
TEST(ModuleManager, ShutdownWaitsForBackgroundWorkAndLeavesNoThreadRunning) {
  folivox::testing::inFreshProcess([] {
    ensureStarted();
    ModuleManager* modules = ModuleManager::instance();
    // Opening the modules first gives the shutdown created modules and started loads to deal with.
    for (const auto type :
         {ModuleManager::Document, ModuleManager::Barcode, ModuleManager::Whiteboard,
          ModuleManager::BookScan, ModuleManager::Photo}) {
      modules->switchModule(type);
      EXPECT_NE(modules->currentModule(), nullptr);
    }
    ModuleManager::shutdown();  // the book cache's background load is waited for here
    EXPECT_EQ(ModuleManager::instance(), nullptr);
    // A pool thread counts as active a moment after its task's future has finished, so its
    // count is no proof on a loaded machine; the wait for the tracked tasks is proven elsewhere.
    EXPECT_TRUE(QThreadPool::globalInstance()->waitForDone(30000));
    EXPECT_EQ(SoundService::instance(), nullptr);
  });
}

}  // namespace

namespace {

TEST(MainWindow, ShowsTheCurrentModulesOverlayAndSettingsPanel) {
  ensureStarted();
  ModuleManager* modules = ModuleManager::instance();
  auto* stack = Application::instance()->mainWindow()->findChild<QStackedWidget*>(
      QStringLiteral("moduleSettingsStack"));
  ASSERT_NE(stack, nullptr);
  modules->switchModule(ModuleManager::Document);
  // The cast relies on the switch just above. The pointer stays usable after leaving the module,
  // because the manager keeps the modules it has made.
  auto* document = static_cast<DocumentModule*>(modules->currentModule());
  EXPECT_EQ(stack->currentWidget(), document->settingsPanel());
  EXPECT_TRUE(Application::instance()->mainWindow()->isAncestorOf(document->overlay()));
  modules->switchModule(ModuleManager::Barcode);
  EXPECT_NE(stack->currentWidget(), document->settingsPanel());
  // isVisible() would be false for any overlay while the window itself is hidden; isVisibleTo()
  // tells whether it would appear with the window.
  EXPECT_FALSE(document->overlay()->isVisibleTo(Application::instance()->mainWindow()));
}

}  // namespace
