// One camera as one enumeration of the SDK's device list found it. `id` identifies the camera
// across enumerations; positions and SDK indexes change as cameras come and go.
#pragma once

#include <QList>
#include <QMetaType>
#include <QSize>
#include <QString>

struct DeviceInfo {
  int index = -1;       // the SDK index at that enumeration
  QString name;         // the SDK's name, or "Camera <index>"
  QString id;           // the SDK's id, or "device_<index>"; "wifi://<address>" for Wi-Fi cameras
  QString description;  // always empty
  bool available = true;
  QList<QSize> resolutions;  // in the SDK's order; entries whose query failed are skipped
  qint32 isWifi = 0;         // 1 for a Wi-Fi camera
  QString wifiAddress;       // the id after "wifi://" for a Wi-Fi camera, else empty
  int wifiIndex = -1;        // the SDK index of a Wi-Fi camera, else -1
  int transport = 0;         // 1 USB, 2 Wi-Fi, 0 unknown
  quint32 capabilities = 0;  // the bits among 1, 2, 4, 8 and 16 the SDK reports
};

Q_DECLARE_METATYPE(DeviceInfo)
Q_DECLARE_METATYPE(QList<DeviceInfo>)
