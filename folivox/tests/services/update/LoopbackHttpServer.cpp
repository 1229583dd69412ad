/*
 * Gathers a connection's bytes until the blank line that ends the HTTP headers, takes the path
 * from the request line, logs it and writes the stored answer, or a 404 if there is none. All of
 * it runs in Qt slots, so the owning thread's event loop has to turn.
 */
#include "LoopbackHttpServer.h"

#include <QTcpSocket>

namespace folivox::testing {

LoopbackHttpServer::LoopbackHttpServer() {
  server_.listen(QHostAddress::LocalHost, 0);
  connect(&server_, &QTcpServer::newConnection, this, &LoopbackHttpServer::onConnection);
}

QString LoopbackHttpServer::url(const QString& path) const {
  return QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path);
}

void LoopbackHttpServer::onConnection() {
  while (QTcpSocket* socket = server_.nextPendingConnection()) {
    // Headers may arrive in several pieces; this buffer joins them and lives until the socket
    // disconnects.
    auto* request = new QByteArray;
    connect(socket, &QTcpSocket::disconnected, socket, [socket, request] {
      delete request;
      socket->deleteLater();
    });
    connect(socket, &QTcpSocket::readyRead, socket, [this, socket, request] {
      request->append(socket->readAll());
      if (!request->contains("\r\n\r\n")) return;
      const QString path = QString::fromLatin1(request->split(' ').value(1));
      request->clear();
      requests_.append(path);
      const Answer answer = answers_.value(path, Answer{404, "not found", false});
      QByteArray reply = "HTTP/1.1 " + QByteArray::number(answer.status) +
                         (answer.status == 200 ? " OK" : " Error") +
                         "\r\nContent-Length: " + QByteArray::number(answer.body.size()) +
                         "\r\nConnection: close\r\n\r\n";
      if (answer.stall) {
        // Content-Length still announces the whole body, so the client keeps waiting for the other
        // half.
        socket->write(reply + answer.body.left(answer.body.size() / 2));
        return;
      }
      socket->write(reply + answer.body);
      socket->disconnectFromHost();
    });
  }
}

}  // namespace folivox::testing
