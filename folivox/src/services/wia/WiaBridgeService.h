// Serves camera images to the virtual-scanner driver over a local pipe on a thread of its own;
// the camera work runs on the GUI thread, where the camera service lives.
#pragma once

#include <QObject>
#include <QString>
#include <atomic>
#include <functional>
#include <thread>

#include "services/wia/ICaptureProvider.h"
#include "services/wia/WiaPipeServer.h"

class CameraService;

namespace Quendal::Wia {

class WiaBridgeService : public QObject, public quendal::wia::ICaptureProvider {
  Q_OBJECT

 public:
  explicit WiaBridgeService(CameraService* camera, QObject* parent = nullptr);
  ~WiaBridgeService() override;

  // False when the server already runs, no camera service was given or the socket cannot be
  // opened; otherwise starts the server thread.
  bool start();
  void stop();
  bool isRunning() const { return running_; }

  // The socket of the pipe, by the one rule the driver uses too.
  static QString pipePath();

  // Called on the server thread: hand the work to the GUI thread and wait for it.
  quendal::wia::Status capabilities(quendal::wia::DeviceCapabilities& capabilities) override;
  quendal::wia::Status capture(const quendal::wia::CaptureRequest& request,
                               quendal::wia::CapturedImage& image) override;

 private:
  static constexpr int kCapabilitiesWaitMs = 2000;
  static constexpr int kCaptureWaitMs = 25000;

  quendal::wia::Status runOnGuiThread(int waitMs,
                                      const std::function<quendal::wia::Status()>& work);
  quendal::wia::Status guiCapabilities(quendal::wia::DeviceCapabilities& capabilities);
  quendal::wia::Status guiCapture(const quendal::wia::CaptureRequest& request,
                                  quendal::wia::CapturedImage& image);

  CameraService* camera_;
  std::string pipePath_;
  std::atomic<bool> stopRequested_{false};
  std::atomic<bool> running_{false};
  quendal::wia::WiaPipeServer server_{*this};
  std::thread serverThread_;
};

}  // namespace Quendal::Wia
