// Serves camera images to the virtual-scanner driver over a local pipe on a thread of its own.
#pragma once

#include <QObject>
#include <QString>
#include <atomic>
#include <thread>

#include "pipe/LocalPipeServer.h"

class CameraService;

namespace Quendal::Wia {

class WiaBridgeService : public QObject {
  Q_OBJECT

 public:
  explicit WiaBridgeService(CameraService* camera, QObject* parent = nullptr);
  ~WiaBridgeService() override;

  // False when the server already runs, no camera service was given or the pipe cannot be
  // opened; otherwise starts the server thread.
  bool start();
  bool isRunning() const { return serverThread_.joinable(); }

  // "Folivox.Wia.v1" (or QUENDAL_WIA_PIPE) in the user's runtime folder; a name holding a
  // slash is taken as the socket's path.
  static QString pipePath();

 private:
  void serve();

  CameraService* camera_;
  platform::pipe::LocalPipeServer server_;
  std::atomic<bool> stopRequested_{false};
  std::thread serverThread_;
};

}  // namespace Quendal::Wia
