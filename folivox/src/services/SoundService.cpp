#include "services/SoundService.h"

#include <QSoundEffect>
#include <QUrl>

#include "services/ConfigService.h"

namespace {

SoundService* soundService = nullptr;

}  // namespace

void SoundService::initialize(ConfigService* config) {
  if (soundService == nullptr) soundService = new SoundService(config);
}

SoundService* SoundService::instance() { return soundService; }

void SoundService::shutdown() {
  delete soundService;
  soundService = nullptr;
}

SoundService::SoundService(ConfigService* config)
    : config_(config), sound_(new QSoundEffect(this)) {
  sound_->setSource(QUrl(QStringLiteral("qrc:/sounds/Capture.wav")));
  sound_->setVolume(1.0);
}

bool SoundService::isEnabled() const {
  return config_ == nullptr || config_->value(QStringLiteral("General/Sound"), true).toBool();
}

void SoundService::playCaptureSound() {
  if (!isEnabled()) return;
  sound_->play();
}
