// The whiteboard's screen captures written through the output service: its naming, default
// folder, virtual resolution and staged writes, and the processing service's output effects.
#pragma once

#include "services/CaptureFileOutput.h"

class OutputService;

class OutputServiceCaptureOutput : public CaptureFileOutput {
 public:
  // Not owned; must outlive this object.
  explicit OutputServiceCaptureOutput(OutputService* output) : output_(output) {}

  QString defaultFolder() const override;
  QString generateFilePath(const QString& folder, int namingRule, int format, const QString& prefix,
                           int sequence) const override;
  int nextSequenceNumber(const QString& folder, int namingRule,
                         const QString& prefix) const override;
  QImage applyOutputEffect(const QImage& image, int effect) const override;
  bool saveImageToFile(const QImage& image, const QString& path, int format,
                       int quality) const override;

 private:
  OutputService* output_;
};
