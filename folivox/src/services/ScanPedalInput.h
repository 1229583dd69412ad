// A USB foot pedal that presents itself as a keyboard, turned into capture presses: it learns
// which device and which key the pedal is, keeps that binding in the settings and then reports
// each press of exactly that key on exactly that device. The bound device is grabbed, so its
// keys do not also act as ordinary key strokes.
#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

#include "evdev/KeyboardInput.h"
#include "services/ScanPedalBinding.h"

class ConfigService;
class QAbstractButton;

struct RawKeyboardDevice {
  quint64 handle = 0;
  QString path;
  QString product;
  QString family;
  QString serial;
};

class ScanPedalInput : public QObject, private platform::evdev::KeyboardInputListener {
  Q_OBJECT

 public:
  enum BindingStatus {
    StatusListenerUnavailable = 1,
    StatusNotBound = 2,
    StatusDeviceMissing = 3,
    StatusDeviceAmbiguous = 4,
    StatusReady = 5,
  };
  Q_ENUM(BindingStatus)

  // Without an input source the evdev reader is used.
  ScanPedalInput(QWidget* window, std::function<bool()> canCapture, QObject* parent = nullptr,
                 bool listen = true,
                 std::unique_ptr<platform::evdev::KeyboardInput> input = nullptr);
  ~ScanPedalInput() override;

  void setConfigService(ConfigService* service);
  void loadSettings();
  bool saveSettings(bool enabled, const ScanPedalBinding& binding);
  void setEnabled(bool enabled);
  bool clearBinding();

  bool startLearning(std::function<bool()> learnPredicate);
  void stopLearning();
  bool acceptLearnedBinding();
  void refreshDeviceList();

  int bindingStatus() const;
  static QString keyDisplayName(const ScanPedalBinding& binding);
  static QString devicePathFamily(const QString& path);
  // Clicks the button on the next event-loop turn, if it still exists, is enabled and the
  // callback then agrees.
  static void triggerButton(QAbstractButton* button, std::function<bool()> canTrigger);

  ScanPedalBinding binding() const { return m_binding; }
  ScanPedalBinding candidate() const { return m_candidate; }
  bool isListening() const { return m_listening; }
  bool isEnabled() const { return m_enabled; }
  bool isLearning() const { return m_learning; }
  bool isCandidateConfirmed() const { return m_candidateConfirmed; }
  qint64 stateSerial() const { return m_stateSerial; }

 signals:
  void capturePressed();
  void stateChanged();
  void learningCandidateChanged();
  void learningTimedOut();
  void errorOccurred(const QString& message);

 private:
  // Reader notifications; they may come from the reader's thread.
  void keyboardsChanged() override;
  void keyboardRemoved(std::uint64_t handle) override;
  void keyStroke(const platform::evdev::KeyStroke& stroke) override;

  bool handleRawKeyboard(quint64 device, quint16 vk, quint16 makeCode, bool keyUp, bool extended);
  bool handleLearningKey(quint64 device, quint16 vk, quint16 makeCode, bool keyUp, bool extended,
                         bool wasDown, int keysDown);
  QList<quint64> matchingDevices(const ScanPedalBinding& binding) const;
  QList<RawKeyboardDevice> enumerateKeyboards() const;
  void applyDeviceList(const QList<RawKeyboardDevice>& devices);
  void handleDeviceRemoved(quint64 handle);
  void clearCandidate();
  void changeState();
  // Only the one device the stored binding matches is kept from other readers.
  void updateGrab();

  QPointer<QWidget> m_window;
  QPointer<ConfigService> m_configService;
  std::function<bool()> m_canCapture;
  std::function<bool()> m_learnPredicate;
  QHash<quint64, RawKeyboardDevice> m_devices;
  QHash<quint64, QSet<quint32>> m_pressedKeys;
  ScanPedalBinding m_binding;
  ScanPedalBinding m_candidate;
  quint64 m_candidateDevice = 0;
  QTimer m_learnTimer;
  qint64 m_stateSerial = 0;
  bool m_registered = false;
  bool m_listening = false;
  bool m_enabled = true;
  bool m_learning = false;
  bool m_candidateConfirmed = false;
  bool m_conflict = false;
  bool m_saving = false;
  std::unique_ptr<platform::evdev::KeyboardInput> m_input;
};
