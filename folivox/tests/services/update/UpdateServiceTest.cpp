// The update service against a loopback update server, with the real update helper (built
// beside the test program, as it is installed beside the application) and a launcher that
// records the elevated start.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "LoopbackHttpServer.h"
#include "UpdateTestKey.h"
#include "elevation/fake/RecordingLauncher.h"
#include "services/update/PackageVerification.h"
#include "services/update/TarCreator.h"
#include "services/update/UpdateChecker.h"
#include "services/update/UpdateService.h"
#include "utils/AppPaths.h"

namespace {

using namespace Quendal;
using folivox::testing::LoopbackHttpServer;

// The result of open() is not looked at: a missing file reads as empty bytes, which then differ
// from the non-empty archive a test compares them with.
QByteArray readAll(const QString& path) {
  QFile file(path);
  file.open(QIODevice::ReadOnly);
  return file.readAll();
}

// Replaces earlier content. The file is flushed and closed when it goes out of scope, so a tool
// started after the call reads the complete bytes.
void writeAll(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  file.open(QIODevice::WriteOnly | QIODevice::Truncate);
  file.write(bytes);
}

// A program that cannot be started or runs longer than two minutes counts as a failure, just like
// a non-zero exit code.
bool runTool(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  return process.waitForFinished(120000) && process.exitCode() == 0;
}

QString sha(const QByteArray& bytes) {
  return hexString(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256));
}

// The update server's files for an update from 4.1.0 to 4.2.0: the full package, a delta from
// the archive of two files installed beside the test program, and that archive's file list.
class UpdateServiceTest : public ::testing::Test {
 public:
  // Serves `package` as the full package, signed, and describes it in the manifest.
  void publishFull(QJsonObject& manifest, const QByteArray& package) {
    // Replaces the package SetUp put at the same path. This method and the two accessors below are
    // public because the case lambdas further down reach the fixture from outside the class.
    server_.serve(path("full.tar.zst"), package);
    // A QJsonObject taken out of its parent is a copy, so it has to be stored back after the
    // changes. The signature covers the raw 32 digest bytes, neither the package itself nor the
    // hex text.
    QJsonObject full = manifest["full"].toObject();
    full["sha256"] = sha(package);
    full["ed25519_sig"] =
        hexString(key_.sign(QCryptographicHash::hash(package, QCryptographicHash::Sha256)));
    manifest["full"] = full;
  }
  QString serverUrl(const QString& where) const { return server_.url(where); }
  const QByteArray& fullPackage() const { return full_; }
  qint64 newArchiveSize() const { return newArchive_.size(); }

 protected:
  static constexpr char kBase[] = "/software/Folivox";

  void SetUp() override {
    // The working folder lives in the temporary folder: one of its own per test.
    qputenv("TMPDIR", QFile::encodeName(folder_.path()));
    QCoreApplication::setApplicationVersion("4.1.0");
    // Key and server address are in place before the first check, and leftovers are cleared so
    // that a test starts without an archive cached for 4.1.0 and has to rebuild it.
    key_.install();
    qputenv("FOLIVOX_UPDATE_URL", server_.url(kBase).toUtf8());
    UpdateService::clearWorkFiles();
    QFile::remove(UpdateService::cachedArchivePath("4.1.0"));

    // The list names files relative to the parent of the program's folder: for a program in /x/bin
    // the lines are bin/tindrel and bin/update_signer, and the archive is created with /x as its
    // base.
    const QDir appDir(QCoreApplication::applicationDirPath());
    const QString parent = QFileInfo(appDir.absolutePath()).absolutePath();
    fileList_ = (appDir.dirName() + "/tindrel\n" + appDir.dirName() + "/update_signer\n").toUtf8();
    writeAll(folder_.path() + "/list.txt", fileList_);
    ASSERT_TRUE(TarCreator::create(folder_.path() + "/old.tar", folder_.path() + "/list.txt",
                                   parent, appDir.dirName()));
    oldArchive_ = readAll(folder_.path() + "/old.tar");
    // The new archive differs from the old one in two ways: 64 bytes at offset 1000 are
    // overwritten in place, which keeps the length, and 20000 bytes are appended. An old archive
    // of 50000 bytes thus gives a new one of 70000, and the delta has both a change and a growth
    // to carry.
    newArchive_ = oldArchive_;
    newArchive_.replace(1000, 64, QByteArray(64, 'N'));
    newArchive_.append(QByteArray(20000, 'A'));
    writeAll(folder_.path() + "/new.tar", newArchive_);
    // The patch and the full package come from the command-line tools and lead to the same
    // new.tar, so both update paths can be compared with newArchive_. A missing tool stops the
    // test here.
    ASSERT_TRUE(runTool("xdelta3", {"-e", "-f", "-s", folder_.path() + "/old.tar",
                                    folder_.path() + "/new.tar", folder_.path() + "/patch"}));
    ASSERT_TRUE(
        runTool("zstd", {"-q", "-f", folder_.path() + "/new.tar", "-o", folder_.path() + "/full"}));
    patch_ = readAll(folder_.path() + "/patch");
    full_ = readAll(folder_.path() + "/full");
    server_.serve(path("patch.vcdiff"), patch_);
    server_.serve(path("full.tar.zst"), full_);
    server_.serve(path("file_list_4.1.0.txt"), fileList_);

    auto launcher = std::make_unique<platform::elevation::RecordingLauncher>();
    // The raw pointer is taken before the move empties the unique_ptr. It owns nothing and is
    // there for the tests to read recorded calls and to switch the outcome.
    launcher_ = launcher.get();
    service_.setLauncher(std::move(launcher));
  }
  void TearDown() override {
    // Ends a running update first, while the server, the folder and the environment it started
    // with still exist.
    service_.cancelUpdate();
    qunsetenv("FOLIVOX_UPDATE_URL");
    qputenv("TMPDIR", originalTemp_);
  }

  static QString path(const QString& name) {
    return QString(kBase) + "/" + platformId() + "/" + name;
  }

  // Built anew from the member bytes on each call, so a test can change its copy freely. Digests
  // are given as hex text, while signatures are made over the raw digest.
  QJsonObject manifest() const {
    const auto hash = [](const QByteArray& b) {
      return QCryptographicHash::hash(b, QCryptographicHash::Sha256);
    };
    // The declared size of the full package is 100000 bytes above the real one. That keeps
    // patch_size below it, which the delta path needs, and the full package is still expected to
    // install with this inexact size.
    return QJsonObject{
        {"manifest_version", 1},
        {"product", "Folivox"},
        {"platform", platformId()},
        {"latest_version", "4.2.0"},
        {"full", QJsonObject{{"url", server_.url(path("full.tar.zst"))},
                             {"size", full_.size() + 100000},
                             {"sha256", sha(full_)},
                             {"ed25519_sig", hexString(key_.sign(hash(full_)))}}},
        {"file_list_by_version", QJsonObject{{"4.1.0", server_.url(path("file_list_4.1.0.txt"))}}},
        {"archive_sha256_by_version",
         QJsonObject{{"4.1.0", sha(oldArchive_)}, {"4.2.0", sha(newArchive_)}}},
        {"archive_size_by_version", QJsonObject{{"4.2.0", newArchive_.size()}}},
        {"deltas", QJsonArray{QJsonObject{{"from", "4.1.0"},
                                          {"url", server_.url(path("patch.vcdiff"))},
                                          {"patch_size", patch_.size()},
                                          {"patch_sha256", sha(patch_)},
                                          {"result_sha256", sha(newArchive_)},
                                          {"ed25519_sig", hexString(key_.sign(hash(patch_)))}}}}};
  }

  // Publishes the manifest, checks and waits for the offer.
  void offer(const QJsonObject& manifest) {
    // The manifest is served last, just before the check, so changes a test made to it or to the
    // served files are in effect. An ASSERT in this helper leaves only the helper; the test itself
    // goes on and fails at its own checks.
    server_.serve(path("manifest.json"), QJsonDocument(manifest).toJson());
    service_.checkForUpdates();
    // Relies on checkForUpdates() entering Checking before it returns; otherwise the wait would
    // end at once on the old state and the next assertion would fail.
    ASSERT_TRUE(QTest::qWaitFor([&] { return service_.state() != UpdateState::Checking; }, 60000));
    ASSERT_EQ(service_.state(), UpdateState::UpdateAvailable);
  }

  // Starts the update and waits until it rests (ready, failed or idle).
  void runUpdate() {
    service_.startUpdate();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          // The update starts from UpdateAvailable, which is not among the resting states, so the
          // wait cannot end on the state before the start.
          const UpdateState s = service_.state();
          return s == UpdateState::ReadyToApply || s == UpdateState::Failed ||
                 s == UpdateState::Idle;
        },
        120000));
  }

  // Stage names in the order they were signalled, repeats included, since the spy is connected for
  // the whole test.
  QStringList stages() const {
    QStringList names;
    for (const auto& signal : stageSpy_) names << signal[0].toString();
    return names;
  }
  // Tells whether the server saw a request for this path at some time in the test; it says nothing
  // about whether the answer was accepted.
  bool asked(const QString& name) const { return server_.requests().contains(path(name)); }

  // Member order matters. The old TMPDIR is read before SetUp() replaces it, and the service is
  // built after the key, server and folder and destroyed before them. The spies come last because
  // they connect to the service.
  QByteArray originalTemp_ = qgetenv("TMPDIR");
  folivox::testing::UpdateTestKey key_;
  LoopbackHttpServer server_;
  QTemporaryDir folder_;
  QByteArray fileList_, oldArchive_, newArchive_, patch_, full_;
  UpdateService service_{nullptr};
  platform::elevation::RecordingLauncher* launcher_ = nullptr;
  QSignalSpy stageSpy_{&service_, &UpdateService::prepareStageChanged};
  QSignalSpy failedSpy_{&service_, &UpdateService::updateFailed};
};

TEST_F(UpdateServiceTest, DeltaUpdateRebuildsTheArchivePatchesAndLaunchesTheHelper) {
  offer(manifest());
  runUpdate();
  ASSERT_EQ(service_.state(), UpdateState::ReadyToApply) << failedSpy_.size();
  EXPECT_TRUE(asked("patch.vcdiff"));
  // The delta path must do without the full package; had it fallen back, the archive below would
  // be the same and only the requests and stages would show it.
  EXPECT_FALSE(asked("full.tar.zst"));
  EXPECT_EQ(stages(), QStringList({"rebuilding", "loading", "patching", "verifying", "done"}));
  EXPECT_EQ(readAll(UpdateService::workDir() + "/new.tar"), newArchive_);

  // Created only now, so it counts signals of the launch alone.
  QSignalSpy leaving(&service_, &UpdateService::aboutToApplyUpdate);
  service_.launchHelper();
  EXPECT_EQ(leaving.size(), 1);
  ASSERT_EQ(launcher_->calls.size(), 1u);
  const auto& call = launcher_->calls[0];
  EXPECT_EQ(call.program, UpdateService::helperCopyPath().toStdString());
  // Compared element by element, so the order matters and each option and its value are separate
  // arguments. The digest handed over as baseline is that of the new archive, the same file that
  // --tar names.
  const std::vector<std::string> expected{"--pid",
                                          std::to_string(QCoreApplication::applicationPid()),
                                          "--mode",
                                          "apply",
                                          "--tar",
                                          (UpdateService::workDir() + "/new.tar").toStdString(),
                                          "--target",
                                          QCoreApplication::applicationDirPath().toStdString(),
                                          "--backup-dir",
                                          AppPaths::updateBackupDir("4.1.0").toStdString(),
                                          "--launch",
                                          UpdateService::applicationProgramPath().toStdString(),
                                          "--log-dir",
                                          AppPaths::logDir().toStdString(),
                                          "--new-version",
                                          "4.2.0",
                                          "--baseline-sha256",
                                          sha(newArchive_).toStdString(),
                                          "--cache-dir",
                                          AppPaths::updateCacheDir().toStdString()};
  EXPECT_EQ(call.arguments, expected);
}

TEST_F(UpdateServiceTest, FailedPrepareOnTheCachedArchiveRebuildsItOnce) {
  // Bytes that do not match the installed version's digest in the manifest, put where the service
  // looks for a cached archive.
  writeAll(UpdateService::cachedArchivePath("4.1.0"), "not the installed archive");
  offer(manifest());
  runUpdate();
  ASSERT_EQ(service_.state(), UpdateState::ReadyToApply);
  // The useless cache file has to be gone, and patching is counted twice: once on the cached bytes
  // and once on the rebuilt archive. A third attempt would break the count.
  EXPECT_FALSE(QFile::exists(UpdateService::cachedArchivePath("4.1.0")));
  EXPECT_TRUE(stages().contains("rebuilding"));
  EXPECT_EQ(stages().count("patching"), 2);
  EXPECT_EQ(readAll(UpdateService::workDir() + "/new.tar"), newArchive_);
}

// Reasons to take the full package instead of the delta.
struct FallbackCase {
  const char* name;
  friend void PrintTo(const FallbackCase& c, std::ostream* os) { *os << c.name; }
  // A plain function pointer suffices because the case lambdas capture nothing.
  void (*change)(QJsonObject& manifest);
  // Tells when the reason is found: false if the manifest alone rules out the delta, true if the
  // patch has to be fetched first.
  bool patchDownloaded;
};

class FallbackTest : public UpdateServiceTest,
                     public ::testing::WithParamInterface<FallbackCase> {};

// Array elements come out of JSON as copies, so the caller supplies the object that holds the copy
// and gets a reference to it for changing a key. The manifest is untouched until setDelta() stores
// it back.
QJsonObject& firstDelta(QJsonObject& manifest, QJsonObject& delta) {
  delta = manifest["deltas"].toArray()[0].toObject();
  return delta;
}
void setDelta(QJsonObject& manifest, const char* key, const QJsonValue& value) {
  QJsonObject delta;
  firstDelta(manifest, delta)[key] = value;
  manifest["deltas"] = QJsonArray{delta};
}

TEST_P(FallbackTest, InstallsTheFullPackage) {
  QJsonObject changed = manifest();
  GetParam().change(changed);
  offer(changed);
  runUpdate();
  ASSERT_EQ(service_.state(), UpdateState::ReadyToApply);
  EXPECT_TRUE(asked("full.tar.zst"));
  // An unneeded patch download fails the test just as a missing one does.
  EXPECT_EQ(asked("patch.vcdiff"), GetParam().patchDownloaded);
  EXPECT_TRUE(stages().contains("decompressing"));
  EXPECT_EQ(readAll(UpdateService::workDir() + "/new.tar"), newArchive_);
}

INSTANTIATE_TEST_SUITE_P(
    Reasons, FallbackTest,
    ::testing::Values(
        FallbackCase{"OtherFromVersion", [](QJsonObject& m) { setDelta(m, "from", "4.1.0.1"); },
                     false},
        FallbackCase{"Unsigned", [](QJsonObject& m) { setDelta(m, "ed25519_sig", ""); }, false},
        FallbackCase{"NotSmaller",
                     [](QJsonObject& m) {
                       // Exactly the declared full size, the boundary case: a patch has to be
                       // smaller, not merely no larger.
                       setDelta(m, "patch_size", m["full"].toObject()["size"].toDouble());
                     },
                     false},
        FallbackCase{"Mandatory", [](QJsonObject& m) { m["min_supported_version"] = "4.2"; },
                     false},
        FallbackCase{"WrongSignature",
                     [](QJsonObject& m) { setDelta(m, "ed25519_sig", QString(128, 'a')); }, true},
        FallbackCase{"WrongPatchDigest",
                     [](QJsonObject& m) { setDelta(m, "patch_sha256", QString(64, '0')); }, true},
        FallbackCase{"NoFileList", [](QJsonObject& m) { m.remove("file_list_by_version"); }, true},
        FallbackCase{"OtherInstalledArchive",
                     [](QJsonObject& m) {
                       // Only the installed version's digest is changed. The 4.2.0 entry stays,
                       // because the archive from the full package is still checked against it.
                       QJsonObject digests = m["archive_sha256_by_version"].toObject();
                       digests["4.1.0"] = QString(64, 'e');
                       m["archive_sha256_by_version"] = digests;
                     },
                     true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UpdateServiceTest, FileListOfFifteenBytesIsTooSmall) {
  // Replaces the list served by SetUp(). The missing rebuilding stage shows that the list is
  // turned down before the rebuild begins, and the update still succeeds with the full package.
  server_.serve(path("file_list_4.1.0.txt"), QByteArray(15, 'x'));
  offer(manifest());
  runUpdate();
  EXPECT_EQ(service_.state(), UpdateState::ReadyToApply);
  EXPECT_TRUE(asked("full.tar.zst"));
  EXPECT_FALSE(stages().contains("rebuilding"));
}

struct FullFailureCase {
  const char* name;
  friend void PrintTo(const FullFailureCase& c, std::ostream* os) { *os << c.name; }
  // The fixture is passed along for cases that need the server's address, the archive's size or
  // another package on the server.
  void (*change)(QJsonObject& manifest, UpdateServiceTest& test);
  const char* error;
};

class FullFailureTest : public UpdateServiceTest,
                        public ::testing::WithParamInterface<FullFailureCase> {};

TEST_P(FullFailureTest, FailsWithItsReason) {
  QJsonObject changed = manifest();
  // Without deltas the full package is the first and only way, so the one failure reported belongs
  // to it.
  changed.remove("deltas");
  GetParam().change(changed, *this);
  offer(changed);
  runUpdate();
  EXPECT_EQ(service_.state(), UpdateState::Failed);
  ASSERT_EQ(failedSpy_.size(), 1);
  if (*GetParam().error) {
    EXPECT_EQ(failedSpy_[0][0].toString(), GetParam().error);
  }
  EXPECT_FALSE(stages().contains("done"));
  // Neither a finished archive nor a partial one may stay behind, or a later step could take it
  // for a prepared update.
  EXPECT_FALSE(QFile::exists(UpdateService::workDir() + "/new.tar"));
  EXPECT_FALSE(QFile::exists(UpdateService::workDir() + "/new.tar.part"));
}

// The first three cases stop at the package itself: its digest, its signature or its download. The
// last three have a package whose digest and signature match and fail only once its content is
// unpacked and checked, which is why they share one text.
INSTANTIATE_TEST_SUITE_P(
    Packages, FullFailureTest,
    ::testing::Values(
        FullFailureCase{"UpperCaseDigest",
                        [](QJsonObject& m, UpdateServiceTest&) {
                          // The same digest in capital letters, so the comparison has to be of
                          // exact text.
                          QJsonObject full = m["full"].toObject();
                          full["sha256"] = full["sha256"].toString().toUpper();
                          m["full"] = full;
                        },
                        "Full package SHA-256 mismatch"},
        FullFailureCase{"Unsigned",
                        [](QJsonObject& m, UpdateServiceTest&) {
                          QJsonObject full = m["full"].toObject();
                          full.remove("ed25519_sig");
                          m["full"] = full;
                        },
                        "Ed25519 signature verification failed"},
        FullFailureCase{"NotFound",
                        [](QJsonObject& m, UpdateServiceTest& test) {
                          QJsonObject full = m["full"].toObject();
                          full["url"] = test.serverUrl("/nothing");
                          m["full"] = full;
                        },
                        ""},
        // The full archive is checked like a patched one: against the digest and
        // the size the manifest gives for it.
        FullFailureCase{"OtherArchiveInThePackage",
                        [](QJsonObject& m, UpdateServiceTest&) {
                          m["archive_sha256_by_version"] = QJsonObject{{"4.2.0", QString(64, 'c')}};
                        },
                        "准备更新失败"},
        FullFailureCase{
            "ArchiveLargerThanDeclared",
            [](QJsonObject& m, UpdateServiceTest& test) {
              // One byte below the real size, with the digest entry left correct, so the size
              // limit alone has to refuse the archive.
              m["archive_size_by_version"] = QJsonObject{{"4.2.0", test.newArchiveSize() - 1}};
            },
            "准备更新失败"},
        FullFailureCase{"SignedButCutShort",
                        [](QJsonObject& m, UpdateServiceTest& test) {
                          // A damaged build on the server: signed, but its frame
                          // never ends.
                          test.publishFull(m,
                                           test.fullPackage().left(test.fullPackage().size() / 2));
                        },
                        "准备更新失败"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UpdateServiceTest, RefusedElevationFails) {
  QJsonObject changed = manifest();
  changed.remove("deltas");
  offer(changed);
  runUpdate();
  ASSERT_EQ(service_.state(), UpdateState::ReadyToApply);
  // Switched only after the preparation has succeeded, so the failure comes from the launch. The
  // state is read straight after the call, without waiting for events.
  launcher_->succeed = false;
  service_.launchHelper();
  EXPECT_EQ(service_.state(), UpdateState::Failed);
  ASSERT_EQ(failedSpy_.size(), 1);
  EXPECT_EQ(failedSpy_[0][0].toString(), "Failed to launch update helper with admin privileges");
}

TEST_F(UpdateServiceTest, CancelDuringTheDownloadEndsIdle) {
  server_.answer(path("full.tar.zst"), {200, full_, true});
  QJsonObject changed = manifest();
  changed.remove("deltas");
  offer(changed);
  service_.startUpdate();
  // The state has to change within startUpdate() itself, as no events are handled before this
  // check.
  EXPECT_EQ(service_.state(), UpdateState::Downloading);
  service_.checkForUpdates();  // skipped while downloading
  EXPECT_EQ(service_.state(), UpdateState::Downloading);
  // Makes sure the request has reached the server, so the cancel meets a download under way and
  // not one still to be sent.
  ASSERT_TRUE(QTest::qWaitFor([&] { return asked("full.tar.zst"); }, 60000));
  service_.cancelUpdate();
  EXPECT_EQ(service_.state(), UpdateState::Idle);
  // Gives late network events time to arrive; none of them may move the service out of Idle or
  // report the cancel as a failure.
  QTest::qWait(100);
  EXPECT_EQ(service_.state(), UpdateState::Idle);
  EXPECT_TRUE(failedSpy_.isEmpty());
}

}  // namespace
