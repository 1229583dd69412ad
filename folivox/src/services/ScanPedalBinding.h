// Which physical device and which key a foot pedal is, as stored in the settings.
#pragma once

#include <QString>
#include <QVariantMap>
#include <cstdint>

struct ScanPedalBinding {
  QString name;      // the device's product name, else its family
  QString path;      // where the device is plugged in
  QString family;    // "VID_xxxx&PID_xxxx..."
  QString serial;    // may be empty
  QString strategy;  // "path" or "serial" (family and serial identify the device)
  QString platform = QStringLiteral("windows");
  std::uint16_t virtualKey = 0;
  std::uint16_t scanCode = 0;  // set-1 make code ("macos": HID usage); 0: the virtual key alone
  bool extended = false;

  bool isValid() const;
  // Only a valid binding is written; anything else gives an empty map.
  QVariantMap toVariantMap() const;
  // An empty binding for another schema or platform, out-of-range key codes or an invalid one.
  static ScanPedalBinding fromVariantMap(const QVariantMap& map);

  static bool isBindableKey(unsigned virtualKey);
  static bool isModifierKey(unsigned virtualKey);
};
