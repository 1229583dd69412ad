// Runs the real program under the offscreen platform, with HOME and the XDG folders in a
// temporary folder of its own.
#include <gtest/gtest.h>
#include <signal.h>

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// Each test gets a new fixture and with it a new, empty home, so logs, settings and the lock file
// of one test never reach another. Programs started within one test share these folders, which the
// test with two starts depends on.
class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(home_.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Creates the folder and returns its path, so every variable set below names a folder that
    // exists.
    const auto folder = [this](const QString& sub) {
      QDir().mkpath(home_.path() + sub);
      return home_.path() + sub;
    };
    environment.insert("HOME", folder("/home"));
    environment.insert("XDG_DATA_HOME", folder("/home/.local/share"));
    environment.insert("XDG_CONFIG_HOME", folder("/home/.config"));
    environment.insert("XDG_CACHE_HOME", folder("/home/.cache"));
    environment.insert("XDG_DOCUMENTS_DIR", folder("/home/Documents"));
    environment.insert("XDG_RUNTIME_DIR", folder("/runtime"));
    // The XDG rules want the runtime folder open to its owner alone, and Qt checks this when it
    // looks the folder up.
    QFile::setPermissions(home_.path() + "/runtime",
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    // Kept as a member so that a test can add variables of its own before it calls start().
    environment_ = environment;
    // Has to match the place the program chooses below XDG_DATA_HOME, as log() and the settings
    // checks build their paths on it.
    dataRoot_ = home_.path() + "/home/.local/share/Quendal/Folivox";
  }

  void start(QProcess& process, const QStringList& arguments = {}) {
    process.setProcessEnvironment(environment_);
    process.setProgram(FOLIVOX_PROGRAM);
    process.setArguments(arguments);
    process.start();
    ASSERT_TRUE(process.waitForStarted(5000));
  }

  // Returns an empty string while there is no log file, so waitForLog() can begin polling before
  // the program has written anything.
  QString log() const {
    QFile file(dataRoot_ + "/log/" + QDate::currentDate().toString("yyyy-MM-dd") + ".log");
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
  }

  // Gives up early when the program has ended. The bound is generous: a start on a machine
  // busy with parallel builds and tests has taken over 20 s.
  bool waitForLog(QProcess& process, const QString& text, int timeoutMs = 90000) const {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs) {
      if (log().contains(text)) return true;
      // Waiting for the end doubles as the 50 ms pause between two looks at the log. When the
      // program does end, the log is read once more, since the text may have been written after
      // the look above.
      if (process.waitForFinished(50)) return log().contains(text);
    }
    return false;
  }

  // Sends the signal directly because QProcess offers only SIGTERM and SIGKILL, and one test needs
  // SIGINT.
  static void endWith(QProcess& process, int signalNumber) {
    ::kill(static_cast<pid_t>(process.processId()), signalNumber);
    ASSERT_TRUE(process.waitForFinished(60000));
  }

  QTemporaryDir home_;
  QProcessEnvironment environment_;
  QString dataRoot_;
};

TEST_F(ProgramTest, SecondStartPokesTheFirstAndSigtermShutsDownInOrder) {
  QProcess first;
  start(first);
  // The first program must be fully up before the second starts, or it would not be certain which
  // of them finds the other running.
  ASSERT_TRUE(waitForLog(first, "Application initialized successfully")) << log().toStdString();

  QProcess second;
  start(second);
  ASSERT_TRUE(second.waitForFinished(90000));
  EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second.exitCode(), 0);
  EXPECT_TRUE(second.readAllStandardError().contains("Folivox is already running"));

  endWith(first, SIGTERM);
  EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(first.exitCode(), 0);
  const QString text = log();
  // indexOf() gives -1 for a missing line, so the chain of comparisons below checks presence as
  // well as order: with destroyed at 5000, a missing bridge line is -1 and fails.
  const int destroyed = text.indexOf("ModuleManager destroyed");
  const int bridgeStopped = text.indexOf("WIA Bridge stopped");
  const int sdkDown = text.indexOf("[tavisk_uninitialize]");
  EXPECT_GT(destroyed, 0);
  EXPECT_GT(bridgeStopped, destroyed);
  EXPECT_GT(sdkDown, bridgeStopped);

  QFile settings(dataRoot_ + "/config/settings.json");
  ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
  // toInt() gives 0 for a missing key or unreadable JSON, so the expected 1 also shows that the
  // shutdown left a complete file.
  EXPECT_EQ(QJsonDocument::fromJson(settings.readAll()).object().value("config_version").toInt(),
            1);
  EXPECT_FALSE(QFile::exists(home_.path() + "/runtime/Folivox.lock"));
}

TEST_F(ProgramTest, ACorruptSettingsFileStartsWithDefaultsAndALogLine) {
  QDir().mkpath(dataRoot_ + "/config");
  QFile settings(dataRoot_ + "/config/settings.json");
  ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
  // An object cut off after its first key, which no JSON parser accepts.
  settings.write("{\"UI\": ");
  // Closing flushes the text to disk before the program reads it.
  settings.close();

  QProcess program;
  // The flag lets the same start cover a second case: the program logs the rollback and does not
  // look for updates in this run.
  start(program, {"--update-failed"});
  ASSERT_TRUE(waitForLog(program, "Application initialized successfully")) << log().toStdString();
  endWith(program, SIGINT);
  EXPECT_EQ(program.exitCode(), 0);
  const QString text = log();
  EXPECT_TRUE(text.contains("Config parse error:"));
  EXPECT_TRUE(text.contains("Failed to load config, using defaults"));
  EXPECT_TRUE(text.contains("Update failed, rolled back to previous version"));
  EXPECT_FALSE(text.contains("Checking for updates"));
  // The unreadable file is kept under another name, so starting with defaults does not lose what
  // the user had.
  EXPECT_TRUE(QFile::exists(dataRoot_ + "/config/settings.json.broken"));
}

// The scripted camera of the video layer stands in for a real one: the program lists it, opens
// it and starts its preview, and closes it when it ends.
TEST_F(ProgramTest, TheScriptedCameraIsOpenedAndPreviewed) {
  const QString pictures = home_.path() + "/pictures";
  QDir().mkpath(pictures);
  // The size comes back in the "frameCallback" line expected below, which ties the delivered frame
  // to this picture.
  QImage page(320, 240, QImage::Format_RGB32);
  page.fill(Qt::white);
  ASSERT_TRUE(page.save(pictures + "/page1.png"));
  // Set before start(), because the process gets its copy of the environment there.
  environment_.insert("TAVISK_FAKE_CAMERA", pictures);

  QProcess program;
  start(program);
  ASSERT_TRUE(waitForLog(program, "Preview started:")) << log().toStdString();
  ASSERT_TRUE(waitForLog(program, "frameCallback: size=QSize(320, 240)")) << log().toStdString();
  // Ended only after a frame has arrived, so "Device closed" below is about a camera that was
  // really delivering.
  endWith(program, SIGTERM);
  EXPECT_EQ(program.exitCode(), 0);
  const QString text = log();
  EXPECT_TRUE(text.contains("[tavisk_open_device] opened usb#vid_0c45&pid_636d"));
  EXPECT_TRUE(text.contains("Device opened successfully: 0 (USB)"));
  EXPECT_TRUE(text.contains("Device closed"));
}

}  // namespace
