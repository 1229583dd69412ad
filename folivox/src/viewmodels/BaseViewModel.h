// Base of every view model: tracks the background tasks it started, its busy and
// scan-processing state, its stopping and active flags and its last error, and defines how it
// is stopped and waited for.
#pragma once

#include <QFuture>
#include <QList>
#include <QObject>
#include <atomic>

class ConfigService;

class BaseViewModel : public QObject {
  Q_OBJECT
  Q_PROPERTY(bool isBusy READ isBusy NOTIFY busyChanged)
  Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY errorOccurred)

 public:
  explicit BaseViewModel(QObject* parent = nullptr);

  virtual void loadConfig(ConfigService* config);
  virtual void saveConfig(ConfigService* config);
  virtual void setActive(bool active);
  virtual void shutdown();

  bool isActive() const { return active_; }
  bool isStopping() const { return stopping_.load(); }
  bool isBusy() const { return busy_ || processingCount_ > 0; }
  bool isScanProcessing() const { return scanProcessing_; }
  int scanProcessingCount() const { return processingCount_; }
  QString errorMessage() const { return errorMessage_; }
  void setErrorMessage(const QString& message);
  // Forgets the last error without announcing anything.
  void clearErrorMessage() { errorMessage_.clear(); }
  int pendingTaskCount() const { return pendingFutures_.size(); }

  // Stops, waits for every tracked task and delivers their queued completions now.
  void shutdownAndWait();

 signals:
  void propertyChanged(const QString& name);
  void busyChanged(bool busy);
  void scanProcessingChanged();
  void scanFrameCaptured();
  void errorOccurred(const QString& message);

 protected:
  void trackFuture(const QFuture<void>& future);

  // The busy rules of a scan: start only when idle, busy while the frame is taken, counted
  // while its background processing runs.
  bool canStartScan() const;
  void setBusy(bool busy);
  void beginScanProcessing();
  void endScanProcessing();

 private:
  void emitBusyIfChanged(bool wasBusy);

  QList<QFuture<void>> pendingFutures_;
  std::atomic<bool> stopping_{false};
  bool busy_ = false;
  int processingCount_ = 0;
  bool scanProcessing_ = false;
  bool active_ = false;
  QString errorMessage_;
};
