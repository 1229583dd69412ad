/*
 * Runs an update as a state machine: check, download, verify, prepare the new archive with a
 * helper process, then start that helper again with raised rights and quit. Signals from the
 * checker, the downloaders, background jobs and the process move it from step to step. Delta mode
 * (fullMode_ 0) also needs a file list and an archive of the running version; when these or the
 * patch check fail, it switches to the full package (fullMode_ 1). info_ holds the manifest data
 * for all later steps, and generation_ lets results of an earlier run be recognised and dropped.
 */
#include "services/update/UpdateService.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QtConcurrent>

#include "elevation/ElevatedLauncher.h"
#include "services/update/LocalArchiveJob.h"
#include "services/update/PackageVerification.h"
#include "services/update/UpdateChecker.h"
#include "services/update/UpdateDownloader.h"
#include "utils/AppPaths.h"
#include "utils/Sha256Digest.h"

namespace Quendal {
namespace {

const char kTag[] = "[UpdateService]";
const QString kPatchFile = QStringLiteral("patch.vcdiff");
const QString kFullFile = QStringLiteral("full.tar.zst");
const QString kFileListFile = QStringLiteral("file_list.txt");
const QString kOldArchiveFile = QStringLiteral("old.tar");
const QString kNewArchiveFile = QStringLiteral("new.tar");
// What the helper writes until the new archive is checked.
const QString kPartialArchiveFile = QStringLiteral("new.tar.part");
const QString kHelperName = QStringLiteral("tindrel");
const QString kProgramName = QStringLiteral("folivox");
const QByteArray kStagePrefix = QByteArrayLiteral("[STAGE] ");
// In bytes: a downloaded file list of 15 bytes is refused, one of 16 is accepted.
constexpr qint64 kSmallestFileList = 16;

QString workFile(const QString& name) { return UpdateService::workDir() + "/" + name; }

QString applicationVersion() { return QCoreApplication::applicationVersion(); }

}  // namespace

const char* updateStateName(UpdateState state) {
  // Indexed by the numeric value of the state, so the names must stay in the order of the enum. A
  // new state needs a name here and a higher bound than 8 below.
  static const char* const kNames[] = {"Idle",         "Checking",  "UpdateAvailable",
                                       "Downloading",  "Verifying", "PreparingPatch",
                                       "ReadyToApply", "Applying",  "Failed"};
  const int index = static_cast<int>(state);
  return index >= 0 && index <= 8 ? kNames[index] : "?";
}

UpdateService::UpdateService(ConfigService* settings, QObject* parent)
    : QObject(parent),
      settings_(settings),
      checker_(new UpdateChecker(this)),
      packageDownloader_(new UpdateDownloader(this)),
      fileListDownloader_(new UpdateDownloader(this)),
      launcher_(platform::elevation::makeSystemLauncher()) {
  // Registered by name so that both types can be carried as arguments through queued signal
  // connections.
  qRegisterMetaType<UpdateState>("Quendal::UpdateState");
  qRegisterMetaType<UpdateInfo>("Quendal::UpdateInfo");
  connect(checker_, &UpdateChecker::updateAvailable, this, &UpdateService::onUpdateAvailable);
  connect(checker_, &UpdateChecker::noUpdateAvailable, this, &UpdateService::onNoUpdate);
  connect(checker_, &UpdateChecker::checkFailed, this, &UpdateService::onCheckFailed);
  connect(packageDownloader_, &UpdateDownloader::finished, this, &UpdateService::onPatchDownloaded);
  connect(packageDownloader_, &UpdateDownloader::failed, this, &UpdateService::onDownloadFailed);
  // fullMode_ is read when the signal arrives, not when it is connected, so the same connection
  // serves the patch and, after a fallback, the full package.
  connect(packageDownloader_, &UpdateDownloader::progress, this,
          [this](qint64 received, qint64 total) {
            emitDownloadProgress(received, total, fullMode_ == 1);
          });
  connect(fileListDownloader_, &UpdateDownloader::finished, this,
          &UpdateService::onFileListDownloaded);
  connect(fileListDownloader_, &UpdateDownloader::failed, this, &UpdateService::onFileListFailed);
  connect(fileListDownloader_, &UpdateDownloader::progress, this,
          [this](qint64 received, qint64 total) { emitDownloadProgress(received, total, false); });
}

UpdateService::~UpdateService() {
  // Both are disconnected from this object before it goes, so neither a late job result nor the
  // end of the killed helper can reach a handler here.
  dropJobWatcher();
  dropPrepareProcess();
}

void UpdateService::setLauncher(std::unique_ptr<platform::elevation::ElevatedLauncher> launcher) {
  // Takes ownership; the launcher set before, such as the system one from the constructor, is
  // destroyed.
  launcher_ = std::move(launcher);
}

// ---- Files ----

QString UpdateService::workDir() {
  // Each call creates the folder if needed and sets its permissions again, so every path built by
  // workFile() gets this too. The path is returned even when the folder could not be made.
  const QString dir = QDir::tempPath() + "/quendal-update-" + platformId();
  // Private to the user: the helper is started from here.
  if (QDir().mkpath(dir)) {
    QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  return dir;
}

QString UpdateService::cachedArchivePath(const QString& version) {
  // Makes the folder but not the archive; the caller has to test whether the file exists.
  QDir().mkpath(AppPaths::updateCacheDir());
  return AppPaths::updateCacheDir() + "/" + version + ".tar";
}

QString UpdateService::readInstalledBaseline() {
  QFile file(QCoreApplication::applicationDirPath() + "/update_baseline.sha256");
  // An empty result means that no baseline is known, and chooseDelta() then skips the comparison
  // instead of refusing the patch.
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll()).trimmed();
}

void UpdateService::clearWorkFiles() {
  // The helper copy is not in this list, as runPreparePhase() replaces it itself. Cached archives
  // are kept too, since they lie in the cache folder and are reused by later runs.
  for (const QString& name : {kPatchFile, kFullFile, kFileListFile, kOldArchiveFile,
                              kNewArchiveFile, kPartialArchiveFile}) {
    if (QFile::exists(workFile(name))) QFile::remove(workFile(name));
  }
}

QString UpdateService::installedHelperPath() {
  return QCoreApplication::applicationDirPath() + "/" + kHelperName;
}
QString UpdateService::helperCopyPath() { return workFile(kHelperName); }
QString UpdateService::applicationProgramPath() {
  return QCoreApplication::applicationDirPath() + "/" + kProgramName;
}

namespace {

const QString kSignatureFailed = QStringLiteral("Ed25519 signature verification failed");

}  // namespace

QPair<bool, QString> UpdateService::verifyDeltaPackage(const QString& patchPath,
                                                       const QString& patchSha256,
                                                       const QString& signature) {
  // Runs on a worker thread and so works only on its arguments. The empty digest is refused before
  // the comparison, so that it cannot pass as equal to an empty manifest value. Unlike for the
  // full package, an upper-case manifest digest is accepted here.
  const QByteArray digest = Sha256Digest::ofFile(patchPath);
  if (digest.isEmpty() || hexString(digest) != patchSha256.toLower()) {
    return {false, QStringLiteral("Delta SHA-256 mismatch")};
  }
  if (!verifyPackageSignature(digest, signature)) return {false, kSignatureFailed};
  return {true, QString()};
}

QPair<bool, QString> UpdateService::verifyFullPackage(const QString& packagePath,
                                                      const QString& packageSha256,
                                                      const QString& signature) {
  // Also runs on a worker thread. The digest computed from the file, not the text from the
  // manifest, is what the signature is checked against.
  const QByteArray digest = Sha256Digest::ofFile(packagePath);
  qDebug() << kTag << "Actual full SHA-256:" << hexString(digest);
  // The manifest writes the digest in lower case; another spelling never matches.
  if (digest.isEmpty() || hexString(digest) != packageSha256) {
    return {false, QStringLiteral("Full package SHA-256 mismatch")};
  }
  // Full packages are signed like patches: an unsigned one is never installed.
  if (!verifyPackageSignature(digest, signature)) return {false, kSignatureFailed};
  return {true, QString()};
}

// ---- State ----

void UpdateService::setState(UpdateState state) {
  // Entering the current state again is silent, so steps shared by several paths can set their
  // state without causing a second stateChanged.
  if (state == state_) return;
  qInfo() << kTag << "State:" << updateStateName(state);
  state_ = state;
  emit stateChanged(state);
}

void UpdateService::fail(const QString& error) {
  // The state changes first, so a slot of updateFailed already sees Failed. From there
  // checkForUpdates() is accepted again, while startUpdate() is not until a new check has found an
  // update.
  setState(UpdateState::Failed);
  emit updateFailed(error);
}

void UpdateService::emitDownloadProgress(qint64 received, qint64 total, bool showSizeDetails) {
  emit downloadProgress(received, total, showSizeDetails);
  // Qt reports a total of -1 when the size is unknown; this also keeps the division below from
  // dividing by zero. Listeners have had the raw numbers by then, so only the log line is skipped.
  if (total < 1) return;
  const qint64 percent = std::clamp<qint64>(received * 100 / total, 0, 100);
  // Logs once per tenth: 450 of 1000 bytes gives 45 percent and decile 4, logged as 40 %. The next
  // line comes at 50 percent. Since lastLoggedDecile_ starts at -1, 0 % is logged as well.
  const int decile = static_cast<int>(percent / 10);
  if (decile > lastLoggedDecile_) {
    lastLoggedDecile_ = decile;
    qInfo() << kTag << "Download progress:" << decile * 10 << "%"
            << "(" << received << "/" << total << "bytes)";
  }
}

void UpdateService::dropJobWatcher() {
  if (!jobWatcher_) return;
  // This only cuts off the result. A function started by QtConcurrent::run cannot be cancelled, so
  // the job itself runs on to its end on its worker thread.
  jobWatcher_->disconnect(this);
  jobWatcher_->deleteLater();
  jobWatcher_ = nullptr;
}

void UpdateService::dropPrepareProcess() {
  if (!prepareProcess_) return;
  // Disconnected before the kill, or the end of the process would arrive in onPrepareFinished() as
  // a failed preparation and could start a retry. The wait, at most one second, gives the helper
  // time to let go of its files.
  prepareProcess_->disconnect(this);
  prepareProcess_->kill();
  prepareProcess_->waitForFinished(1000);
  prepareProcess_->deleteLater();
  prepareProcess_ = nullptr;
}

// ---- Check ----

void UpdateService::checkForUpdates() {
  // A found update also blocks a new check: in UpdateAvailable the way on is startUpdate(), the
  // way back to Idle is cancelUpdate().
  if (state_ != UpdateState::Idle && state_ != UpdateState::Failed) {
    qDebug() << kTag << "checkForUpdates() skipped, state:" << static_cast<int>(state_);
    return;
  }
  qInfo() << kTag << "=== Starting update check === version:" << applicationVersion();
  setState(UpdateState::Checking);
  checker_->checkForUpdates(applicationVersion());
}

void UpdateService::onUpdateAvailable(const UpdateInfo& info) {
  // Kept as a copy because the download, verification and helper arguments are all built from it
  // long after this signal.
  info_ = info;
  qInfo() << kTag << "Update available:" << info.latestVersion << "date:" << info.releaseDate;
  setState(UpdateState::UpdateAvailable);
  emit updateAvailable(info_);
}

void UpdateService::onNoUpdate() {
  qInfo() << kTag << "Already up to date";
  setState(UpdateState::Idle);
}

void UpdateService::onCheckFailed(const QString& error) {
  qWarning() << kTag << "Check failed:" << error;
  // A failed check goes back to Idle and emits no updateFailed; that signal is left to failures of
  // an update already started.
  setState(UpdateState::Idle);
}

// ---- Download ----

bool UpdateService::chooseDelta(DeltaInfo& chosen) const {
  const QString version = applicationVersion();
  // A patch fits exactly one source version, so its from text must equal the running version; the
  // first match is used. A mandatory update takes the full package even if a patch exists.
  const auto entry = std::find_if(info_.deltas.begin(), info_.deltas.end(),
                                  [&](const DeltaInfo& delta) { return delta.from == version; });
  if (entry == info_.deltas.end() || info_.mandatory) return false;
  if (entry->signature.isEmpty()) {
    qWarning() << kTag << "Delta missing Ed25519 signature, using full mode";
    return false;
  }
  // Equal sizes count as no gain: a patch of 40 bytes against a package of 40 goes to full mode.
  // With a full size of 0, a patch size of 0 or more does so too.
  if (entry->patchSize >= info_.fullSize) {
    qInfo() << kTag << "Delta patch not smaller than full package" << entry->patchSize
            << ">=" << info_.fullSize << ", using full mode";
    return false;
  }
  const QString manifestHash = info_.archiveSha256ByVersion.value(version);
  const QString baseline = readInstalledBaseline();
  // The patch is made against one exact archive of the old version. If the digest stored with the
  // installation differs from the manifest's, that archive cannot be expected here, and full mode
  // is chosen before anything is downloaded. If either digest is missing, nothing is compared and
  // the patch stays in use.
  if (!manifestHash.isEmpty() && !baseline.isEmpty() &&
      manifestHash.compare(baseline, Qt::CaseInsensitive) != 0) {
    qWarning() << kTag << "Installed update baseline differs from CDN manifest"
               << "(reinstall deb from the same release as the update package); using full mode";
    qWarning() << kTag << "  local baseline:" << baseline;
    qWarning() << kTag << "  manifest hash:" << manifestHash;
    return false;
  }
  chosen = *entry;
  return true;
}

void UpdateService::startUpdate() {
  if (state_ != UpdateState::UpdateAvailable) return;
  // The old job and helper are let go before the work files are removed, since the helper reads
  // and writes in the same folder.
  dropJobWatcher();
  dropPrepareProcess();
  clearWorkFiles();
  // Handlers compare the number they captured with this one, so a result belonging to an earlier
  // run is ignored.
  ++generation_;
  lastLoggedDecile_ = -1;
  setState(UpdateState::Downloading);

  DeltaInfo delta;
  if (chooseDelta(delta)) {
    fullMode_ = 0;
    chosenDelta_ = delta;
    qInfo() << kTag << "Delta mode: from" << delta.from << "patch:" << delta.url
            << "size:" << delta.patchSize;
    // The zero total resets listeners to an unknown size; the signal is emitted directly because
    // there is nothing to log yet.
    emit downloadProgress(0, 0, false);
    packageDownloader_->download(QUrl(delta.url), workFile(kPatchFile), kPatchTimeoutMs);
    return;
  }
  fullMode_ = 1;
  qInfo() << kTag << "Full mode:" << info_.fullUrl << "size:" << info_.fullSize;
  startFullDownload();
}

void UpdateService::startFullDownload() {
  // Announces 0 bytes of the manifest's size before the server has answered. The time-out of 0
  // below means that the full download has no transfer time limit, unlike the patch and the file
  // list.
  emitDownloadProgress(0, info_.fullSize, true);
  packageDownloader_->download(QUrl(info_.fullUrl), workFile(kFullFile), 0);
}

void UpdateService::onDownloadFailed(const QString& error) {
  // Serves both the patch and the full package: a patch that cannot be downloaded ends the run as
  // Failed. The fallback to full mode starts only with problems found after the patch has arrived.
  qWarning() << kTag << "Download failed:" << error;
  fail(error);
}

void UpdateService::onPatchDownloaded(const QString& path) {
  // Despite the name, this is reached for the full package too. The path is kept for the helper's
  // --patch argument, which carries whichever of the two was downloaded.
  packagePath_ = path;
  qInfo() << kTag << "Download complete:" << path;
  setState(UpdateState::Verifying);
  dropJobWatcher();
  const int generation = generation_;
  auto* watcher = new QFutureWatcher<QPair<bool, QString>>(this);
  jobWatcher_ = watcher;

  if (fullMode_ == 1) {
    qDebug() << kTag << "Verifying full package SHA-256 (async), expected:" << info_.fullSha256;
    // Connected before setFuture() below, so that a job which ends very quickly cannot finish
    // unnoticed.
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, generation] {
      const auto [ok, error] = watcher->result();
      // The member may already point to a newer job's watcher, which must not be cleared; this
      // watcher deletes itself in either case.
      if (jobWatcher_ == watcher) jobWatcher_ = nullptr;
      watcher->deleteLater();
      if (generation != generation_) return;
      if (!ok) {
        qWarning() << kTag << error;
        fail(error);
        return;
      }
      qDebug() << kTag << "Full package SHA-256 OK";
      // Applying is entered here already, for the preparation; ReadyToApply follows when the
      // helper succeeds, and launchHelper() sets Applying a second time.
      setState(UpdateState::Applying);
      runPreparePhase();
    });
    // QtConcurrent::run copies its arguments, so the job is not affected if info_ changes while it
    // runs.
    watcher->setFuture(QtConcurrent::run(&UpdateService::verifyFullPackage, path, info_.fullSha256,
                                         info_.fullSignature));
    return;
  }

  connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, generation] {
    const auto [ok, error] = watcher->result();
    if (jobWatcher_ == watcher) jobWatcher_ = nullptr;
    watcher->deleteLater();
    // The mode is tested as well because fallbackToFull() leaves the generation unchanged; a delta
    // result must not act on a run that has gone over to the full package.
    if (generation != generation_ || fullMode_ != 0) return;
    if (!ok) {
      qWarning() << kTag << error << ", fallback to full";
      fallbackToFull();
      return;
    }
    const QString version = applicationVersion();
    const QString fileListUrl = info_.fileListByVersion.value(version);
    // Without the list of files belonging to the running version, its archive cannot be rebuilt as
    // the base for the patch.
    if (fileListUrl.isEmpty()) {
      qWarning() << kTag << "No file_list for version" << version << ", fallback to full";
      fallbackToFull();
      return;
    }
    qDebug() << kTag << "Downloading file_list:" << fileListUrl;
    setState(UpdateState::PreparingPatch);
    fileListDownloader_->download(QUrl(fileListUrl), workFile(kFileListFile), kFileListTimeoutMs);
  });
  watcher->setFuture(QtConcurrent::run(&UpdateService::verifyDeltaPackage, path,
                                       chosenDelta_.patchSha256, chosenDelta_.signature));
}

void UpdateService::onFileListFailed(const QString& error) {
  qWarning() << kTag << "file_list download failed:" << error << ", fallback to full";
  fallbackToFull();
}

void UpdateService::onFileListDownloaded(const QString& path) {
  qDebug() << kTag << "file_list downloaded:" << path;
  // Remembered even when a cached archive is used, because onPrepareFinished() needs the list if
  // that archive turns out not to work.
  fileListPath_ = path;
  if (QFileInfo(path).size() < kSmallestFileList) {
    qWarning() << kTag << "file_list is empty or too small, fallback to full";
    fallbackToFull();
    return;
  }
  const QString cached = cachedArchivePath(applicationVersion());
  // The cached archive is taken because it exists; its content is not checked at this point. If
  // the helper fails with it, onPrepareFinished() deletes it and builds a new one from the file
  // list.
  if (QFileInfo::exists(cached)) {
    qInfo() << kTag << "Using cached tar:" << cached;
    oldArchivePath_ = cached;
    usingCachedArchive_ = true;
    setState(UpdateState::Applying);
    runPreparePhase();
    return;
  }
  usingCachedArchive_ = false;
  beginLocalArchiveBuild(fileListPath_, workFile(kOldArchiveFile));
}

void UpdateService::beginLocalArchiveBuild(const QString& fileListPath,
                                           const QString& archivePath) {
  // Returns at once and goes on in the handler below. It is used for the first build and for the
  // retry after a bad cached archive; in the retry the state is Applying already, so setting it
  // again has no effect.
  dropJobWatcher();
  emit prepareStageChanged(QStringLiteral("rebuilding"));
  const int generation = generation_;
  // Taken for the running version, not the latest one: this is the archive the patch starts from.
  // The text is empty if the manifest has no entry for it.
  const QString expected = info_.archiveSha256ByVersion.value(applicationVersion());
  auto* watcher = new QFutureWatcher<bool>(this);
  jobWatcher_ = watcher;
  connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, generation, archivePath] {
    if (jobWatcher_ != watcher) return;
    jobWatcher_ = nullptr;
    const bool built = watcher->result();
    watcher->deleteLater();
    if (generation != generation_ || fullMode_ != 0) return;
    if (!built) {
      qWarning() << kTag << "Local archive creation/verification failed, fallback to full";
      fallbackToFull();
      return;
    }
    oldArchivePath_ = archivePath;
    setState(UpdateState::Applying);
    runPreparePhase();
  });
  watcher->setFuture(QtConcurrent::run(&buildLocalArchive, fileListPath, archivePath, expected));
}

void UpdateService::fallbackToFull() {
  // Ignores a second failure report while the full download is already running, which would
  // otherwise restart it from zero.
  if (fullMode_ == 1 && state_ == UpdateState::Downloading) return;
  qInfo() << kTag << "Falling back to full download:" << info_.fullUrl;
  dropJobWatcher();
  fileListDownloader_->abort();
  // Set before the download starts, so that progress is shown with size details and the finished
  // package is verified as a full one. The log counter is reset because the percentage begins
  // again at 0.
  fullMode_ = 1;
  lastLoggedDecile_ = -1;
  setState(UpdateState::Downloading);
  startFullDownload();
}

// ---- Cancel ----

void UpdateService::cancelUpdate() {
  // Raised first, so that results still on their way count as outdated. The downloaders abort
  // without a failed signal, so a cancelled run ends in Idle and not in Failed. Work files stay
  // until the next startUpdate().
  ++generation_;
  packageDownloader_->abort();
  fileListDownloader_->abort();
  dropJobWatcher();
  dropPrepareProcess();
  setState(UpdateState::Idle);
}

// ---- Helper ----

QStringList UpdateService::prepareArguments() const {
  QStringList arguments{"--mode",   fullMode_ == 1 ? "prepare-full" : "prepare-delta",
                        "--patch",  packagePath_,
                        "--output", workFile(kNewArchiveFile)};
  // The new archive is always checked, whichever way it is made, and held to its declared size.
  const QString archiveDigest = info_.archiveSha256ByVersion.value(info_.latestVersion);
  if (fullMode_ == 0) {
    // The digest given with the patch has priority; if it is empty, the manifest's digest of the
    // latest archive takes its place. The old archive is either the cached one or the one just
    // built.
    arguments << "--old-archive" << oldArchivePath_ << "--result-sha256"
              << (chosenDelta_.resultSha256.isEmpty() ? archiveDigest : chosenDelta_.resultSha256);
  } else {
    arguments << "--result-sha256" << archiveDigest;
  }
  arguments << "--max-output-size"
            << QString::number(info_.archiveSizeByVersion.value(info_.latestVersion));
  arguments << "--log-dir" << AppPaths::logDir();
  return arguments;
}

QStringList UpdateService::applyArguments() const {
  // The archive passed on is the one the prepare step wrote, so this fits only after a successful
  // preparation. The backup folder is named after the running version, while --new-version names
  // the one being installed.
  QStringList arguments{"--pid",         QString::number(QCoreApplication::applicationPid()),
                        "--mode",        "apply",
                        "--tar",         workFile(kNewArchiveFile),
                        "--target",      QCoreApplication::applicationDirPath(),
                        "--backup-dir",  AppPaths::updateBackupDir(applicationVersion()),
                        "--launch",      applicationProgramPath(),
                        "--log-dir",     AppPaths::logDir(),
                        "--new-version", info_.latestVersion};
  // The helper installs only the archive it was told of: the manifest's digest of the new
  // version's archive (a manifest without one is refused by the checker).
  const QString archiveDigest = info_.archiveSha256ByVersion.value(info_.latestVersion);
  if (!archiveDigest.isEmpty()) arguments << "--baseline-sha256" << archiveDigest;
  arguments << "--cache-dir" << AppPaths::updateCacheDir();
  return arguments;
}

void UpdateService::runPreparePhase() {
  // QFile::copy() does not overwrite, so a copy left by an earlier run would make it fail. Running
  // from a copy keeps the running helper out of the application folder, which is the target of the
  // apply step.
  QFile::remove(helperCopyPath());
  if (!QFile::copy(installedHelperPath(), helperCopyPath())) {
    qWarning() << kTag << "Failed to copy UpdateHelper to temp:" << installedHelperPath();
    fail(tr("准备更新失败"));
    return;
  }
  AppPaths::ensureLogDir();
  const QStringList arguments = prepareArguments();
  qInfo() << kTag << "Prepare helper:" << helperCopyPath();
  qInfo() << kTag << "Prepare args:" << arguments;
  dropPrepareProcess();
  prepareProcess_ = new QProcess(this);
  connect(prepareProcess_, &QProcess::readyReadStandardOutput, this,
          &UpdateService::onPrepareOutput);
  connect(prepareProcess_, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), this,
          [this](int exitCode, QProcess::ExitStatus) { onPrepareFinished(exitCode); });
  prepareProcess_->setProcessChannelMode(QProcess::SeparateChannels);
  // Standard error is discarded, so that only standard output, with its stage lines, is read here.
  prepareProcess_->setStandardErrorFile(QProcess::nullDevice());
  prepareProcess_->start(helperCopyPath(), arguments, QIODevice::ReadWrite);
}

void UpdateService::onPrepareOutput() {
  // Takes complete lines only; a part of a line stays in the buffer until the rest arrives. The
  // pointer is tested in each round because a slot of prepareStageChanged may cancel the update,
  // which clears it.
  while (prepareProcess_ && prepareProcess_->canReadLine()) {
    const QByteArray line = prepareProcess_->readLine().trimmed();
    // A line "[STAGE] extract" is passed on as "extract". A bare "[STAGE]" is skipped, because
    // trimming removes the blank that the prefix ends with.
    if (!line.startsWith(kStagePrefix)) continue;
    const QString stage = QString::fromUtf8(line.mid(kStagePrefix.size()));
    qInfo() << kTag << "Prepare stage:" << stage;
    emit prepareStageChanged(stage);
  }
}

void UpdateService::onPrepareFinished(int exitCode) {
  qInfo() << kTag << "Prepare finished, exit:" << exitCode;
  // Reads stage lines still in the buffer before the process object is given up. It is deleted
  // later, not at once, as this runs inside its own finished signal.
  onPrepareOutput();
  prepareProcess_->deleteLater();
  prepareProcess_ = nullptr;
  if (exitCode == 0) {
    setState(UpdateState::ReadyToApply);
    emit updateReady();
    return;
  }
  // Only a delta run on a cached archive gets a second try, since the cache may be the cause. A
  // failure in full mode or with a freshly built archive is final.
  if (fullMode_ == 1 || !usingCachedArchive_) {
    fail(tr("准备更新失败"));
    return;
  }
  qWarning() << kTag << "Delta prepare failed with cached tar, deleting cache and retrying";
  QFile::remove(cachedArchivePath(applicationVersion()));
  // Limits the retry to one: if the helper fails again with the rebuilt archive, the test above
  // ends the update.
  usingCachedArchive_ = false;
  qInfo() << kTag << "Rebuilding local archive from scratch...";
  emit prepareStageChanged(QStringLiteral("rebuilding"));
  beginLocalArchiveBuild(fileListPath_, workFile(kOldArchiveFile));
}

void UpdateService::launchHelper() {
  qInfo() << kTag << "=== Launching UpdateHelper (apply phase) ===";
  setState(UpdateState::Applying);
  launchApplyPhase();
}

void UpdateService::launchApplyPhase() {
  qInfo() << kTag << "=== Launching UpdateHelper (apply phase, elevated) ===";
  AppPaths::ensureLogDir();
  const QStringList arguments = applyArguments();
  qInfo() << kTag << "Apply helper:" << helperCopyPath();
  qInfo() << kTag << "Apply args:" << arguments;
  emit prepareStageChanged(QStringLiteral("launching"));

  // The copy in the temporary folder is what runs with raised rights: it must be the installed
  // helper, byte for byte, at the moment of the start.
  const QByteArray installed = Sha256Digest::ofFile(installedHelperPath());
  // This text is reported when the comparison fails; if the launcher is called, it can put its own
  // message in its place.
  std::string error = "helper copy differs from the installed helper";
  bool started = false;
  if (!installed.isEmpty() && Sha256Digest::ofFile(helperCopyPath()) == installed) {
    std::vector<std::string> argv;
    for (const QString& argument : arguments) argv.push_back(argument.toStdString());
    started = launcher_->launch(helperCopyPath().toStdString(), argv,
                                QCoreApplication::applicationDirPath().toStdString(), &error);
  }
  if (!started) {
    qWarning() << kTag << "Elevated start failed:" << QString::fromStdString(error);
    fail(QStringLiteral("Failed to launch update helper with admin privileges"));
    return;
  }
  // Sent only after the helper has started and before the application is told to quit, so
  // listeners can still finish their work. If the start failed, the application keeps running in
  // the Failed state.
  emit aboutToApplyUpdate();
  // The helper waits for this process to end. (Without a running event loop, as in tests,
  // there is nothing to leave.)
  if (QThread::currentThread()->loopLevel() > 0) QCoreApplication::quit();
}

}  // namespace Quendal
