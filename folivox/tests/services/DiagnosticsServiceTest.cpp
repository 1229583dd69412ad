/*
 * Follows the diagnostics report from the SDK's device list through candidates and text summary to
 * the exported archive. The free functions get scripted callbacks and hand-made records, while the
 * service tests run against the shared fake SDK. Export tests lay out log and crash folders in a
 * temporary directory, export, unpack the result and judge what is really inside. One of them also
 * writes the application's own settings and key files, because the secrets that must stay out of
 * the archive are read from there.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstring>

#include "FakeSdk.h"
#include "LogCapture.h"
#include "archive/ZipUnpacker.h"
#include "services/ConfigService.h"
#include "services/DiagnosticsRedactor.h"
#include "services/DiagnosticsService.h"
#include "services/DpapiSecret.h"
#include "utils/AppPaths.h"

using folivox::testing::FakeSdk;
using folivox::testing::LogCapture;

namespace {

tavisk_probe_device_info probeInfo(const char* name, const char* id, unsigned flags, int bus,
                                   quint16 vid = 0, quint16 pid = 0) {
  tavisk_probe_device_info info;
  // Clears the members that are not set below, so a test never depends on leftover stack bytes.
  std::memset(&info, 0, sizeof(info));
  info.flags = flags;
  info.bus = bus;
  info.vid = vid;
  info.pid = pid;
  // strncpy adds no closing zero when the text fills the field; the names passed in here are
  // short, and the rest is padded with zeros.
  std::strncpy(info.name, name, sizeof(info.name));
  std::strncpy(info.id, id, sizeof(info.id));
  return info;
}

QByteArray fileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void putFile(const QString& path, const QByteArray& bytes) {
  // Creates the parent folders too, so tests can name nested paths directly. A failed open is
  // recorded, but the calling test carries on.
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
  file.write(bytes);
}

// The files of an archive, by their names inside it.
QMap<QString, QByteArray> unpackArchive(const QString& archive) {
  // Deleted on return, so the contents are read into memory first. A failed unpack gives an empty
  // map, which the comparison of names then catches.
  QTemporaryDir out;
  // A QMap sorts by name, so keys() can be compared with a fixed list whatever order the folder is
  // walked in.
  QMap<QString, QByteArray> files;
  if (platform::archive::zipUnpacker()->unpack(archive.toStdString(), out.path().toStdString()) !=
      platform::archive::kUnpacked) {
    return files;
  }
  QDir root(out.path());
  QDirIterator it(out.path(), QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    files.insert(root.relativeFilePath(path), fileBytes(path));
  }
  return files;
}

TEST(DiagnosticsProbeTest, QueriesAnswerByTheSdkStatusAndCount) {
  // The first call passes no records and asks for the number; the following ones fill a buffer of
  // that size. "List keeps growing" goes: size 2, then fills answer 3, 4 and 5, each more than the
  // room offered. After three fills it gives up with 4 records kept, 5 reported and the truncated
  // mark set.
  const struct {
    const char* what;
    std::vector<int> answers;  // the size query's answer, then each fill's
    // Limits the fills and not the size query, so 3 attempts can mean 4 calls. With 0 attempts
    // nothing is called at all and the status is -1.
    int attempts;
    int status;
    bool available;
    int kept;
    int count;
    bool truncated;
    int calls;
  } cases[] = {
      {"not run yet", {-11}, 3, -11, false, 0, 0, false, 1},
      {"no devices", {0}, 3, 0, true, 0, 0, false, 1},
      {"two devices", {2, 2}, 3, 0, true, 2, 2, false, 2},
      {"fill fails", {2, -12}, 3, -12, false, 0, 0, false, 2},
      {"list grew once", {2, 3, 3}, 3, 0, true, 3, 3, false, 3},
      {"list keeps growing", {2, 3, 4, 5}, 3, 0, true, 4, 5, true, 4},
      {"list shrank", {3, 1}, 3, 0, true, 1, 1, false, 2},
      {"no attempts", {2}, 0, -1, false, 0, 0, false, 0},
  };
  for (const auto& c : cases) {
    int call = 0;
    const ProbeQueryResult result = queryProbeRecords(
        [&](tavisk_probe_device_info* records, int capacity) {
          // at() throws when the query calls more often than the case has answers, so a loop that
          // does not end is caught.
          const int answer = c.answers.at(static_cast<std::size_t>(call++));
          if (records != nullptr) {
            // The query has to set this member before it hands the records over; a buffer that was
            // just zeroed would fail here.
            EXPECT_EQ(records[0].transport, 1) << c.what;
            // Writes no more than the room offered, even when the answer is larger, as it is when
            // the list has grown.
            for (int i = 0; i < std::min(capacity, answer); ++i) records[i].vid = 0x1000 + i;
          }
          return answer;
        },
        c.attempts);
    EXPECT_EQ(result.status, c.status) << c.what;
    EXPECT_EQ(result.available, c.available) << c.what;
    EXPECT_EQ(static_cast<int>(result.records.size()), c.kept) << c.what;
    EXPECT_EQ(result.reportedCount, c.count) << c.what;
    EXPECT_EQ(result.truncated, c.truncated) << c.what;
    EXPECT_EQ(call, c.calls) << c.what;
  }
  // A missing callback is reported with the same status as zero attempts, without a crash.
  EXPECT_EQ(queryProbeRecords(nullptr, 3).status, -1);
}

TEST(DiagnosticsProbeTest, FiveThousandDevicesKeep4096AndSaySo) {
  const ProbeQueryResult result =
      queryProbeRecords([](tavisk_probe_device_info*, int) { return 5000; }, 3);
  EXPECT_TRUE(result.available);
  // The kept records stop at 4096 while the reported count stays 5000, and the query still counts
  // as available.
  EXPECT_EQ(result.records.size(), 4096u);
  EXPECT_EQ(result.reportedCount, 5000);
  EXPECT_TRUE(result.truncated);
}

TEST(DiagnosticsProbeTest, RecordsBecomeCandidatesByTheirFlagBits) {
  // Bit 0x4 alone gives status 0. Without it, 0x1 and 0x2 together give 1, 0x1 alone gives 2, and
  // a record lacking 0x1 gives 3. The VID:PID text depends on bit 0x2: it is filled for 0x7, 0x3
  // and 0x2 and empty otherwise, although the numbers are in the record each time. The transport
  // follows the bus and not the flags.
  const struct {
    unsigned flags;
    int bus;
    int status;
    int transport;
    const char* vidPid;
  } cases[] = {
      {0x4, 0, 0, 2, ""}, {0x7, 1, 0, 0, "0C45:7403"}, {0x3, 1, 1, 0, "0C45:7403"},
      {0x1, 1, 2, 0, ""}, {0x0, 3, 3, 1, ""},          {0x2, -1, 3, 2, "0C45:7403"},
  };
  for (const auto& c : cases) {
    const DiagnosticsCandidate candidate =
        candidateFromRecord(probeInfo("Cam", "usb#1", c.flags, c.bus, 0x0c45, 0x7403));
    EXPECT_EQ(candidate.status, c.status) << c.flags;
    EXPECT_EQ(candidate.transport, c.transport) << c.flags;
    EXPECT_EQ(candidate.vidPid, QString(c.vidPid)) << c.flags;
  }
  // Text fields filled to the last byte end there.
  tavisk_probe_device_info full = probeInfo("", "", 0x8, 1);
  // Leaves no closing zero in the field, so a conversion that searched for one would run on into
  // the neighbouring bytes.
  std::memset(full.name, 'N', sizeof(full.name));
  std::memset(full.id, 'I', sizeof(full.id));
  const DiagnosticsCandidate cut = candidateFromRecord(full);
  EXPECT_EQ(cut.name, QString(256, 'N'));
  EXPECT_EQ(cut.deviceId, QString(512, 'I'));
  EXPECT_TRUE(cut.deviceIdTruncated);
}

TEST(DiagnosticsSummaryTest, TheSummaryListsEveryFieldInItsOrder) {
  DiagnosticsSnapshot s;
  s.application = "Folivox 4.1.0";
  s.os = "Debian GNU/Linux 12 (bookworm)";
  s.kernel = "linux 6.1";
  s.architecture = "x86_64 (build: x64)";
  s.sdkVersion = "1.2.3";
  s.logDirectory = "/logs";
  // The second entry uses numbers the summary has no words for; it must still be listed, as
  // "unknown: unknown".
  s.permissions = {{SystemPermissionKind::Camera, SystemPermissionState::SystemManaged,
                    SystemPermissionAction::OpenSettings, true},
                   {static_cast<SystemPermissionKind>(7), static_cast<SystemPermissionState>(9),
                    SystemPermissionAction::None, false}};
  s.candidates = {candidateFromRecord(probeInfo("Doc Cam", "usb#1", 0x7, 1, 0x0c45, 0x7403)),
                  candidateFromRecord(probeInfo("", "v4l#2", 0x1, 0))};
  // More than the two entries held, as after a cut-off query. The text gives both numbers.
  s.candidateCount = 3;
  s.candidateListTruncated = true;
  s.previewRunning = true;
  s.currentDevice = "Doc Cam";
  s.currentTransport = "USB";
  s.previewResolution = "1920 \u00D7 1080";
  s.lastSdkErrorCode = -5;
  // 05:06:07 at an offset of 3600 seconds is 04:06:07 UTC, which is what the "Generated" line must
  // show.
  const QString text = formatDiagnosticSummary(
      s, QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7), Qt::OffsetFromUTC, 3600));
  // Compares the whole text, so line order, blank lines and the space after an empty value are all
  // fixed. Whoever changes the format has to change this text with it.
  EXPECT_EQ(text.toStdString(),
            "Diagnostic format: 4\n"
            "Generated: 2026-03-04T04:06:07Z UTC\n"
            "Application: Folivox 4.1.0\n"
            "OS: Debian GNU/Linux 12 (bookworm)\n"
            "Kernel: linux 6.1\n"
            "Architecture: x86_64 (build: x64)\n"
            "TAVISK: 1.2.3\n"
            "Log: /logs\n"
            "Current device: Doc Cam\n"
            "Current transport: USB\n"
            "Preview resolution: 1920 \u00D7 1080\n"
            "Last device error: \n"
            "Last SDK error code: -5\n"
            "Preview running: yes\n"
            "Device probe available: yes\n"
            "Device probe error: 0\n"
            "Candidate device count: 3\n"
            "Candidate entries included: 2\n"
            "Candidate list truncated: yes\n"
            "\n"
            "System permissions:\n"
            "- camera: system-managed\n"
            "- unknown: unknown\n"
            "\n"
            "[Candidate 1]\n"
            "Name: Doc Cam\n"
            "Status: supported\n"
            "Transport: USB\n"
            "USB confirmed: yes\n"
            "VID/PID valid: yes\n"
            "VID:PID: 0C45:7403\n"
            "Device ID: usb#1\n"
            "Device ID truncated: no\n"
            "\n"
            "[Candidate 2]\n"
            "Name: \n"
            "Status: detected-without-valid-vid-pid\n"
            "Transport: Unknown\n"
            "USB confirmed: yes\n"
            "VID/PID valid: no\n"
            "VID:PID: unavailable\n"
            "Device ID: v4l#2\n"
            "Device ID truncated: no\n"
            "\n");
}

class DiagnosticsServiceTest : public ::testing::Test {
 protected:
  // The fake SDK is one shared instance. It is reset before and after, so that a device list set
  // here does not reach tests that skip the reset.
  void SetUp() override { FakeSdk::instance().reset(); }
  void TearDown() override { FakeSdk::instance().reset(); }
};

TEST_F(DiagnosticsServiceTest, WithoutServicesTheDeviceLinesStayEmpty) {
  DiagnosticsService service(nullptr, nullptr);
  const DiagnosticsSnapshot s = service.snapshot();
  EXPECT_TRUE(s.architecture.endsWith(" (build: x64)"));
  EXPECT_EQ(s.logDirectory, AppPaths::logDir());
  EXPECT_FALSE(s.sdkVersion.isEmpty());
  const QString text = service.summaryText(s);
  // The newline on both sides makes these whole-line matches: a device name after "Current device:
  // " would fail, where a plain search for the label would pass.
  for (const char* line :
       {"\nCurrent device: \n", "\nPreview running: no\n", "\nLast SDK error code: 0\n",
        "\nSystem permissions:\n- not-applicable-or-unavailable\n\n"}) {
    EXPECT_TRUE(text.contains(line)) << line;
  }
  EXPECT_TRUE(text.startsWith("Diagnostic format: 4\nGenerated: "));
}

TEST_F(DiagnosticsServiceTest, APersistingProbeFailureIsLoggedOnceAndItsRecoveryToo) {
  DiagnosticsService service(nullptr, nullptr);
  FakeSdk::instance().setDiagnostics({}, -11);
  LogCapture log;
  DiagnosticsSnapshot s = service.snapshot();
  // The second failing snapshot has to come from the same service, which remembers that it already
  // reported the failure; the log count of one below covers both.
  service.snapshot();
  EXPECT_FALSE(s.probeAvailable);
  EXPECT_EQ(s.probeError, -11);
  EXPECT_EQ(s.candidateCount, 0);
  const QString text = service.summaryText(s);
  EXPECT_TRUE(text.contains("\nDevice probe available: no\nDevice probe error: -11\n"));
  EXPECT_FALSE(text.contains("[Candidate"));
  EXPECT_EQ(log.count("TAVISK device diagnostics snapshot failed: -11"), 1);

  // Called without a status this time, so the query succeeds again and the service logs the
  // recovery once.
  FakeSdk::instance().setDiagnostics({probeInfo("Doc Cam", "usb#1", 0x7, 1, 1, 2)});
  s = service.snapshot();
  EXPECT_EQ(log.count("TAVISK device diagnostics recovered"), 1);
  ASSERT_EQ(s.candidates.size(), 1);
  // Vendor 1 and product 2 are padded to four hexadecimal digits.
  EXPECT_EQ(s.candidates[0].vidPid, "0001:0002");
  EXPECT_EQ(s.candidateCount, 1);
  EXPECT_TRUE(s.probeAvailable);
}

// A log and a crash folder with a key file and a settings file of their own.
class DiagnosticsExportTest : public ::testing::Test {
 protected:
  QString logs() const { return dir.filePath("logs"); }
  QString crashes() const { return dir.filePath("crashes"); }
  QString archive() const { return dir.filePath("out/diag.zip"); }
  QString exportWith(const DiagnosticsRedactor& redactor) {
    // The export does not create the target's folder, as the test with the missing folder shows,
    // so it is made here. An empty string returned by the export means success.
    QDir().mkpath(dir.filePath("out"));
    return DiagnosticsService::exportArchive(archive(), "Diagnostic format: 4\n", logs(), crashes(),
                                             redactor);
  }

  QTemporaryDir dir;
};

TEST_F(DiagnosticsExportTest, CredentialLinesAreBlankedAndOnlyLogFilesAndTopCrashFilesGo) {
  // Six lines must go. Upper and lower case do not matter, nor do blanks before the "=".
  // "secretary" and the Chinese word for password show matches inside other text. "pwd" and
  // "token" need a separator right behind them, so "pwd is fine here" and "tokens: many" stay.
  const QByteArray log =
      "plain line\n"
      "user PassWord=abc\n"
      "pwd  = x\n"
      "token: abc\n"
      "sent credentials\n"
      "the secretary called\n"
      "新密码已设置\n"
      "pwd is fine here\n"
      "tokens: many\n"
      "last line without terminator";
  putFile(logs() + "/folivox_20260101.log", log);
  // Left out for its extension, not its content; the two files in subfolders are left out for
  // where they lie.
  putFile(logs() + "/notes.txt", "password=in a text file\n");
  putFile(logs() + "/old/inner.log", "inner\n");
  putFile(crashes() + "/crash_1.dmp", "signal 11\n");
  putFile(crashes() + "/deeper/crash_2.dmp", "signal 6\n");
  ASSERT_EQ(exportWith(DiagnosticsRedactor()), QString());

  const QMap<QString, QByteArray> files = unpackArchive(archive());
  EXPECT_EQ(files.keys(), (QStringList{"crashes/crash_1.dmp", "diagnostic-summary.txt",
                                       "logs/folivox_20260101.log"}));
  EXPECT_EQ(files.value("diagnostic-summary.txt"), "Diagnostic format: 4\n");
  EXPECT_EQ(files.value("crashes/crash_1.dmp"), "signal 11\n");
  const QByteArray redacted = "[redacted credential-bearing log line]\n";
  // One marker line replaces each blanked line, so the number of lines is kept. The last line gets
  // no newline added.
  EXPECT_EQ(files.value("logs/folivox_20260101.log").toStdString(),
            ("plain line\n" + redacted + redacted + redacted + redacted + redacted + redacted +
             "pwd is fine here\ntokens: many\nlast line without terminator")
                .toStdString());
}

TEST_F(DiagnosticsExportTest, TheInstallationsSecretsNeverReachTheArchive) {
  // A sealed Wi-Fi station password in the real settings file, and the real key file.
  ConfigService config;
  config.load();
  const QString password = QStringLiteral("Lab-Station-8841");
  // Written through the real service, so the file holds the password in its sealed form and a key
  // file exists.
  config.saveStaProfile({"LabNet", QString(), password, true});
  ASSERT_TRUE(config.save());
  const QByteArray settings = fileBytes(AppPaths::configFilePath());
  // Takes the sealed text from the saved file itself. The pattern expects the single blank that
  // Qt's indented JSON puts after the colon.
  const QRegularExpressionMatch sealed =
      QRegularExpression("\"passwordProtected\": \"([^\"]+)\"").match(settings);
  ASSERT_TRUE(sealed.hasMatch()) << settings.toStdString();
  const QByteArray key = fileBytes(DpapiSecret::keyFilePath());
  ASSERT_FALSE(key.isEmpty());

  // Three lines with one secret each: the password, its sealed text and the key in hexadecimal.
  // None uses a word from the previous test, so they can be found by value alone.
  putFile(logs() + "/folivox.log", "join LabNet psk=" + password.toUtf8() + "\nstored " +
                                       sealed.captured(1).toUtf8() + "\nkey " + key.toHex() +
                                       "\nkept line\n");
  putFile(crashes() + "/crash_1.dmp", "registers\n");
  // The filler is 3,145,728 - 3 bytes long, so the key begins three bytes before the 3 MiB mark
  // and runs across it. A search that reads in blocks and does not overlap them could miss it.
  putFile(crashes() + "/crash_2.dmp", QByteArray(3 * 1024 * 1024 - 3, 'x') + key + "tail");
  ASSERT_TRUE(QFile::copy(DpapiSecret::keyFilePath(), crashes() + "/copied.key"));
  // Links lead to the secrets without a copy in the folder. The second one even ends in ".log", so
  // its name alone would let it in.
  ASSERT_TRUE(QFile::link(DpapiSecret::keyFilePath(), crashes() + "/linked.key"));
  ASSERT_TRUE(QFile::link(AppPaths::configFilePath(), logs() + "/settings.log"));

  QDir().mkpath(dir.filePath("out"));
  // No redactor is passed here, so the export uses the installation's own secrets. The summary
  // text is cleaned line by line as well: its first line is replaced and the "OS" line stays.
  ASSERT_EQ(DiagnosticsService::exportArchive(
                archive(), "Last device error: wrong password " + password + "\nOS: x\n", logs(),
                crashes()),
            QString());
  const QMap<QString, QByteArray> files = unpackArchive(archive());
  // A crash file that holds the key is dropped whole instead of being blanked; the copied key and
  // both links are missing too.
  EXPECT_EQ(files.keys(),
            (QStringList{"crashes/crash_1.dmp", "diagnostic-summary.txt", "logs/folivox.log"}));
  const QByteArray redacted = "[redacted credential-bearing log line]\n";
  EXPECT_EQ(files.value("logs/folivox.log"), redacted + redacted + redacted + "kept line\n");
  EXPECT_EQ(files.value("diagnostic-summary.txt"),
            "[redacted credential-bearing log line]\nOS: x\n");
  // A last sweep over all contents, independent of which file was expected to hold what.
  for (auto it = files.begin(); it != files.end(); ++it) {
    EXPECT_FALSE(it.value().contains(password.toUtf8())) << it.key().toStdString();
    EXPECT_FALSE(it.value().contains(key)) << it.key().toStdString();
  }
  // The settings file lies outside the temporary directory and outlives this test, so the profile
  // is taken out again.
  config.removeStaProfile("LabNet");
}

TEST_F(DiagnosticsExportTest, AFailedExportSaysWhyAndLeavesTheDestinationAsItWas) {
  putFile(logs() + "/a.log", "line\n");
  putFile(dir.filePath("out/diag.zip"), "previous archive");
  // A destination that is a folder cannot be written.
  QDir().mkpath(dir.filePath("out/folder.zip"));
  // A folder at the target and a missing parent folder give the same message, and neither attempt
  // may disturb what is already in "out".
  EXPECT_EQ(DiagnosticsService::exportArchive(dir.filePath("out/folder.zip"), "s", logs(),
                                              crashes(), DiagnosticsRedactor()),
            QString("无法写入目标文件"));
  EXPECT_EQ(DiagnosticsService::exportArchive(dir.filePath("missing/diag.zip"), "s", logs(),
                                              crashes(), DiagnosticsRedactor()),
            QString("无法写入目标文件"));
  EXPECT_TRUE(QFileInfo(dir.filePath("out/folder.zip")).isDir());
  EXPECT_EQ(fileBytes(archive()), "previous archive");

  // A folder named like a log is not taken; a whole archive replaces the previous one.
  QDir().mkpath(logs() + "/b.log");
  // The old content was plain text and not an archive, so names can be read back only if it was
  // really replaced.
  ASSERT_EQ(exportWith(DiagnosticsRedactor()), QString());
  EXPECT_EQ(unpackArchive(archive()).keys(), (QStringList{"diagnostic-summary.txt", "logs/a.log"}));
}

}  // namespace
