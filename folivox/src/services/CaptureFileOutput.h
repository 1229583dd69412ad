// What the whiteboard's screen captures need of the output service: naming, the default
// folder, the output effect and writing the file.
#pragma once

#include <QImage>
#include <QString>

class CaptureFileOutput {
 public:
  enum Format { Jpg = 0, Png = 1, Bmp = 2, Tif = 3 };

  virtual ~CaptureFileOutput() = default;
  virtual QString defaultFolder() const = 0;
  // Naming rule 0: prefix "_" three-digit number; 1: prefix "_" date and time; 2: the prefix
  // ("IMG" without one). An existing file gets "_1" to "_999".
  virtual QString generateFilePath(const QString& folder, int namingRule, int format,
                                   const QString& prefix, int sequence) const = 0;
  // One more than the highest sequence number among the folder's files; 1 for other rules.
  virtual int nextSequenceNumber(const QString& folder, int namingRule,
                                 const QString& prefix) const = 0;
  // 1 grey, 2 black and white, 3 black and white keeping stamps; others unchanged. Any thread.
  virtual QImage applyOutputEffect(const QImage& image, int effect) const = 0;
  // Any thread.
  virtual bool saveImageToFile(const QImage& image, const QString& path, int format,
                               int quality) const = 0;
};

// Image files written with Qt's writers into the application's capture folder.
class ImageFileOutput : public CaptureFileOutput {
 public:
  QString defaultFolder() const override;
  QString generateFilePath(const QString& folder, int namingRule, int format, const QString& prefix,
                           int sequence) const override;
  int nextSequenceNumber(const QString& folder, int namingRule,
                         const QString& prefix) const override;
  QImage applyOutputEffect(const QImage& image, int effect) const override;
  bool saveImageToFile(const QImage& image, const QString& path, int format,
                       int quality) const override;
};
