// What support needs to know about one installation: a snapshot of the application, the
// system, the SDK's per-camera device diagnostics and the open camera; its plain-text summary
// ("Diagnostic format: 4"); and the diagnostics archive with that summary, the daily logs
// (credential-bearing lines blanked) and the crash dumps.
//
// Threads: snapshot(), summaryText() and collectDeviceCandidates() run on the GUI thread (they
// read the camera service's state, which changes there too); exportArchive() uses only its
// arguments and the file system and runs on any thread.
#pragma once

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <vector>

#include "services/SystemPermission.h"
#include "tavisk/tavisk_device.h"

class CameraService;
class DiagnosticsRedactor;
class SystemPermissionService;

// One camera as the SDK's device diagnostics saw it.
struct DiagnosticsCandidate {
  QString name;
  QString deviceId;
  QString vidPid;     // "VVVV:PPPP", empty without a valid pair
  int transport = 2;  // 0 USB, 1 other bus, 2 not determined
  int status = 3;     // 0 supported, 1 detected not supported, 2 no valid VID/PID, 3 other device
  bool usbConfirmed = false;
  bool vidPidValid = false;
  bool deviceIdTruncated = false;

  bool operator==(const DiagnosticsCandidate& other) const;
  bool operator!=(const DiagnosticsCandidate& other) const { return !(*this == other); }
};

struct DiagnosticsSnapshot {
  QString application;
  QString os;
  QString kernel;
  QString architecture;
  QString sdkVersion;
  QString logDirectory;
  QList<SystemPermissionEntry> permissions;
  QList<DiagnosticsCandidate> candidates;
  int candidateCount = 0;
  bool probeAvailable = true;
  bool candidateListTruncated = false;
  int probeError = 0;
  bool previewRunning = false;
  QString currentDevice;
  QString currentTransport;
  QString previewResolution;
  QString lastDeviceError;
  int lastSdkErrorCode = 0;
};

// The records of one device-diagnostics query.
struct ProbeQueryResult {
  std::vector<tavisk_probe_device_info> records;
  int reportedCount = 0;
  int status = 0;
  bool available = false;
  bool truncated = false;
};

// Fills up to `capacity` records and answers how many the SDK has, or a negative status.
using ProbeQueryFunction = std::function<int(tavisk_probe_device_info* records, int capacity)>;

// Asks for the count, then fills; refills (within `attempts` fills) while the list grew in
// between. Never keeps more than 4096 records.
ProbeQueryResult queryProbeRecords(const ProbeQueryFunction& query, int attempts);
DiagnosticsCandidate candidateFromRecord(const tavisk_probe_device_info& record);
QString formatDiagnosticSummary(const DiagnosticsSnapshot& snapshot, const QDateTime& generated);
// Copies the regular files of `sourceFolder` (only "*.log" ones when redacting, then line by
// line with credential lines blanked) into `subfolder` of `workFolder`. Files the redactor
// protects, and unredacted files that hold a known secret, are left out.
bool copyDiagnosticFiles(const QString& workFolder, const QString& sourceFolder,
                         const QString& subfolder, bool redact,
                         const DiagnosticsRedactor& redactor);

class DiagnosticsService : public QObject {
  Q_OBJECT

 public:
  DiagnosticsService(CameraService* cameraService, SystemPermissionService* permissionService,
                     QObject* parent = nullptr);

  DiagnosticsSnapshot snapshot() const;
  QString summaryText(const DiagnosticsSnapshot& snapshot) const;
  QList<DiagnosticsCandidate> collectDeviceCandidates(int* count = nullptr,
                                                      bool* available = nullptr,
                                                      int* error = nullptr,
                                                      bool* truncated = nullptr) const;
  void updateProbeError(int status, const char* operation) const;

  // Empty on success, else the message to show. The destination is replaced only by a whole
  // archive. The first form keeps out this installation's secrets.
  static QString exportArchive(const QString& destination, const QString& summary,
                               const QString& logFolder, const QString& crashFolder);
  static QString exportArchive(const QString& destination, const QString& summary,
                               const QString& logFolder, const QString& crashFolder,
                               const DiagnosticsRedactor& redactor);

 signals:
  void snapshotChanged();

 private:
  CameraService* cameraService_ = nullptr;
  SystemPermissionService* permissionService_ = nullptr;
  mutable int lastProbeError_ = 0;
};
