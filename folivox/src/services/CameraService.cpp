#include "services/CameraService.h"

#include <QDebug>
#include <QMessageLogger>

#include "tavisk/tavisk.h"

namespace {

// Runs on whichever SDK thread logs; Qt's logging (and so the file log) is thread-safe.
void forwardSdkLog(tavisk_log_level level, const char* module, const char* message, void*) {
  QMessageLogger logger("tavisk", 0, nullptr);
  const QString text = QStringLiteral("[%1] %2").arg(QString::fromUtf8(module ? module : ""),
                                                     QString::fromUtf8(message ? message : ""));
  switch (level) {
    case TAVISK_LOG_DEBUG:
      logger.debug().noquote() << text;
      break;
    case TAVISK_LOG_INFO:
      logger.info().noquote() << text;
      break;
    case TAVISK_LOG_WARN:
      logger.warning().noquote() << text;
      break;
    default:
      logger.critical().noquote() << text;
      break;
  }
}

}  // namespace

CameraService::CameraService(QObject* parent) : QObject(parent) {
  tavisk_set_log_callback(&forwardSdkLog, nullptr);
  sdkInitialized_ = tavisk_initialize() == 0;
  if (!sdkInitialized_) qWarning() << "Failed to initialize TAVISK";
}

CameraService::~CameraService() {
  if (sdkInitialized_) tavisk_uninitialize();
  tavisk_set_log_callback(nullptr, nullptr);
}
