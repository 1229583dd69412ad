/*
 * Follows key strokes per keyboard and turns the first press of the bound key into capturePressed,
 * or, while learning, into a candidate binding. The reader's callbacks are moved to this object's
 * thread, where the device table, the pressed keys and the learning state are used. A binding
 * counts only while exactly one known device matches it. Changes of settings, learning state or
 * devices renew the grab and then emit stateChanged.
 */
#include "services/ScanPedalInput.h"

#include <QAbstractButton>
#include <QRegularExpression>

#include "services/ConfigService.h"

namespace {

const QString kPedalEnabledKey = QStringLiteral("ScanPedal/enabled");
const QString kPedalBindingKey = QStringLiteral("ScanPedal/binding");
constexpr int kPedalLearnTimeoutMs = 15000;
constexpr quint16 kVirtualKeyEscape = 27;

// The lowest bit holds the extended flag, so two keys with one make code stay apart: make code 28
// gives 56, extended 57. Without a make code the virtual key takes its place.
quint32 pedalKeyIdentity(quint16 vk, quint16 makeCode, bool extended) {
  return (makeCode != 0 ? makeCode : vk) * 2u + (extended ? 1u : 0u);
}

}  // namespace

ScanPedalInput::ScanPedalInput(QWidget* window, std::function<bool()> canCapture, QObject* parent,
                               bool listen, std::unique_ptr<platform::evdev::KeyboardInput> input)
    : QObject(parent), m_window(window), m_canCapture(std::move(canCapture)) {
  m_learnTimer.setSingleShot(true);
  m_learnTimer.setInterval(kPedalLearnTimeoutMs);
  connect(&m_learnTimer, &QTimer::timeout, this, [this] {
    stopLearning();
    emit learningTimedOut();
  });
  // Without a listener m_input stays null, startLearning refuses and bindingStatus reports
  // StatusListenerUnavailable; settings still load and save.
  if (!listen || !window) return;
  m_input = input ? std::move(input) : platform::evdev::createKeyboardInput();
  if (!m_input->start(this)) {
    m_input.reset();
    qWarning() << "Scan pedal listener registration failed: no readable keyboard device";
    return;
  }
  // Must be set before refreshDeviceList, which does nothing while it is false.
  m_registered = true;
  m_listening = true;
  refreshDeviceList();
  qInfo() << "Scan pedal listener ready; explicit device/key binding required";
}

ScanPedalInput::~ScanPedalInput() {
  // The reader stops before anything it reports to goes away.
  if (m_input) m_input->grab(0);
  m_input.reset();
}

void ScanPedalInput::setConfigService(ConfigService* service) {
  if (m_configService) disconnect(m_configService, nullptr, this, nullptr);
  m_configService = service;
  if (service) {
    connect(service, &ConfigService::configChanged, this, [this](const QString& key) {
      // saveSettings writes two keys in turn. Reloading on its own change signal would read a
      // half-written pair and end learning.
      if (!m_saving && key.startsWith(QLatin1String("ScanPedal/"))) loadSettings();
    });
  }
  loadSettings();
}

void ScanPedalInput::loadSettings() {
  // An unfinished candidate is dropped, as the settings it was meant to replace have changed.
  stopLearning();
  m_enabled = m_configService ? m_configService->value(kPedalEnabledKey, true).toBool() : true;
  m_binding =
      m_configService
          ? ScanPedalBinding::fromVariantMap(m_configService->value(kPedalBindingKey).toMap())
          : ScanPedalBinding{};
  changeState();
}

// Writes both values and takes them over in the members only after the save succeeded, so a
// failure leaves the running state as it was. An invalid binding is stored as an empty map, which
// reads back as unbound.
bool ScanPedalInput::saveSettings(bool enabled, const ScanPedalBinding& binding) {
  if (!m_configService) return false;
  m_saving = true;
  const QVariant oldEnabled = m_configService->value(kPedalEnabledKey);
  const QVariant oldBinding = m_configService->value(kPedalBindingKey);
  m_configService->setValue(kPedalEnabledKey, enabled);
  m_configService->setValue(kPedalBindingKey, binding.toVariantMap());
  const bool saved = m_configService->save();
  if (!saved) {
    // Put back while m_saving is still set, so the rollback doesn't trigger a reload either.
    m_configService->setValue(kPedalEnabledKey, oldEnabled);
    m_configService->setValue(kPedalBindingKey, oldBinding);
  }
  m_saving = false;
  if (!saved) {
    emit errorOccurred(tr("保存失败，请重试。"));
    return false;
  }
  m_enabled = enabled;
  m_binding = binding;
  changeState();
  return true;
}

void ScanPedalInput::setEnabled(bool enabled) { saveSettings(enabled, m_binding); }

bool ScanPedalInput::clearBinding() {
  if (!saveSettings(m_enabled, ScanPedalBinding{})) return false;
  stopLearning();
  return true;
}

bool ScanPedalInput::startLearning(std::function<bool()> learnPredicate) {
  if (!m_listening || m_learning) return false;
  // Asked again on each key stroke, so learning can be held off without being ended.
  m_learnPredicate = std::move(learnPredicate);
  m_learning = true;
  m_candidateConfirmed = false;
  m_conflict = false;
  clearCandidate();
  m_learnTimer.start();
  changeState();
  return true;
}

void ScanPedalInput::stopLearning() {
  if (!m_learning) return;
  m_learning = false;
  m_candidateConfirmed = false;
  m_conflict = false;
  clearCandidate();
  m_learnPredicate = nullptr;
  m_learnTimer.stop();
  changeState();
}

bool ScanPedalInput::acceptLearnedBinding() {
  if (!m_learning || !m_candidateConfirmed) return false;
  // The devices may have changed since the key was confirmed; the list must hold the candidate's
  // device and no other.
  if (matchingDevices(m_candidate) != QList<quint64>{m_candidateDevice}) return false;
  // Save first: stopLearning clears m_candidate, and after a failed save the candidate stays for
  // another try.
  if (!saveSettings(true, m_candidate)) return false;
  stopLearning();
  return true;
}

void ScanPedalInput::refreshDeviceList() {
  if (m_registered) applyDeviceList(enumerateKeyboards());
}

int ScanPedalInput::bindingStatus() const {
  if (!m_listening) return StatusListenerUnavailable;
  if (!m_binding.isValid()) return StatusNotBound;
  // m_enabled plays no part here, so a switched-off pedal can still report StatusReady.
  switch (matchingDevices(m_binding).size()) {
    case 0:
      return StatusDeviceMissing;
    case 1:
      return StatusReady;
    default:
      return StatusDeviceAmbiguous;
  }
}

QString ScanPedalInput::keyDisplayName(const ScanPedalBinding& binding) {
  if (!binding.isValid()) return {};
  const unsigned vk = binding.virtualKey;
  QString text;
  if (vk == 8) {
    text = QStringLiteral("Backspace");
  } else if (vk == 9) {
    text = QStringLiteral("Tab");
  } else if (vk == 13) {
    text = binding.extended ? QStringLiteral("Num Enter") : QStringLiteral("Enter");
  } else if (vk == 32) {
    text = QStringLiteral("Space");
  } else if (vk >= 48 && vk <= 90) {
    // Codes of digits and capital letters equal their characters: 65 is "A".
    text = QChar(vk);
  } else if (vk >= 112 && vk <= 135) {
    // 112 gives F1 and 135 gives F24.
    text = QStringLiteral("F%1").arg(vk - 111);
  } else {
    // Two hex digits, upper-cased at the end along with the prefix: 186 shows as "VK 0XBA".
    text = QStringLiteral("VK 0x%1").arg(vk, 2, 16, QLatin1Char('0'));
  }
  return text.toUpper();
}

QString ScanPedalInput::devicePathFamily(const QString& path) {
  // For "hid#vid_1234&pid_abcd&mi_00#7" this gives "VID_1234&PID_ABCD&MI_00". A path without such
  // a part falls back to its second "#" section.
  static const QRegularExpression pattern(QStringLiteral("VID_[0-9A-F]{4}&PID_[0-9A-F]{4}[^#]*"));
  const QString upper = path.toUpper();
  const QRegularExpressionMatch match = pattern.match(upper);
  if (match.hasMatch()) return match.captured(0);
  return upper.section(QLatin1Char('#'), 1, 1);
}

void ScanPedalInput::triggerButton(QAbstractButton* button, std::function<bool()> canTrigger) {
  if (!button || !button->isEnabled()) return;
  QPointer<QAbstractButton> guarded(button);
  // The click waits for the event loop, and the button's state and the predicate are checked again
  // then, as both may have changed. An empty predicate means no click.
  QTimer::singleShot(0, button, [guarded, canTrigger = std::move(canTrigger)] {
    if (guarded && guarded->isEnabled() && canTrigger && canTrigger()) guarded->click();
  });
}

void ScanPedalInput::keyboardsChanged() {
  // Runs at once when called in this object's thread and is queued otherwise, so the members need
  // no lock.
  QMetaObject::invokeMethod(this, [this] { refreshDeviceList(); });
}

void ScanPedalInput::keyboardRemoved(std::uint64_t handle) {
  QMetaObject::invokeMethod(this, [this, handle] { handleDeviceRemoved(handle); });
}

void ScanPedalInput::keyStroke(const platform::evdev::KeyStroke& stroke) {
  QMetaObject::invokeMethod(this, [this, stroke] {
    // A stroke may come from a device the table doesn't know yet; without the refresh
    // handleRawKeyboard would drop it.
    if (!m_devices.contains(stroke.device)) refreshDeviceList();
    handleRawKeyboard(stroke.device, stroke.virtualKey, stroke.scanCode, stroke.keyUp,
                      stroke.extended);
  });
}

// Returns whether the stroke was used up by learning or by the binding. Pressed keys are recorded
// before either is looked at, even while the pedal is disabled, so learning knows which keys are
// already held.
bool ScanPedalInput::handleRawKeyboard(quint64 device, quint16 vk, quint16 makeCode, bool keyUp,
                                       bool extended) {
  if (device == 0 || vk == 0 || vk == 255 || !m_devices.contains(device)) return false;
  const quint32 id = pedalKeyIdentity(vk, makeCode, extended);
  QSet<quint32>& pressed = m_pressedKeys[device];
  // Read before the set changes; a press of a key already down is a repeat.
  const bool wasDown = pressed.contains(id);
  if (keyUp) {
    pressed.remove(id);
  } else {
    pressed.insert(id);
  }
  int keysDown = 0;
  // Counts over all devices, so a key held on another keyboard also disturbs learning.
  for (const QSet<quint32>& keys : qAsConst(m_pressedKeys)) keysDown += keys.size();

  if (m_learning)
    return handleLearningKey(device, vk, makeCode, keyUp, extended, wasDown, keysDown);

  // Comparing with a one-element list demands both that the match is unique and that it is this
  // device.
  if (!m_enabled || !m_binding.isValid() || matchingDevices(m_binding) != QList<quint64>{device}) {
    return false;
  }
  // With a scan code the virtual key isn't compared, only the physical key and its extended flag.
  const bool hit = m_binding.scanCode == 0
                       ? vk == m_binding.virtualKey
                       : makeCode == m_binding.scanCode && extended == m_binding.extended;
  if (!hit) return false;
  // Holding the pedal down repeats the key; only the first press captures.
  if (!keyUp && !wasDown && m_canCapture && m_canCapture()) emit capturePressed();
  return true;
}

// A press stores a candidate and the release of that same key confirms it, provided nothing else
// is down. Once confirmed, further keys are swallowed and can't replace it.
bool ScanPedalInput::handleLearningKey(quint64 device, quint16 vk, quint16 makeCode, bool keyUp,
                                       bool extended, bool wasDown, int keysDown) {
  if (vk == kVirtualKeyEscape) return false;
  if (!m_learnPredicate || !m_learnPredicate()) {
    if (!m_candidateConfirmed) clearCandidate();
    return false;
  }
  if (m_candidateConfirmed) return true;
  // The conflict lasts until every key is up. With A and then B pressed, releasing B leaves one
  // key down, and only releasing A clears it; neither release can confirm a candidate.
  if (ScanPedalBinding::isModifierKey(vk) || keysDown > 1) {
    m_conflict = true;
    clearCandidate();
    emit errorOccurred(tr("请只踩踏一个按键，不要同时按其他键。"));
  }
  if (m_conflict) {
    if (keysDown == 0) m_conflict = false;
    return true;
  }
  if (keyUp) {
    if (device == m_candidateDevice && m_candidate.isValid() && m_candidate.virtualKey == vk &&
        m_candidate.scanCode == makeCode && m_candidate.extended == extended && keysDown == 0) {
      m_candidateConfirmed = true;
      // A confirmed candidate may wait for acceptance without running into the timeout.
      m_learnTimer.stop();
      emit learningCandidateChanged();
    }
    return true;
  }
  if (wasDown || !ScanPedalBinding::isBindableKey(vk)) return true;
  const RawKeyboardDevice& record = m_devices[device];
  ScanPedalBinding candidate;
  candidate.name = record.product;
  candidate.path = record.path;
  candidate.family = record.family;
  candidate.serial = record.serial;
  candidate.virtualKey = vk;
  candidate.scanCode = makeCode;
  candidate.extended = extended;
  candidate.strategy = QStringLiteral("path");
  if (!record.serial.isEmpty()) {
    int sameIdentity = 0;
    for (const RawKeyboardDevice& other : qAsConst(m_devices)) {
      sameIdentity += other.family == record.family && other.serial == record.serial;
    }
    // The count includes the device itself, so 1 means the serial is unique and the pedal is found
    // again on another port. With two equal serials the path has to tell them apart.
    if (sameIdentity == 1) candidate.strategy = QStringLiteral("serial");
  }
  m_candidate = candidate;
  m_candidateDevice = device;
  return true;
}

QList<quint64> ScanPedalInput::matchingDevices(const ScanPedalBinding& binding) const {
  QList<quint64> matches;
  if (!binding.isValid()) return matches;
  const bool bySerial = binding.strategy == QLatin1String("serial");
  for (auto it = m_devices.cbegin(); it != m_devices.cend(); ++it) {
    const RawKeyboardDevice& device = it.value();
    const bool match = bySerial ? device.family == binding.family && device.serial == binding.serial
                                : device.path.compare(binding.path, Qt::CaseInsensitive) == 0;
    if (match) matches.append(it.key());
  }
  return matches;
}

QList<RawKeyboardDevice> ScanPedalInput::enumerateKeyboards() const {
  QList<RawKeyboardDevice> list;
  if (!m_input) return list;
  for (const platform::evdev::KeyboardDevice& device : m_input->keyboards()) {
    list.append({device.handle, QString::fromStdString(device.path),
                 QString::fromStdString(device.product), QString::fromStdString(device.family),
                 QString::fromStdString(device.serial)});
  }
  return list;
}

void ScanPedalInput::applyDeviceList(const QList<RawKeyboardDevice>& devices) {
  QHash<quint64, RawKeyboardDevice> table;
  for (RawKeyboardDevice device : devices) {
    // Handle 0 stands for no device here, and a device without a path can't be bound.
    if (device.handle == 0 || device.path.isEmpty()) continue;
    if (device.family.isEmpty()) device.family = devicePathFamily(device.path);
    // Comes after the family is filled in, since the product falls back to it.
    if (device.product.isEmpty()) device.product = device.family;
    table.insert(device.handle, device);
  }
  for (auto it = m_pressedKeys.begin(); it != m_pressedKeys.end();) {
    // No release will come from a device that is gone; its keys would keep the count above zero
    // and block learning.
    it = table.contains(it.key()) ? std::next(it) : m_pressedKeys.erase(it);
  }
  m_devices = table;
  ++m_stateSerial;
  // The candidate's device has gone or is no longer the only match, so the key must be pressed
  // again. The timer restarts because confirming had stopped it.
  if (m_learning && m_candidate.isValid() &&
      matchingDevices(m_candidate) != QList<quint64>{m_candidateDevice}) {
    clearCandidate();
    m_candidateConfirmed = false;
    m_learnTimer.start();
    emit learningCandidateChanged();
  }
  updateGrab();
  emit stateChanged();
}

void ScanPedalInput::handleDeviceRemoved(quint64 handle) {
  QList<RawKeyboardDevice> remaining;
  for (const RawKeyboardDevice& device : qAsConst(m_devices)) {
    if (device.handle != handle) remaining.append(device);
  }
  // Built from the known table rather than a new enumeration, so the removed handle can't come
  // back through it.
  m_pressedKeys.remove(handle);
  applyDeviceList(remaining);
}

void ScanPedalInput::clearCandidate() {
  m_candidate = ScanPedalBinding{};
  m_candidateDevice = 0;
}

void ScanPedalInput::changeState() {
  ++m_stateSerial;
  updateGrab();
  emit stateChanged();
}

void ScanPedalInput::updateGrab() {
  if (!m_input) return;
  const QList<quint64> matches = matchingDevices(m_binding);
  // Follows the stored binding, not a learning candidate. With no match, several matches or the
  // pedal disabled it passes 0, as the destructor does.
  m_input->grab(m_enabled && matches.size() == 1 ? matches.first() : 0);
}
