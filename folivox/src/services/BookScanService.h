// The application's adapter over the SDK's book pipeline.
#pragma once

#include <QObject>
#include <QString>

class BookScanService : public QObject {
  Q_OBJECT

 public:
  explicit BookScanService(QObject* parent = nullptr) : QObject(parent) {}

  // The stamp (seal) detector model "seal_detector.onnx": QUENDAL_BOOKSCAN_SEAL_MODEL when set,
  // else in the folder QUENDAL_BOOKSCAN_MODEL_DIR names, else in "bookscan-models" (or
  // "../Resources/bookscan-models") beside the executable.
  static QString sealModelPath();
};
