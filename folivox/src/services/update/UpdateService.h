// The desktop application's update client: asks the update server for a newer version,
// downloads a delta patch or the full package, verifies it, rebuilds the installed archive for
// a patch, has the update helper prepare the new archive, and finally starts the helper with
// the rights to install it while the application quits.
#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <QPair>
#include <QProcess>
#include <QStringList>
#include <memory>

#include "services/update/UpdateInfo.h"

class ConfigService;

namespace platform::elevation {
class ElevatedLauncher;
}

namespace Quendal {

class UpdateChecker;
class UpdateDownloader;

enum class UpdateState {
  Idle = 0,
  Checking = 1,
  UpdateAvailable = 2,
  Downloading = 3,
  Verifying = 4,
  PreparingPatch = 5,
  ReadyToApply = 6,
  Applying = 7,
  Failed = 8,
};

const char* updateStateName(UpdateState state);

class UpdateService : public QObject {
  Q_OBJECT

 public:
  static constexpr int kPatchTimeoutMs = 120000;
  static constexpr int kFileListTimeoutMs = 60000;

  explicit UpdateService(ConfigService* settings, QObject* parent = nullptr);
  ~UpdateService() override;

  void checkForUpdates();
  void startUpdate();
  void cancelUpdate();
  void launchHelper();

  UpdateState state() const { return state_; }
  const UpdateInfo& updateInfo() const { return info_; }

  // Replaces the system launcher of the elevated apply phase (tests record instead).
  void setLauncher(std::unique_ptr<platform::elevation::ElevatedLauncher> launcher);

  static QString workDir();
  static QString cachedArchivePath(const QString& version);
  static QString readInstalledBaseline();
  static void clearWorkFiles();
  static QPair<bool, QString> verifyDeltaPackage(const QString& patchPath,
                                                 const QString& patchSha256,
                                                 const QString& signature);
  // The full package: its digest exactly as the manifest writes it, and its signature.
  static QPair<bool, QString> verifyFullPackage(const QString& packagePath,
                                                const QString& packageSha256,
                                                const QString& signature);
  static QString installedHelperPath();
  static QString helperCopyPath();
  static QString applicationProgramPath();

 signals:
  void stateChanged(Quendal::UpdateState state);
  void updateAvailable(const Quendal::UpdateInfo& info);
  void downloadProgress(qint64 received, qint64 total, bool showSizeDetails);
  void updateReady();
  void updateFailed(const QString& error);
  void prepareStageChanged(const QString& stage);
  void aboutToApplyUpdate();

 private slots:
  void onUpdateAvailable(const Quendal::UpdateInfo& info);
  void onNoUpdate();
  void onCheckFailed(const QString& error);
  void onPatchDownloaded(const QString& path);
  void onDownloadFailed(const QString& error);
  void onFileListDownloaded(const QString& path);
  void onFileListFailed(const QString& error);

 private:
  void setState(UpdateState state);
  void fail(const QString& error);
  void emitDownloadProgress(qint64 received, qint64 total, bool showSizeDetails);
  void dropJobWatcher();
  void dropPrepareProcess();
  bool chooseDelta(DeltaInfo& chosen) const;
  void startFullDownload();
  void fallbackToFull();
  void beginLocalArchiveBuild(const QString& fileListPath, const QString& archivePath);
  void runPreparePhase();
  void onPrepareOutput();
  void onPrepareFinished(int exitCode);
  void launchApplyPhase();
  QStringList prepareArguments() const;
  QStringList applyArguments() const;

  ConfigService* settings_;
  UpdateChecker* checker_;
  UpdateDownloader* packageDownloader_;
  UpdateDownloader* fileListDownloader_;
  QProcess* prepareProcess_ = nullptr;
  QFutureWatcherBase* jobWatcher_ = nullptr;
  int generation_ = 0;
  UpdateState state_ = UpdateState::Idle;
  UpdateInfo info_;
  int fullMode_ = 0;
  QString packagePath_;
  QString oldArchivePath_;
  QString fileListPath_;
  DeltaInfo chosenDelta_;
  bool usingCachedArchive_ = false;
  int lastLoggedDecile_ = -1;
  std::unique_ptr<platform::elevation::ElevatedLauncher> launcher_;
};

}  // namespace Quendal

Q_DECLARE_METATYPE(Quendal::UpdateState)
