#pragma once

#include <QObject>

// What the host's status bar holds to hear which zone tool is active; zone editors look for it
// in the host's object tree by its type when they are first shown.
class ZoneModeListener : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;
  ~ZoneModeListener() override;
};
