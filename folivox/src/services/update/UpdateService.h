// The update service's entry point; the manifest check, download and helper launch join it.
#pragma once

#include <QObject>

class ConfigService;

namespace Quendal {

class UpdateService : public QObject {
  Q_OBJECT

 public:
  enum class State { Idle, Checking, Failed };

  explicit UpdateService(ConfigService* config, QObject* parent = nullptr);

  // Starts a manifest check when idle or failed; otherwise does nothing.
  void checkForUpdates();
  State state() const { return state_; }

 signals:
  void checkStarted();

 private:
  ConfigService* config_;
  State state_ = State::Idle;
};

}  // namespace Quendal
