// Downloads one file over HTTP(S) straight to disk, reporting progress, completion or failure.
// One transfer at a time: a new download ends the running one.
#pragma once

#include <QNetworkReply>
#include <QObject>
#include <QUrl>

class QFile;
class QNetworkAccessManager;

namespace Quendal {

class UpdateDownloader : public QObject {
  Q_OBJECT

 public:
  explicit UpdateDownloader(QObject* parent = nullptr);

  // `timeoutMs` 0 or less: no transfer time-out.
  void download(const QUrl& url, const QString& outputPath, int timeoutMs);
  void abort();

 signals:
  void progress(qint64 bytesReceived, qint64 bytesTotal);
  void finished(const QString& filePath);
  void failed(const QString& error);

 private slots:
  void onReadyRead();
  void onFinished();
  void onError(QNetworkReply::NetworkError code);

 private:
  void releaseReply();
  void releaseFile();

  QNetworkAccessManager* network_;
  QNetworkReply* reply_ = nullptr;
  QFile* file_ = nullptr;
  QString outputPath_;
  int timeoutMs_ = 120000;
};

}  // namespace Quendal
