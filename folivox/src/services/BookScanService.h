// The application's adapter over the SDK's book pipeline.
#pragma once

#include <QObject>

class BookScanService : public QObject {
  Q_OBJECT

 public:
  explicit BookScanService(QObject* parent = nullptr) : QObject(parent) {}
};
