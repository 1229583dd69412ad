// Barcode reading for the barcode module.
#pragma once

#include <QObject>

class BarcodeService : public QObject {
  Q_OBJECT

 public:
  explicit BarcodeService(QObject* parent = nullptr) : QObject(parent) {}
};
