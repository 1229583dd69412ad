// The OCR engine's side of the image-processing service: lives on the service's OCR thread,
// so every SDK OCR call runs there, one after another.
#pragma once

#include <QImage>
#include <QList>
#include <QObject>
#include <QStringList>

class OcrWorker : public QObject {
  Q_OBJECT

 public:
  explicit OcrWorker(QObject* parent = nullptr) : QObject(parent) {}

  // Recognises the images into one file at the path (format: 0 text, 1 Word, 2 Excel). True
  // only when the SDK reported success and the file exists with a size above 0.
  bool exportBatch(const QList<QImage>& images, const QString& path, int format,
                   const QString& language);

 public slots:
  // Emits availabilityChecked, then languagesLoaded when OCR is available.
  void checkAndLoadLanguages();
  // Emits languagesLoaded when OCR is available, nothing otherwise.
  void loadLanguages();

 signals:
  void availabilityChecked(bool available);
  void languagesLoaded(const QStringList& languages);

 private:
  static QStringList readLanguages();
};
