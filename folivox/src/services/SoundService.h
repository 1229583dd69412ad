// The shutter sound every capture plays unless "General/Sound" is off. One per process,
// between the module manager's construction and its shut-down.
#pragma once

#include <QObject>

class ConfigService;
class QSoundEffect;

class SoundService : public QObject {
  Q_OBJECT

 public:
  static void initialize(ConfigService* config);
  static SoundService* instance();
  static void shutdown();

  // Read at every call, so a change takes effect at the next capture.
  bool isEnabled() const;
  // Silent, without error, where the machine has no audio output.
  void playCaptureSound();

 private:
  explicit SoundService(ConfigService* config);

  ConfigService* config_;
  QSoundEffect* sound_;
};
