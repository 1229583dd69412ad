#include "services/ImageProcessingService.h"

ImageProcessingService::ImageProcessingService(QObject* parent) : QObject(parent) {
  ocrThread_.setObjectName(QStringLiteral("ocr-worker"));
  ocrThread_.start();
}

ImageProcessingService::~ImageProcessingService() {
  ocrThread_.quit();
  ocrThread_.wait();
}
