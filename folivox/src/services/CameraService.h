// The application's side of the SDK's cameras. For now: the SDK's life cycle and the bridge
// that forwards SDK log lines into Qt logging.
#pragma once

#include <QObject>

class CameraService : public QObject {
  Q_OBJECT

 public:
  explicit CameraService(QObject* parent = nullptr);
  ~CameraService() override;

  bool isSdkInitialized() const { return sdkInitialized_; }

 private:
  bool sdkInitialized_ = false;
};
