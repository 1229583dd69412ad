// Document detection shared by the capture processor and the module view models.
#pragma once

#include <QObject>

class DocumentDetector : public QObject {
  Q_OBJECT

 public:
  explicit DocumentDetector(QObject* parent = nullptr) : QObject(parent) {}
};
