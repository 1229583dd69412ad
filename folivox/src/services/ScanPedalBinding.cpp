/*
 * Converts a pedal binding to a settings map and back, with isValid deciding in both directions
 * whether there is a binding at all. A map that fails a check is read as an empty binding, never
 * as a partly filled one.
 */
#include "services/ScanPedalBinding.h"

namespace {

// The system the bindings are recorded for: our key codes are the Windows ones everywhere.
const QString kPedalRunningPlatform = QStringLiteral("windows");

// An unsigned number within limit, else nothing.
bool readPedalKeyCode(const QVariant& value, unsigned limit, std::uint16_t* code) {
  bool ok = false;
  const qulonglong number = value.toULongLong(&ok);
  // Checked before narrowing: 65549 would otherwise be cut to 16 bits and pass as key 13.
  if (!ok || number > limit) return false;
  *code = static_cast<std::uint16_t>(number);
  return true;
}

}  // namespace

// The gaps are the modifiers of isModifierKey and the codes 0, 27, 231 and 255. Code 27 is Escape,
// which learning passes over as well.
bool ScanPedalBinding::isBindableKey(unsigned vk) {
  return (vk >= 1 && vk <= 15) || (vk >= 19 && vk <= 26) || (vk >= 28 && vk <= 90) ||
         (vk >= 93 && vk <= 159) || (vk >= 166 && vk <= 230) || (vk >= 232 && vk <= 254);
}

bool ScanPedalBinding::isModifierKey(unsigned vk) {
  return (vk >= 16 && vk <= 18) || vk == 91 || vk == 92 || (vk >= 160 && vk <= 165);
}

bool ScanPedalBinding::isValid() const {
  const bool macos = platform == QLatin1String("macos");
  if (platform != QLatin1String("windows") && !macos) return false;
  // Path and family are required under both strategies; only the serial may be empty, and then the
  // strategy must be "path".
  if (path.isEmpty() || family.isEmpty() || !isBindableKey(virtualKey)) return false;
  if (scanCode > 511 || (macos && (scanCode < 4 || scanCode > 231))) return false;
  return strategy == QLatin1String("path") ||
         (strategy == QLatin1String("serial") && !serial.isEmpty());
}

QVariantMap ScanPedalBinding::toVariantMap() const {
  if (!isValid()) return {};
  // The platform decides under which name the code is stored. fromVariantMap looks for scan_code
  // only, since it has already turned away other platforms.
  const bool macos = platform == QLatin1String("macos");
  return {{QStringLiteral("schema"), 1},
          {QStringLiteral("platform"), platform},
          {QStringLiteral("name"), name},
          {QStringLiteral("path"), path},
          {QStringLiteral("family"), family},
          {QStringLiteral("serial"), serial},
          {QStringLiteral("strategy"), strategy},
          {QStringLiteral("virtual_key"), virtualKey},
          {macos ? QStringLiteral("hid_usage") : QStringLiteral("scan_code"), scanCode},
          {QStringLiteral("extended"), extended}};
}

ScanPedalBinding ScanPedalBinding::fromVariantMap(const QVariantMap& map) {
  // A missing schema reads as 0 and is refused too.
  if (map.value(QStringLiteral("schema")).toInt() != 1 ||
      map.value(QStringLiteral("platform")).toString() != kPedalRunningPlatform) {
    return {};
  }
  ScanPedalBinding binding;
  binding.platform = kPedalRunningPlatform;
  binding.name = map.value(QStringLiteral("name")).toString();
  binding.path = map.value(QStringLiteral("path")).toString();
  binding.family = map.value(QStringLiteral("family")).toString();
  binding.serial = map.value(QStringLiteral("serial")).toString();
  binding.strategy = map.value(QStringLiteral("strategy")).toString();
  // A missing or unreadable scan code refuses the map. Taking it as 0 would widen the binding to
  // the virtual key alone.
  if (!readPedalKeyCode(map.value(QStringLiteral("virtual_key")), 254, &binding.virtualKey) ||
      binding.virtualKey == 0 ||
      !readPedalKeyCode(map.value(QStringLiteral("scan_code")), 511, &binding.scanCode)) {
    return {};
  }
  binding.extended = map.value(QStringLiteral("extended")).toBool();
  return binding.isValid() ? binding : ScanPedalBinding{};
}
