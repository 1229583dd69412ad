// Image processing shared by the modules; owns the OCR worker thread.
#pragma once

#include <QObject>
#include <QThread>

class ImageProcessingService : public QObject {
  Q_OBJECT

 public:
  explicit ImageProcessingService(QObject* parent = nullptr);
  ~ImageProcessingService() override;

  bool isOcrThreadRunning() const { return ocrThread_.isRunning(); }

 private:
  QThread ocrThread_;
};
