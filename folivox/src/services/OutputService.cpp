#include "services/OutputService.h"

OutputService::OutputService(ImageProcessingService* processing, QObject* parent)
    : QObject(parent), processing_(processing) {}

void OutputService::setVirtualResolution(const QSize& target, const QSize& real) {
  virtualTarget_ = target;
  virtualReal_ = real;
}
