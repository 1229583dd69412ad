/*
 * Checks where the application keeps its files and how it shows a saved file in the desktop's file
 * manager. For the latter a fixture starts a private D-Bus daemon, answers as the file manager on
 * a second connection and catches the opening of file URLs, so both outcomes can be observed
 * without a desktop. Calls arrive and are answered only while the test runs the event loop. The
 * path tests compare against the environment's XDG folders and create real folders there.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusPendingCallWatcher>
#include <QDBusVirtualObject>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest/QTest>
#include <memory>

#include "utils/AppPaths.h"

namespace {

// The desktop's file manager on a private session bus: it takes ShowItems calls and answers
// them when the test says so.
class FakeFileManager : public QDBusVirtualObject {
 public:
  // Returning false tells Qt the call was not handled, so it replies with an error itself. For
  // ShowItems the delayed reply stops Qt from answering on return; the message and the connection
  // are kept so that answer() can reply later.
  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    if (message.member() != QLatin1String("ShowItems")) return false;
    message.setDelayedReply(true);
    pending.push_back(message);
    shown.push_back(message.arguments().value(0).toStringList());
    this->connection = std::make_unique<QDBusConnection>(connection);
    return true;
  }
  QString introspect(const QString&) const override { return {}; }
  // Replies to every held call, then drops them so that none is answered twice. Needs at least one
  // handled call before it has a connection to send on.
  void answer(bool refuse) {
    for (const QDBusMessage& call : pending) {
      connection->send(refuse ? call.createErrorReply(QDBusError::Failed, "no")
                              : call.createReply());
    }
    pending.clear();
  }

  std::vector<QStringList> shown;

 private:
  std::vector<QDBusMessage> pending;
  std::unique_ptr<QDBusConnection> connection;
};

// A QObject with a slot because QDesktopServices::setUrlHandler calls its receiver by method name;
// the moc include at the end of the file provides for that.
class OpenedUrls : public QObject {
  Q_OBJECT

 public slots:
  void open(const QUrl& url) { urls.push_back(url); }

 public:
  std::vector<QUrl> urls;
};

class ShowInFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Without forking the daemon stays this QProcess's own child, so kill() in TearDown really
    // ends it. Its address is the first line it prints.
    bus.start("dbus-daemon", {"--session", "--nofork", "--print-address"});
    if (!bus.waitForStarted() || !bus.waitForReadyRead()) GTEST_SKIP() << "no dbus-daemon";
    const QString address = QString::fromUtf8(bus.readLine()).trimmed();
    // Read when the application first uses its session bus.
    qputenv("DBUS_SESSION_BUS_ADDRESS", address.toUtf8());
    ASSERT_TRUE(QDBusConnection::sessionBus().isConnected());
    // A connection of its own makes the fake a separate peer, so the application's call travels
    // through the daemon as it would to a real file manager.
    fileManagerBus = std::make_unique<QDBusConnection>(
        QDBusConnection::connectToBus(address, QStringLiteral("fake-file-manager")));
    ASSERT_TRUE(fileManagerBus->registerService("org.freedesktop.FileManager1"));
    ASSERT_TRUE(fileManagerBus->registerVirtualObject("/org/freedesktop/FileManager1", &files));
    // From here on file URLs land in opened.urls instead of starting a program on the machine.
    QDesktopServices::setUrlHandler("file", &opened, "open");
    ASSERT_TRUE(folder.isValid());
    file = folder.filePath("page.png");
    QFile(file).open(QIODevice::WriteOnly);
  }
  // Runs after a skipped SetUp too, when fileManagerBus is still null. The URL handler must go
  // because it points at a member of this fixture, and the connection is closed before its daemon
  // is killed.
  void TearDown() override {
    QDesktopServices::unsetUrlHandler("file");
    fileManagerBus.reset();
    QDBusConnection::disconnectFromBus(QStringLiteral("fake-file-manager"));
    bus.kill();
    bus.waitForFinished();
  }
  // Relies on the watcher of an unanswered call being a descendant of the application object; once
  // none is left, the reply has been dealt with.
  static bool callsPending() { return !qApp->findChildren<QDBusPendingCallWatcher*>().isEmpty(); }

  QProcess bus;
  std::unique_ptr<QDBusConnection> fileManagerBus;
  FakeFileManager files;
  OpenedUrls opened;
  QTemporaryDir folder;
  QString file;
};

// The call to the file manager does not hold up the GUI thread; its refusal opens the folder.
TEST_F(ShowInFolderTest, AsksTheFileManagerWithoutWaitingAndOpensTheFolderWhenRefused) {
  for (const bool refuse : {false, true}) {
    SCOPED_TRACE(refuse);
    opened.urls.clear();
    AppPaths::showInFolder(folder.path(), file);
    // The fake has not answered yet, so a folder opened at this point would mean the code did not
    // wait for the reply.
    EXPECT_TRUE(opened.urls.empty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !files.shown.empty(); }));
    EXPECT_EQ(files.shown.back(), QStringList{QUrl::fromLocalFile(file).toString()});
    files.shown.clear();
    files.answer(refuse);
    ASSERT_TRUE(QTest::qWaitFor([] { return !callsPending(); }));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const std::vector<QUrl> folderOnly{QUrl::fromLocalFile(folder.path())};
    // An accepted call opens nothing more, while a refused one opens the folder exactly once.
    EXPECT_EQ(opened.urls, refuse ? folderOnly : std::vector<QUrl>{});
  }
  AppPaths::showInFolder(folder.path(), folder.filePath("missing.png"));
  // Two: one left from the refused round, which ran last, and one from this call. No event loop
  // runs in between, so the folder must be opened within the call itself.
  EXPECT_EQ(opened.urls.size(), 2u);  // no file to select: the folder, at once
}

TEST(AppPaths, DataRootLivesInTheUsersXdgDataFolder) {
  const QString expected =
      QDir::cleanPath(qEnvironmentVariable("XDG_DATA_HOME") + "/Quendal/Folivox");
  EXPECT_EQ(AppPaths::dataRoot(), expected);
  EXPECT_EQ(AppPaths::configFilePath(), expected + "/config/settings.json");
  EXPECT_EQ(AppPaths::crashDir(), expected + "/crashes");
  EXPECT_EQ(AppPaths::updateBackupDir("4.1.0"), expected + "/update_backup/4.1.0");
  EXPECT_FALSE(AppPaths::dataRoot().endsWith('/'));
}

// The table holds plain integers so that 17, which is no module, can be cast like the rest. The
// save folder uses the name as it stands and the cache folder its lower-case form: Photo gives
// "Photograph" and "photograph". An unknown type still gets usable paths.
TEST(AppPaths, ModuleFoldersAreNamedPerModuleAndUnknownOutsideTheEnumeration) {
  const struct {
    int type;
    const char* folder;
  } cases[] = {{ModuleManager::Photo, "Photograph"}, {ModuleManager::Document, "Document"},
               {ModuleManager::Barcode, "Barcode"},  {ModuleManager::Whiteboard, "Whiteboard"},
               {ModuleManager::BookScan, "Book"},    {17, "Unknown"}};
  for (const auto& c : cases) {
    const auto type = static_cast<ModuleManager::ModuleType>(c.type);
    EXPECT_EQ(AppPaths::moduleFolderName(type), c.folder);
    EXPECT_EQ(AppPaths::moduleSaveDir(type), AppPaths::defaultSaveDir() + "/" + c.folder);
    EXPECT_EQ(AppPaths::moduleCacheDir(type),
              AppPaths::cacheDir() + "/" + QString(c.folder).toLower());
  }
  EXPECT_TRUE(AppPaths::defaultSaveDir().endsWith("/Folivox/Capture"));
}

TEST(AppPaths, EnsureDirectoriesMakesOnlyTheListedFolders) {
  AppPaths::ensureDirectories();
  for (const QString& folder :
       {AppPaths::configDir(), AppPaths::logDir(), AppPaths::crashDir(), AppPaths::thumbnailDir(),
        AppPaths::cacheDir() + "/document_idc", AppPaths::moduleCacheDir(ModuleManager::Document),
        AppPaths::moduleCacheDir(ModuleManager::BookScan),
        AppPaths::moduleSaveDir(ModuleManager::Whiteboard)}) {
    EXPECT_TRUE(QFileInfo(folder).isDir()) << folder.toStdString();
  }
  // The home is shared by the whole test program, so this holds only while no earlier test in the
  // same run has made one of these folders.
  for (const QString& absent :
       {AppPaths::moduleCacheDir(ModuleManager::Photo),
        AppPaths::moduleCacheDir(ModuleManager::Barcode),
        AppPaths::moduleCacheDir(ModuleManager::Whiteboard), AppPaths::updateCacheDir()}) {
    EXPECT_FALSE(QFileInfo::exists(absent)) << absent.toStdString();
  }
}

TEST(AppPaths, RuntimeFolderIsPrivateToTheUser) {
  const QFileInfo runtime(AppPaths::runtimeDir());
  EXPECT_TRUE(runtime.isDir());
  EXPECT_NE(runtime.absoluteFilePath(), QDir::tempPath());
  // The mask must come out empty: mode 0700 passes, while 0740 fails on the group's read bit.
  EXPECT_EQ(runtime.permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup), 0);
}

}  // namespace

#include "AppPathsTest.moc"
