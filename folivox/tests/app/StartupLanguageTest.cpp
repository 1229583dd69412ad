// The language of the start: the splash, shown before the services and the main window exist,
// speaks the language stored in the settings file, and the main window's language menu takes
// over from the start's translation without a moment in the sources' Chinese.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <string>
#include <vector>

#include "app/Application.h"
#include "support/FreshProcess.h"
#include "utils/AppPaths.h"
#include "views/LanguageTable.h"
#include "views/MainWindow.h"
#include "views/shared/SplashScreen.h"

namespace {

const char kStarting[] = "正在启动…";

// What the splash says now, and in the language of table entry `entry`.
std::string splashSays() { return SplashScreen::tr(kStarting).toStdString(); }
std::string startingIn(int entry) {
  const QString path = LanguageTable::translationPath(entry);
  if (path.isEmpty()) return kStarting;
  QTranslator translator;
  EXPECT_TRUE(translator.load(path)) << path.toStdString();
  return translator.translate("SplashScreen", kStarting).toStdString();
}

int entryNamed(const char* displayName) {
  const QVector<LanguageEntry>& entries = LanguageTable::entries();
  for (int i = 0; i < entries.size(); ++i) {
    if (entries[i].displayName == QString::fromUtf8(displayName)) return i;
  }
  ADD_FAILURE() << displayName;
  return 0;
}

std::string bookButtonText(MainWindow* window) {
  return window->findChild<QPushButton*>(QStringLiteral("moduleBtn_4"))->text().toStdString();
}

// A settings folder of the test's own (the start reads it afresh on every call), holding
// `settings` as settings.json unless it is null.
class OwnSettings {
 public:
  explicit OwnSettings(const QByteArray& settings) {
    qputenv("XDG_DATA_HOME", QFile::encodeName(home_.path()));
    if (settings.isNull()) return;
    QDir().mkpath(AppPaths::configDir());
    QFile file(AppPaths::configFilePath());
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(settings);
  }

  // Everything the settings folder holds, with the content of settings.json.
  static std::string contents() {
    QFile file(AppPaths::configFilePath());
    const QString text = file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll())
                                                        : QStringLiteral("(no file)");
    return (QDir(AppPaths::configDir()).entryList(QDir::Files | QDir::Hidden).join(' ') + ": " +
            text)
        .toStdString();
  }

 private:
  QTemporaryDir home_;
};

// What the splash would say at each language change the application receives; translators
// are installed and removed with an immediate language change to the application object.
class SplashWordsAtLanguageChanges : public QObject {
 public:
  SplashWordsAtLanguageChanges() { QCoreApplication::instance()->installEventFilter(this); }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == QCoreApplication::instance() && event->type() == QEvent::LanguageChange) {
      seen.push_back(splashSays());
    }
    return false;
  }
  std::vector<std::string> seen;
};

TEST(StartupLanguage, TheStoredChoiceSelectsTheSplashsLanguageAndTheFileIsOnlyRead) {
  folivox::testing::inFreshProcess([] {
    const struct {
      const char* settings;  // null: no settings file
      int entry;
    } cases[] = {
        {nullptr, 0},
        {R"({"System": {"language": 0}})", 0},
        {R"({"System": {"language": -4}})", 0},
        {R"({"System": {"language": 19}})", 0},
        {R"({"System": {"language": 2}})", entryNamed("简体中文")},
        {R"({"System": {"language": 3}})", entryNamed("English")},
        {R"({"System": {"language": 18}})", entryNamed("한국어")},
        {R"({"System": {"language": 3)", 0},  // broken: the store's load keeps it, not this
        {R"([3])", 0},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(c.settings == nullptr ? "no file" : c.settings);
      OwnSettings settings(c.settings == nullptr ? QByteArray() : QByteArray(c.settings));
      const std::string before = OwnSettings::contents();
      Application::instance()->installStoredLanguage();
      EXPECT_EQ(splashSays(), startingIn(c.entry));
      Application::instance()->releaseStartupTranslator();
      EXPECT_EQ(splashSays(), kStarting);
      EXPECT_EQ(OwnSettings::contents(), before);
    }
  });
}

TEST(StartupLanguage, TheSplashSpeaksTheStoredLanguageAndTheWindowTakesOverWithoutChinese) {
  folivox::testing::inFreshProcess([] {
    const int english = entryNamed("English");
    OwnSettings settings(QByteArray(R"({"System": {"language": )") +
                         QByteArray::number(LanguageTable::storedValueForEntry(english)) + "}}");
    SplashWordsAtLanguageChanges changes;
    Application* application = Application::instance();
    application->installStoredLanguage();
    QPointer<SplashScreen> splash = new SplashScreen;
    EXPECT_EQ(splashSays(), "Starting…");

    ASSERT_TRUE(application->initialize());
    MainWindow* window = application->mainWindow();
    ASSERT_NE(window, nullptr);
    // The start's translation, the window's, and the start's leaving.
    EXPECT_EQ(changes.seen.size(), 3);
    for (const std::string& words : changes.seen) EXPECT_EQ(words, "Starting…");
    EXPECT_EQ(bookButtonText(window), "Book");

    // Chinese chosen: no translation of the start lingers behind the window's.
    auto* menu = window->findChild<QMenu*>(QStringLiteral("languageMenu"));
    ASSERT_NE(menu, nullptr);
    menu->actions().value(entryNamed("简体中文"))->trigger();
    EXPECT_EQ(splashSays(), kStarting);
    QCoreApplication::processEvents();
    EXPECT_EQ(bookButtonText(window), "书籍");

    splash->finish(nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return splash.isNull(); }));
  });
}

}  // namespace
