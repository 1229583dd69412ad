/*
 * Adapts the integer-based capture interface to OutputService: naming rules and formats are cast
 * to its enumerations and each call is forwarded, so naming, staging and error signals remain the
 * service's work.
 */
#include "services/OutputServiceCaptureOutput.h"

#include "services/ImageProcessingService.h"
#include "services/OutputService.h"

QString OutputServiceCaptureOutput::defaultFolder() const { return output_->defaultOutputFolder(); }

QString OutputServiceCaptureOutput::generateFilePath(const QString& folder, int namingRule,
                                                     int format, const QString& prefix,
                                                     int sequence) const {
  return output_->generateFilePath(folder, NamingRule(namingRule), OutputFormat(format), prefix,
                                   sequence);
}

int OutputServiceCaptureOutput::nextSequenceNumber(const QString& folder, int namingRule,
                                                   const QString& prefix) const {
  return OutputService::nextSequenceNumber(folder, NamingRule(namingRule), prefix);
}

// Without a processing service the effect is ignored and the caller gets a deep copy of the image.
QImage OutputServiceCaptureOutput::applyOutputEffect(const QImage& image, int effect) const {
  ImageProcessingService* processing = output_->processingService();
  return processing != nullptr ? processing->applyOutputEffect(image, effect) : image.copy();
}

// Replaces a file already at the path; the reason for a false result arrives through the service's
// saveError signal.
bool OutputServiceCaptureOutput::saveImageToFile(const QImage& image, const QString& path,
                                                 int format, int quality) const {
  return output_->saveImageToFile(image, path, OutputFormat(format), quality);
}
