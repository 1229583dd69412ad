#include "services/DiagnosticsService.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstring>

#include "services/CameraService.h"
#include "services/DiagnosticsRedactor.h"
#include "services/SystemPermissionService.h"
#include "tavisk/tavisk_core.h"
#include "utils/AppPaths.h"
#include "utils/StagedOutputFile.h"
#include "utils/StoredZipWriter.h"
#include "utils/SystemInfo.h"

namespace {

constexpr int kMaxProbeRecords = 4096;
constexpr int kProbeAttempts = 3;
constexpr qint64 kCopyChunk = 1024 * 1024;
const QByteArray kRedactedLine = QByteArrayLiteral("[redacted credential-bearing log line]\n");

QString boundedUtf8(const char* text, std::size_t capacity) {
  return QString::fromUtf8(text, static_cast<int>(strnlen(text, capacity)));
}

QString yesNo(bool flag) { return flag ? QStringLiteral("yes") : QStringLiteral("no"); }

QString permissionKindName(SystemPermissionKind kind) {
  switch (kind) {
    case SystemPermissionKind::Camera:
      return QStringLiteral("camera");
    case SystemPermissionKind::Microphone:
      return QStringLiteral("microphone");
    case SystemPermissionKind::InputMonitoring:
      return QStringLiteral("input-monitoring");
  }
  return QStringLiteral("unknown");
}

QString permissionStateName(SystemPermissionState state) {
  switch (state) {
    case SystemPermissionState::Allowed:
      return QStringLiteral("allowed");
    case SystemPermissionState::NotRequested:
      return QStringLiteral("not-requested");
    case SystemPermissionState::Denied:
      return QStringLiteral("denied");
    case SystemPermissionState::Restricted:
      return QStringLiteral("restricted");
    case SystemPermissionState::SystemManaged:
      return QStringLiteral("system-managed");
    case SystemPermissionState::Unknown:
      break;
  }
  return QStringLiteral("unknown");
}

QString candidateStatusName(int status) {
  switch (status) {
    case 0:
      return QStringLiteral("supported");
    case 1:
      return QStringLiteral("detected-not-supported");
    case 2:
      return QStringLiteral("detected-without-valid-vid-pid");
    default:
      return QStringLiteral("other-video-device");
  }
}

QString transportName(int transport) {
  switch (transport) {
    case 0:
      return QStringLiteral("USB");
    case 1:
      return QStringLiteral("Other");
    default:
      return QStringLiteral("Unknown");
  }
}

QString sdkVersionText() {
  char buffer[128] = {};
  if (tavisk_get_version(buffer, sizeof(buffer)) < 0) return QStringLiteral("Unknown");
  return boundedUtf8(buffer, sizeof(buffer));
}

// The summary as archived: any line that holds a known secret is blanked.
QByteArray redactedSummary(const QString& summary, const DiagnosticsRedactor& redactor) {
  QByteArray out;
  for (const QByteArray& line : summary.toUtf8().split('\n')) {
    if (!out.isEmpty()) out.append('\n');
    out.append(redactor.containsSecret(line) ? kRedactedLine.chopped(1) : line);
  }
  return out;
}

bool writeSummary(const QString& path, const QByteArray& utf8) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  return file.write(utf8) == utf8.size() && file.flush();
}

bool copyRedactedLog(const QString& sourcePath, const QString& targetPath,
                     const DiagnosticsRedactor& redactor) {
  QFile source(sourcePath);
  QFile target(targetPath);
  if (!source.open(QIODevice::ReadOnly) || !target.open(QIODevice::WriteOnly)) return false;
  while (!source.atEnd()) {
    const QByteArray line = source.readLine();
    if (line.isEmpty()) break;
    const QByteArray& out = redactor.isCredentialLine(line) ? kRedactedLine : line;
    if (target.write(out) != out.size()) return false;
  }
  return source.error() == QFileDevice::NoError && target.flush();
}

enum class CopyOutcome { Copied, LeftOut, Failed };

// Copies in chunks, scanning the bytes (with the overlap a secret cut by a chunk border
// needs) so that a file holding a known secret is left out whole.
CopyOutcome copyUnlessSecret(const QString& sourcePath, const QString& targetPath,
                             const DiagnosticsRedactor& redactor) {
  QFile source(sourcePath);
  QFile target(targetPath);
  if (!source.open(QIODevice::ReadOnly) || !target.open(QIODevice::WriteOnly)) {
    return CopyOutcome::Failed;
  }
  const int overlap = std::max(0, redactor.longestSecret() - 1);
  QByteArray carried;
  while (!source.atEnd()) {
    const QByteArray chunk = source.read(kCopyChunk);
    if (chunk.isEmpty()) break;
    if (redactor.containsSecret(carried + chunk)) {
      target.remove();
      return CopyOutcome::LeftOut;
    }
    if (target.write(chunk) != chunk.size()) return CopyOutcome::Failed;
    carried = (carried + chunk).right(overlap);
  }
  if (source.error() != QFileDevice::NoError || !target.flush()) return CopyOutcome::Failed;
  return CopyOutcome::Copied;
}

}  // namespace

bool DiagnosticsCandidate::operator==(const DiagnosticsCandidate& other) const {
  return name == other.name && deviceId == other.deviceId && vidPid == other.vidPid &&
         transport == other.transport && status == other.status &&
         usbConfirmed == other.usbConfirmed && vidPidValid == other.vidPidValid &&
         deviceIdTruncated == other.deviceIdTruncated;
}

ProbeQueryResult queryProbeRecords(const ProbeQueryFunction& query, int attempts) {
  ProbeQueryResult result;
  if (!query || attempts <= 0) {
    result.status = -1;
    return result;
  }
  const int needed = query(nullptr, 0);
  if (needed < 0) {
    result.status = needed;
    return result;
  }
  result.available = true;
  if (needed == 0) return result;

  int capacity = std::min(needed, kMaxProbeRecords);
  for (int fills = 1;; ++fills) {
    std::vector<tavisk_probe_device_info> records(static_cast<std::size_t>(capacity));
    for (tavisk_probe_device_info& record : records) {
      std::memset(&record, 0, sizeof(record));
      record.transport = 1;
    }
    const int reported = query(records.data(), capacity);
    if (reported < 0) {
      return ProbeQueryResult{{}, 0, reported, false, false};
    }
    records.resize(static_cast<std::size_t>(std::min(capacity, reported)));
    result.records = std::move(records);
    result.reportedCount = reported;
    result.truncated = reported > capacity;
    // The SDK's list grew between the calls: ask again with room for all of it.
    if (result.truncated && capacity < kMaxProbeRecords && fills < attempts) {
      capacity = std::min(reported, kMaxProbeRecords);
      continue;
    }
    return result;
  }
}

DiagnosticsCandidate candidateFromRecord(const tavisk_probe_device_info& record) {
  DiagnosticsCandidate candidate;
  candidate.name = boundedUtf8(record.name, sizeof(record.name));
  candidate.deviceId = boundedUtf8(record.id, sizeof(record.id));
  candidate.usbConfirmed = (record.flags & 0x1u) != 0;
  candidate.vidPidValid = (record.flags & 0x2u) != 0;
  candidate.deviceIdTruncated = (record.flags & 0x8u) != 0;
  if ((record.flags & 0x4u) != 0) {
    candidate.status = 0;
  } else if (candidate.usbConfirmed && candidate.vidPidValid) {
    candidate.status = 1;
  } else if (candidate.usbConfirmed) {
    candidate.status = 2;
  } else {
    candidate.status = 3;
  }
  if (candidate.vidPidValid) {
    candidate.vidPid = QStringLiteral("%1:%2")
                           .arg(record.vid, 4, 16, QLatin1Char('0'))
                           .arg(record.pid, 4, 16, QLatin1Char('0'))
                           .toUpper();
  }
  candidate.transport = record.bus == 1 ? 0 : (record.bus > 1 ? 1 : 2);
  return candidate;
}

QString formatDiagnosticSummary(const DiagnosticsSnapshot& s, const QDateTime& generated) {
  QString text;
  const auto line = [&text](const QString& value) { text += value + QLatin1Char('\n'); };
  line(QStringLiteral("Diagnostic format: 4"));
  line(QStringLiteral("Generated: ") + generated.toUTC().toString(Qt::ISODate) +
       QStringLiteral(" UTC"));
  line(QStringLiteral("Application: ") + s.application);
  line(QStringLiteral("OS: ") + s.os);
  line(QStringLiteral("Kernel: ") + s.kernel);
  line(QStringLiteral("Architecture: ") + s.architecture);
  line(QStringLiteral("TAVISK: ") + s.sdkVersion);
  line(QStringLiteral("Log: ") + s.logDirectory);
  line(QStringLiteral("Current device: ") + s.currentDevice);
  line(QStringLiteral("Current transport: ") + s.currentTransport);
  line(QStringLiteral("Preview resolution: ") + s.previewResolution);
  line(QStringLiteral("Last device error: ") + s.lastDeviceError);
  line(QStringLiteral("Last SDK error code: ") + QString::number(s.lastSdkErrorCode));
  line(QStringLiteral("Preview running: ") + yesNo(s.previewRunning));
  line(QStringLiteral("Device probe available: ") + yesNo(s.probeAvailable));
  line(QStringLiteral("Device probe error: ") + QString::number(s.probeError));
  line(QStringLiteral("Candidate device count: ") + QString::number(s.candidateCount));
  line(QStringLiteral("Candidate entries included: ") + QString::number(s.candidates.size()));
  line(QStringLiteral("Candidate list truncated: ") + yesNo(s.candidateListTruncated));
  line(QString());
  line(QStringLiteral("System permissions:"));
  if (s.permissions.isEmpty()) line(QStringLiteral("- not-applicable-or-unavailable"));
  for (const SystemPermissionEntry& entry : s.permissions) {
    line(QStringLiteral("- ") + permissionKindName(entry.kind) + QStringLiteral(": ") +
         permissionStateName(entry.state));
  }
  line(QString());
  int number = 0;
  for (const DiagnosticsCandidate& c : s.candidates) {
    line(QStringLiteral("[Candidate %1]").arg(++number));
    line(QStringLiteral("Name: ") + c.name);
    line(QStringLiteral("Status: ") + candidateStatusName(c.status));
    line(QStringLiteral("Transport: ") + transportName(c.transport));
    line(QStringLiteral("USB confirmed: ") + yesNo(c.usbConfirmed));
    line(QStringLiteral("VID/PID valid: ") + yesNo(c.vidPidValid));
    line(QStringLiteral("VID:PID: ") +
         (c.vidPid.isEmpty() ? QStringLiteral("unavailable") : c.vidPid));
    line(QStringLiteral("Device ID: ") + c.deviceId);
    line(QStringLiteral("Device ID truncated: ") + yesNo(c.deviceIdTruncated));
    line(QString());
  }
  return text;
}

bool copyDiagnosticFiles(const QString& workFolder, const QString& sourceFolder,
                         const QString& subfolder, bool redact,
                         const DiagnosticsRedactor& redactor) {
  if (sourceFolder.isEmpty()) return true;
  const QString targetFolder = QDir(workFolder).filePath(subfolder);
  if (!QDir().mkpath(targetFolder)) return false;
  const QStringList filters = redact ? QStringList{QStringLiteral("*.log")} : QStringList();
  QDirIterator entries(sourceFolder, filters, QDir::Files | QDir::NoSymLinks | QDir::Hidden);
  while (entries.hasNext()) {
    const QString sourcePath = entries.next();
    if (redactor.isProtectedFile(sourcePath)) {
      qWarning() << "Diagnostics leave out a protected file:" << entries.fileName();
      continue;
    }
    const QString targetPath = QDir(targetFolder).filePath(entries.fileName());
    if (redact) {
      if (!copyRedactedLog(sourcePath, targetPath, redactor)) return false;
      continue;
    }
    switch (copyUnlessSecret(sourcePath, targetPath, redactor)) {
      case CopyOutcome::Copied:
        break;
      case CopyOutcome::LeftOut:
        qWarning() << "Diagnostics leave out a file holding a secret:" << entries.fileName();
        break;
      case CopyOutcome::Failed:
        return false;
    }
  }
  return true;
}

DiagnosticsService::DiagnosticsService(CameraService* cameraService,
                                       SystemPermissionService* permissionService, QObject* parent)
    : QObject(parent), cameraService_(cameraService), permissionService_(permissionService) {
  if (permissionService_ != nullptr) {
    connect(permissionService_, &SystemPermissionService::permissionsChanged, this,
            &DiagnosticsService::snapshotChanged);
  }
  if (cameraService_ != nullptr) {
    connect(cameraService_, &CameraService::deviceError, this,
            &DiagnosticsService::snapshotChanged);
  }
}

DiagnosticsSnapshot DiagnosticsService::snapshot() const {
  DiagnosticsSnapshot s;
  s.application = QCoreApplication::applicationName() + QLatin1Char(' ') +
                  QCoreApplication::applicationVersion();
  s.os = SystemInfo::osDisplayName();
  s.kernel = QSysInfo::kernelType() + QLatin1Char(' ') + QSysInfo::kernelVersion();
  s.architecture = QSysInfo::currentCpuArchitecture() + QStringLiteral(" (build: x64)");
  s.logDirectory = AppPaths::logDir();
  if (cameraService_ != nullptr) {
    s.previewRunning = cameraService_->isPreviewing();
    const QList<DeviceInfo> devices = cameraService_->devices();
    const int index = cameraService_->currentDeviceIndex();
    if (cameraService_->currentDeviceHandle() != nullptr && index >= 0 && index < devices.size()) {
      s.currentDevice = devices.at(index).name;
      s.currentTransport =
          devices.at(index).isWifi != 0 ? QStringLiteral("WiFi") : QStringLiteral("USB");
    }
    const QSize size = cameraService_->previewSize();
    if (size.isValid()) {
      s.previewResolution = QStringLiteral("%1 \u00D7 %2").arg(size.width()).arg(size.height());
    }
    s.lastDeviceError = cameraService_->lastError();
    s.lastSdkErrorCode = cameraService_->lastResult();
  }
  if (permissionService_ != nullptr) s.permissions = permissionService_->permissions();
  s.sdkVersion = sdkVersionText();
  s.candidates = collectDeviceCandidates(&s.candidateCount, &s.probeAvailable, &s.probeError,
                                         &s.candidateListTruncated);
  return s;
}

QString DiagnosticsService::summaryText(const DiagnosticsSnapshot& snapshot) const {
  return formatDiagnosticSummary(snapshot, QDateTime::currentDateTimeUtc());
}

QList<DiagnosticsCandidate> DiagnosticsService::collectDeviceCandidates(int* count, bool* available,
                                                                        int* error,
                                                                        bool* truncated) const {
  if (count != nullptr) *count = 0;
  if (available != nullptr) *available = false;
  if (error != nullptr) *error = 0;
  if (truncated != nullptr) *truncated = false;
  const ProbeQueryResult result = queryProbeRecords(tavisk_diagnose_devices, kProbeAttempts);
  updateProbeError(result.status, "snapshot");
  if (count != nullptr) *count = result.reportedCount;
  if (available != nullptr) *available = result.available;
  if (error != nullptr) *error = result.status;
  if (truncated != nullptr) *truncated = result.truncated;
  QList<DiagnosticsCandidate> candidates;
  if (!result.available) return candidates;
  candidates.reserve(static_cast<int>(result.records.size()));
  for (const tavisk_probe_device_info& record : result.records) {
    candidates.append(candidateFromRecord(record));
  }
  return candidates;
}

void DiagnosticsService::updateProbeError(int status, const char* operation) const {
  if (status == lastProbeError_) return;
  if (status < 0) {
    qWarning().noquote() << "TAVISK device diagnostics" << operation << "failed:" << status;
  } else if (lastProbeError_ < 0) {
    qInfo() << "TAVISK device diagnostics recovered";
  }
  lastProbeError_ = status;
}

QString DiagnosticsService::exportArchive(const QString& destination, const QString& summary,
                                          const QString& logFolder, const QString& crashFolder) {
  return exportArchive(destination, summary, logFolder, crashFolder,
                       DiagnosticsRedactor::forInstallation());
}

QString DiagnosticsService::exportArchive(const QString& destination, const QString& summary,
                                          const QString& logFolder, const QString& crashFolder,
                                          const DiagnosticsRedactor& redactor) {
  QTemporaryDir work;
  if (!work.isValid()) return tr("无法创建诊断临时目录");
  if (!writeSummary(work.filePath(QStringLiteral("diagnostic-summary.txt")),
                    redactedSummary(summary, redactor))) {
    return tr("无法写入诊断摘要");
  }
  if (!copyDiagnosticFiles(work.path(), logFolder, QStringLiteral("logs"), true, redactor)) {
    return tr("无法复制诊断日志");
  }
  if (!copyDiagnosticFiles(work.path(), crashFolder, QStringLiteral("crashes"), false, redactor)) {
    return tr("无法复制崩溃文件");
  }
  QTemporaryDir packing;
  const QString archivePath = packing.filePath(QStringLiteral("diagnostics.zip"));
  if (!packing.isValid() || !StoredZipWriter::zipDirectory(archivePath, work.path())) {
    return tr("无法生成诊断压缩包");
  }
  QFile archive(archivePath);
  StagedOutputFile staged(destination);
  QFile target(staged.temporaryPath());
  if (!archive.open(QIODevice::ReadOnly) || !staged.isValid() ||
      !target.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    return tr("无法写入目标文件");
  }
  while (!archive.atEnd()) {
    const QByteArray chunk = archive.read(kCopyChunk);
    if (chunk.isEmpty() || target.write(chunk) != chunk.size()) return tr("无法写入目标文件");
  }
  if (archive.error() != QFileDevice::NoError) return tr("无法写入目标文件");
  target.close();
  if (target.error() != QFileDevice::NoError || !staged.commitReplacing()) {
    return tr("无法保存诊断压缩包");
  }
  return QString();
}
