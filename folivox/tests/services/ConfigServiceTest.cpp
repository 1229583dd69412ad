/*
 * Exercises the settings store against its file on disk, including broken files, pipes and folders
 * in the file's place. Keys with slashes address nested JSON objects; a changed setting stays in
 * memory until save() or the destructor writes it, while adding a recent address or saving a
 * station profile writes at once. The fixture deletes the settings folder and the key file before
 * each test, and its helpers write and read the file without going through the service. Many tests
 * put a store in an inner scope so that its last save has happened before they look at the file.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>

#include "services/ConfigService.h"
#include "services/DpapiSecret.h"
#include "utils/AppPaths.h"

namespace {

class ConfigServiceTest : public ::testing::Test {
 protected:
  // Starts each test as a first run. The paths are those AppPaths and DpapiSecret hand out, so
  // whatever they point to is wiped.
  void SetUp() override {
    QDir(AppPaths::configDir()).removeRecursively();
    QFile::remove(DpapiSecret::keyFilePath());
  }

  // A failed ASSERT leaves this helper, not the calling test; it also requires the helper to
  // return void.
  static void writeFile(const QByteArray& bytes) {
    QDir().mkpath(AppPaths::configDir());
    QFile file(AppPaths::configFilePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }

  // A missing file reads as empty bytes and becomes an empty object in fileObject(), so a test
  // then fails on a comparison instead of crashing.
  static QByteArray readFile() {
    QFile file(AppPaths::configFilePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  static QJsonObject fileObject() { return QJsonDocument::fromJson(readFile()).object(); }
};

TEST_F(ConfigServiceTest, WithoutAFileEveryKeyReadsItsDefaultAndTheFirstSaveWritesTheVersion) {
  ConfigService config;
  // False reports that there was nothing to load; the store is usable all the same and answers
  // with the caller's defaults.
  EXPECT_FALSE(config.load());
  EXPECT_EQ(config.value("UI/Theme", "light").toString(), "light");
  EXPECT_TRUE(config.value("General/Sound", true).toBool());
  EXPECT_EQ(config.value("System/language", 0).toInt(), 0);
  EXPECT_TRUE(config.moduleConfig("Photo").isEmpty());
  ASSERT_TRUE(config.save());
  EXPECT_EQ(fileObject().value("config_version").toInt(), 1);
}

// A save keeps who may read the file and never replaces something that is not a file.
TEST_F(ConfigServiceTest, SaveKeepsThePermissionsAndRefusesAPipeInTheFilesPlace) {
  writeFile("{}");
  ASSERT_TRUE(QFile::setPermissions(AppPaths::configFilePath(),
                                    QFileDevice::ReadOwner | QFileDevice::WriteOwner));
  {
    ConfigService config;
    config.setValue("UI/Theme", "dark");
    ASSERT_TRUE(config.save());
  }
  // Qt reports the owner's rights a second time as the current user's, so the two bits set above
  // come back as four.
  EXPECT_EQ(QFile::permissions(AppPaths::configFilePath()),
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                QFileDevice::WriteUser);
  EXPECT_EQ(fileObject().value("UI").toObject().value("Theme").toString(), "dark");
  ASSERT_TRUE(QFile::remove(AppPaths::configFilePath()));
  const QByteArray pipe = QFile::encodeName(AppPaths::configFilePath());
  // Takes the place of the settings file. A save that renames a temporary file over the path would
  // silently replace the pipe.
  ASSERT_EQ(::mkfifo(pipe.constData(), 0600), 0);
  {
    ConfigService config;  // never loaded: reading a pipe would wait for a writer
    config.setValue("UI/Theme", "dark");
    EXPECT_FALSE(config.save());
  }
  struct stat info {};
  ASSERT_EQ(::stat(pipe.constData(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode));
  // The pipe is the sole entry, so the refused save left no temporary file behind. QDir::System is
  // needed for Qt to list a pipe at all.
  EXPECT_EQ(QDir(AppPaths::configDir())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            QStringList{"settings.json"});
  QFile::remove(AppPaths::configFilePath());
}

TEST_F(ConfigServiceTest, ValuesSurviveASaveAndALoad) {
  {
    ConfigService config;
    config.load();
    config.setValue("UI/Theme", "dark");
    config.setValue("Settings/jpg_compression", 2);
    config.setModuleConfig("Book", QJsonObject{{"page_mode", 1}});
  }  // the destructor saves
  ConfigService reloaded;
  ASSERT_TRUE(reloaded.load());
  EXPECT_EQ(reloaded.value("UI/Theme").toString(), "dark");
  EXPECT_EQ(reloaded.jpegQuality(), 60);
  EXPECT_EQ(reloaded.moduleConfig("Book").value("page_mode").toInt(), 1);
}

// What the start reads before the store is loaded: the file as last saved, never waiting on a
// pipe in its place, and with the default for what it does not hold.
TEST_F(ConfigServiceTest, AStoredValueIsReadFromTheFileAsLastSaved) {
  EXPECT_EQ(ConfigService::storedValue("System/language", 0).toInt(), 0);
  {
    ConfigService config;
    config.load();
    config.setValue("System/language", 7);
    // The static read sees the file, not the open store: 7 is still unsaved, so the default 0
    // comes back. After save() it reads 7, the later 9 stays unseen, and 9 appears once the
    // destructor has written it.
    EXPECT_EQ(ConfigService::storedValue("System/language", 0).toInt(), 0);
    ASSERT_TRUE(config.save());
    EXPECT_EQ(ConfigService::storedValue("System/language", 0).toInt(), 7);
    config.setValue("System/language", 9);
    EXPECT_EQ(ConfigService::storedValue("System/language", 0).toInt(), 7);
  }
  EXPECT_EQ(ConfigService::storedValue("System/language", 0).toInt(), 9);
  // The key holds a number, so a path that goes below it finds nothing and yields the default.
  EXPECT_EQ(ConfigService::storedValue("System/language/deeper", -1).toInt(), -1);
  EXPECT_EQ(ConfigService::storedValue("System/nothing", -1).toInt(), -1);
  ASSERT_TRUE(QFile::remove(AppPaths::configFilePath()));
  // Opening a pipe to read normally blocks until a writer comes, so the call returning at all is
  // part of this check.
  ASSERT_EQ(::mkfifo(QFile::encodeName(AppPaths::configFilePath()).constData(), 0600), 0);
  EXPECT_EQ(ConfigService::storedValue("System/language", 0).toInt(), 0);
  QFile::remove(AppPaths::configFilePath());
}

TEST_F(ConfigServiceTest, ABrokenFileLoadsAsEmptyAndIsKeptBesideTheNewOne) {
  // Both closing braces are missing, so this cannot be parsed.
  writeFile("{\"UI\": {\"Theme\": \"dark\"");
  ConfigService config;
  EXPECT_FALSE(config.load());
  EXPECT_EQ(config.value("UI/Theme", "light").toString(), "light");
  // No save has run yet and the store is still alive, so load() itself must have made the copy,
  // before a save could overwrite the original.
  QFile kept(AppPaths::configFilePath() + ".broken");
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), "{\"UI\": {\"Theme\": \"dark\"");
}

TEST_F(ConfigServiceTest, AnArrayAtTheTopLoadsAsAnEmptyObjectWithTheVersion) {
  writeFile("[]");
  ConfigService config;
  // Valid JSON of the wrong shape counts as loaded, unlike unreadable text, and gets the version
  // at once in memory.
  EXPECT_TRUE(config.load());
  EXPECT_EQ(config.value("config_version").toInt(), 1);
  // The next save replaces the file: what it held stays beside it.
  QFile kept(AppPaths::configFilePath() + ".broken");
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), "[]");
}

// Only a regular file of at most 4 MiB is read; anything else loads as a broken file does, and
// a path that leads to a pipe (or a device) is never replaced by a save.
TEST_F(ConfigServiceTest, PipesAndHugeFilesLoadAsBrokenAndPipesAreNotReplaced) {
  const QString path = AppPaths::configFilePath();
  const QString elsewhere = AppPaths::dataRoot() + "/elsewhere";
  // 4 << 20 is 4,194,304 spaces. Together with the 25 bytes of JSON the file is just over the
  // limit, and as trailing blanks are valid JSON, its size is the one reason to refuse it.
  const QByteArray padding(4 << 20, ' ');
  const QByteArray huge = "{\"UI\": {\"Theme\": \"dark\"}}" + padding;
  const struct {
    const char* name;
    bool pipe;
    bool linked;
    QByteArray content;
    const char* kept;  // null: no kept copy
  } cases[] = {
      {"pipe", true, false, {}, nullptr},
      {"link to a pipe", true, true, {}, nullptr},
      {"over 4 MiB", false, false, huge, "dark"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Called by hand because the cases share one test. The link target needs its own removal,
    // since mkfifo fails on a path that exists.
    SetUp();
    QFile::remove(elsewhere);
    QDir().mkpath(AppPaths::configDir());
    if (c.pipe) {
      ASSERT_EQ(::mkfifo(QFile::encodeName(c.linked ? elsewhere : path).constData(), 0600), 0);
      if (c.linked) {
        ASSERT_TRUE(QFile::link(elsewhere, path));
      }
    } else {
      writeFile(c.content);
    }
    {
      ConfigService config;
      EXPECT_FALSE(config.load());
      EXPECT_EQ(config.value("UI/Theme", "light").toString(), "light");
      // A refused load sets no version, in contrast to the array case above.
      EXPECT_FALSE(config.value("config_version").isValid());
      // The oversized file may be replaced, because its content has been put aside; a pipe, direct
      // or linked, makes the save fail.
      EXPECT_EQ(config.save(), !c.pipe);
    }  // the destructor saves once more
    // Checked after two saves, so the copy must still hold the old content and not what the store
    // wrote since.
    QFile kept(path + ".broken");
    EXPECT_EQ(kept.exists(), c.kept != nullptr);
    if (c.kept != nullptr) {
      ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
      EXPECT_TRUE(kept.readAll().contains(c.kept));
    }
    // stat follows links, so in the linked case this looks at the pipe behind the link; had a save
    // replaced the link by a file, it would report a regular file.
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    EXPECT_EQ(S_ISFIFO(info.st_mode), c.pipe);
  }
  QFile::remove(AppPaths::configFilePath());
  QFile::remove(elsewhere);
}

TEST_F(ConfigServiceTest, SetValueEmitsOnlyOnChangeAndNeverWritesTheFile) {
  ConfigService config;
  config.load();
  QSignalSpy changed(&config, &ConfigService::configChanged);
  config.setValue("UI/Theme", "dark");
  // The same value again is no change, so the count stays at one.
  config.setValue("UI/Theme", "dark");
  ASSERT_EQ(changed.size(), 1);
  EXPECT_EQ(changed.at(0).at(0).toString(), "UI/Theme");
  EXPECT_FALSE(QFile::exists(AppPaths::configFilePath()));
}

TEST_F(ConfigServiceTest, AValueInTheWayOfAPathIsReplacedByAnObject) {
  writeFile("{\"Settings\": 5}");
  ConfigService config;
  ASSERT_TRUE(config.load());
  // "Settings" holds the number 5 and has to become an object to take a key below it; the 5 is
  // lost. Reading below a value, as in the last check, yields the default.
  config.setValue("Settings/jpg_compression", 1);
  EXPECT_EQ(config.jpegQuality(), 95);
  EXPECT_TRUE(config.value("Settings/jpg_compression/deeper", "none").toString() == "none");
}

TEST_F(ConfigServiceTest, CompressionChoicesMapToJpegQualities) {
  ConfigService config;
  config.load();
  EXPECT_EQ(config.jpegQuality(), 85);  // key missing
  // Choices 0, 1 and 2 give 85, 95 and 60; a value outside them, like 3 or -1, gives the same 85
  // as a missing key. Both settings share this mapping.
  for (const auto& [choice, quality] :
       std::initializer_list<std::pair<int, int>>{{0, 85}, {1, 95}, {2, 60}, {3, 85}, {-1, 85}}) {
    config.setValue("Settings/jpg_compression", choice);
    config.setValue("Settings/pdf_img_compression", choice);
    EXPECT_EQ(config.jpegQuality(), quality) << choice;
    EXPECT_EQ(config.pdfImageQuality(), quality) << choice;
  }
}

TEST_F(ConfigServiceTest, RecentAddressesAreTrimmedUniqueNewestFirstAndAtMostTen) {
  ConfigService config;
  config.load();
  QSignalSpy changed(&config, &ConfigService::configChanged);
  for (int i = 0; i < 11; ++i) config.addRecentIp(QString(" 10.0.0.%1 ").arg(i));
  QStringList addresses = config.recentIps();
  ASSERT_EQ(addresses.size(), 10);
  EXPECT_EQ(addresses.first(), "10.0.0.10");
  EXPECT_FALSE(addresses.contains("10.0.0.0"));
  config.addRecentIp("10.0.0.5");
  addresses = config.recentIps();
  EXPECT_EQ(addresses.first(), "10.0.0.5");
  EXPECT_EQ(addresses.count("10.0.0.5"), 1);
  EXPECT_EQ(changed.size(), 12);
  EXPECT_EQ(fileObject().value("Wifi").toObject().value("RecentIps").toArray().first().toString(),
            "10.0.0.5");  // each change is saved at once
  changed.clear();
  // Removing an unknown address and adding a blank one change nothing, so neither may signal.
  config.removeRecentIp("192.168.1.1");
  config.addRecentIp("   ");
  EXPECT_EQ(changed.size(), 0);
}

TEST_F(ConfigServiceTest, StationPasswordsAreStoredProtectedNeverInClear) {
  ConfigService config;
  config.load();
  // The last member is passed as false but reads back true below: it follows from the stored
  // password, not from the caller. The blanks around name and address are trimmed.
  config.saveStaProfile({" office ", " 192.168.8.20 ", "s3cret-pass", false});
  config.saveStaProfile({"lab", "", "", false});
  EXPECT_FALSE(readFile().contains("s3cret-pass"));

  const QList<WifiStaProfile> profiles = config.staProfiles();
  ASSERT_EQ(profiles.size(), 2);
  EXPECT_EQ(profiles[0].ssid, "lab");
  EXPECT_FALSE(profiles[0].hasPassword);
  EXPECT_EQ(profiles[1].ssid, "office");
  EXPECT_EQ(profiles[1].staticIp, "192.168.8.20");
  EXPECT_EQ(profiles[1].password, "s3cret-pass");
  EXPECT_TRUE(profiles[1].hasPassword);
  const QJsonArray stored = fileObject().value("Wifi").toObject().value("StaProfiles").toArray();
  // Without a password the key is left out altogether rather than stored empty. The newest profile
  // comes first, so index 0 is "lab".
  EXPECT_FALSE(stored[0].toObject().contains("passwordProtected"));
  EXPECT_TRUE(stored[1].toObject().contains("passwordProtected"));
}

TEST_F(ConfigServiceTest, SavingAnExistingSsidReplacesItAndMovesItFirst) {
  ConfigService config;
  config.load();
  config.saveStaProfile({"a", "", "one", false});
  config.saveStaProfile({"b", "", "", false});
  // Same name as the first profile, so it is replaced: two profiles remain, not three, with this
  // one in front.
  config.saveStaProfile({"a", "10.1.1.1", "two", false});
  const QList<WifiStaProfile> profiles = config.staProfiles();
  ASSERT_EQ(profiles.size(), 2);
  EXPECT_EQ(profiles[0].ssid, "a");
  EXPECT_EQ(profiles[0].password, "two");
  QSignalSpy changed(&config, &ConfigService::configChanged);
  config.removeStaProfile("missing");
  EXPECT_EQ(changed.size(), 0);
  config.removeStaProfile("b");
  EXPECT_EQ(config.staProfiles().size(), 1);
}

TEST_F(ConfigServiceTest, APasswordProtectedWithAnotherKeyReadsAsNoPassword) {
  ConfigService config;
  config.load();
  config.saveStaProfile({"office", "", "pw", false});
  // The store stays open, so this also shows that a password is unsealed when the profiles are
  // read, not when the file is loaded. The profile survives; its password alone is lost.
  QFile::remove(DpapiSecret::keyFilePath());  // as if the file came from another user
  const QList<WifiStaProfile> profiles = config.staProfiles();
  ASSERT_EQ(profiles.size(), 1);
  EXPECT_FALSE(profiles[0].hasPassword);
  EXPECT_TRUE(profiles[0].password.isEmpty());
}

TEST_F(ConfigServiceTest, AFailedSaveReportsFalseAndKeepsTheOldFile) {
  writeFile("{\"UI\": {\"Theme\": \"dark\"}}");
  ConfigService config;
  ASSERT_TRUE(config.load());
  config.setValue("UI/Theme", "light");
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  // A folder that refuses new files: the temporary file cannot be made, the old file stays.
  QFile::setPermissions(AppPaths::configDir(), QFile::ReadOwner | QFile::ExeOwner);
  const bool saved = config.save();
  // Restored at once, so that the second save and the next test's cleanup can write to the folder
  // again.
  QFile::setPermissions(AppPaths::configDir(),
                        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  EXPECT_FALSE(saved);
  EXPECT_EQ(fileObject().value("UI").toObject().value("Theme").toString(), "dark");
  // The failed save did not spoil the store: it can be saved as soon as the folder accepts files.
  EXPECT_TRUE(config.save());
}

TEST_F(ConfigServiceTest, ASaveOverAFolderFailsAndLeavesTheFolder) {
  // Creates a folder under the very name of the settings file, which a save cannot replace.
  QDir().mkpath(AppPaths::configFilePath());
  ConfigService config;
  config.load();
  EXPECT_FALSE(config.save());
  EXPECT_TRUE(QFileInfo(AppPaths::configFilePath()).isDir());
  QDir(AppPaths::configFilePath()).removeRecursively();
}

}  // namespace
