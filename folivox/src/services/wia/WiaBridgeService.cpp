#include "services/wia/WiaBridgeService.h"

#include <QDebug>

#include "utils/AppPaths.h"

namespace Quendal::Wia {

WiaBridgeService::WiaBridgeService(CameraService* camera, QObject* parent)
    : QObject(parent), camera_(camera) {}

WiaBridgeService::~WiaBridgeService() {
  if (!serverThread_.joinable()) return;
  stopRequested_ = true;
  platform::pipe::pokePipe(server_.path());  // wakes the thread blocked in accept
  serverThread_.join();
  server_.close();
  qInfo() << "WIA bridge stopped";
}

QString WiaBridgeService::pipePath() {
  QString name = qEnvironmentVariable("QUENDAL_WIA_PIPE");
  if (name.isEmpty()) name = QStringLiteral("Folivox.Wia.v1");
  return name.contains(QLatin1Char('/')) ? name : AppPaths::runtimeDir() + QLatin1Char('/') + name;
}

bool WiaBridgeService::start() {
  if (serverThread_.joinable() || camera_ == nullptr) return false;
  if (!server_.listen(pipePath().toStdString())) return false;
  stopRequested_ = false;
  serverThread_ = std::thread([this] { serve(); });
  qInfo() << "WIA bridge listening on" << QString::fromStdString(server_.path());
  return true;
}

void WiaBridgeService::serve() {
  while (!stopRequested_) {
    platform::pipe::PipeConnection connection = server_.accept();
    if (!connection.isOpen()) break;
    // The scan requests of the driver are answered here once the bridge protocol lands; until
    // then a driver that connects is hung up on and shows its own placeholder page.
  }
}

}  // namespace Quendal::Wia
