// Writes the modules' output files.
#pragma once

#include <QObject>
#include <QSize>

class ImageProcessingService;

class OutputService : public QObject {
  Q_OBJECT

 public:
  explicit OutputService(ImageProcessingService* processing, QObject* parent = nullptr);

  QSize virtualTargetSize() const { return virtualTarget_; }
  QSize virtualRealSize() const { return virtualReal_; }

 public slots:
  // The virtual output resolution of the current camera, used when files are written.
  void setVirtualResolution(const QSize& target, const QSize& real);

 private:
  ImageProcessingService* processing_;
  QSize virtualTarget_;
  QSize virtualReal_;
};
