// A small HTTP server on 127.0.0.1 for the update client's tests: fixed answers per path
// (status and body), answers that stall half way, and a log of the paths asked for.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QStringList>
#include <QTcpServer>

namespace folivox::testing {

class LoopbackHttpServer : public QObject {
  Q_OBJECT

 public:
  struct Answer {
    int status = 200;
    QByteArray body;
    bool stall = false;  // sends the headers and half the body, then nothing more
  };

  LoopbackHttpServer();

  void serve(const QString& path, const QByteArray& body) { answers_[path] = {200, body, false}; }
  void answer(const QString& path, const Answer& answer) { answers_[path] = answer; }
  QString url(const QString& path) const;
  const QStringList& requests() const { return requests_; }

 private:
  void onConnection();

  QTcpServer server_;
  QHash<QString, Answer> answers_;
  QStringList requests_;
};

}  // namespace folivox::testing
