/*
 * Holds a lock file for as long as the object lives and, once the lock is won, a local server on
 * which a bare connection means "raise the window"; no bytes are exchanged. The lock alone decides
 * who is first, so tryAcquire() touches the server name only after winning it.
 */
#include "main/SingleInstance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>

SingleInstance::SingleInstance(const QString& key, const QString& folder)
    : key_(key),
      lockFilePath_(folder + QLatin1Char('/') + key + QStringLiteral(".lock")),
      serverName_(folder + QLatin1Char('/') + key + QStringLiteral(".server")),
      lock_(lockFilePath_) {
  QDir().mkpath(folder);
  // A lock is never stale by age; one whose owner died is taken over by QLockFile itself.
  lock_.setStaleLockTime(0);
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::tryAcquire() {
  if (!lock_.tryLock(100)) return false;
  // Must stay behind the lock: removing the name earlier would cut a running instance off from
  // later starts.
  QLocalServer::removeServer(serverName_);
  server_ = new QLocalServer(this);
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  server_->listen(serverName_);
  connect(server_, &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* connection = server_->nextPendingConnection()) {
      connection->deleteLater();
      emit raiseRequested();
    }
  });
  return true;
}

void SingleInstance::pokeRunningInstance() {
  QLocalSocket socket;
  socket.connectToServer(serverName_, QIODevice::ReadWrite);
  // Blocks here because the second process pokes before it has an event loop.
  socket.waitForConnected(500);
  socket.disconnectFromServer();
}
