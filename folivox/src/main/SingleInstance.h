// One running application per user: a lock file and a local server in the user's runtime
// folder. A second start pokes the server so the first instance raises its window.
#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>

class QLocalServer;

class SingleInstance : public QObject {
  Q_OBJECT

 public:
  // `folder` holds "<key>.lock" and the server socket "<key>.server".
  SingleInstance(const QString& key, const QString& folder);
  ~SingleInstance() override;

  // Takes the lock (waiting at most 100 ms); on success clears a server left by a crashed
  // instance and listens.
  bool tryAcquire();
  // For the second instance: connects to the first one's server once (at most 500 ms).
  void pokeRunningInstance();
  QString lockFilePath() const { return lockFilePath_; }
  QString serverName() const { return serverName_; }

 signals:
  void raiseRequested();

 private:
  QString key_;
  QString lockFilePath_;
  QString serverName_;
  QLockFile lock_;
  QLocalServer* server_ = nullptr;
};
