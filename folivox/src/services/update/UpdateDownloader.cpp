/*
 * Streams a reply into a file as data arrives and ends a started transfer with finished or failed,
 * unless it is aborted. reply_ and file_ are set only while a transfer runs, and both are released
 * before the final signal goes out, so a slot may start the next download at once. abort() and a
 * new download drop the running transfer without a signal.
 */
#include "services/update/UpdateDownloader.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkRequest>

namespace Quendal {

UpdateDownloader::UpdateDownloader(QObject* parent)
    : QObject(parent), network_(new QNetworkAccessManager(this)) {}

void UpdateDownloader::download(const QUrl& url, const QString& outputPath, int timeoutMs) {
  qInfo() << "[UpdateDownloader]"
          << "Download:" << url.toString() << "->" << outputPath << "timeout:" << timeoutMs << "ms";
  abort();
  outputPath_ = outputPath;
  timeoutMs_ = timeoutMs;
  QDir().mkpath(QFileInfo(outputPath).absolutePath());

  file_ = new QFile(outputPath, this);
  if (!file_->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    delete file_;
    file_ = nullptr;
    emit failed(QStringLiteral("Cannot open file: ") + outputPath);
    return;
  }
  QNetworkRequest request(url);
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                       QNetworkRequest::NoLessSafeRedirectPolicy);
  // Qt's transfer time-out counts time without any bytes moving, so a slow but steady download is
  // not cut off.
  if (timeoutMs > 0) request.setTransferTimeout(timeoutMs);
  reply_ = network_->get(request);
  connect(reply_, &QNetworkReply::readyRead, this, &UpdateDownloader::onReadyRead);
  connect(reply_, &QNetworkReply::finished, this, &UpdateDownloader::onFinished);
  connect(reply_, &QNetworkReply::downloadProgress, this, &UpdateDownloader::progress);
  connect(reply_, &QNetworkReply::errorOccurred, this, &UpdateDownloader::onError);
}

void UpdateDownloader::releaseReply() {
  if (!reply_) return;
  QNetworkReply* reply = reply_;
  // QNetworkReply::abort() emits its error and finished signals itself, so the member is cleared
  // and the slots are disconnected first; otherwise onError would be entered again from inside
  // this call.
  reply_ = nullptr;
  reply->disconnect(this);
  reply->abort();
  reply->deleteLater();
}

void UpdateDownloader::releaseFile() {
  if (!file_) return;
  file_->close();
  file_->deleteLater();
  file_ = nullptr;
}

void UpdateDownloader::abort() {
  releaseReply();
  releaseFile();
}

void UpdateDownloader::onReadyRead() {
  if (file_ && reply_) file_->write(reply_->readAll());
}

void UpdateDownloader::onError(QNetworkReply::NetworkError) {
  // The text is taken before abort(), which clears reply_.
  const QString error = reply_ ? reply_->errorString() : QStringLiteral("Download error");
  abort();
  emit failed(error);
}

void UpdateDownloader::onFinished() {
  if (!reply_) return;
  if (reply_->error() != QNetworkReply::NoError) {
    qWarning() << "[UpdateDownloader]"
               << "Download failed:" << reply_->errorString();
    onError(reply_->error());
    return;
  }
  // Picks up bytes not yet read by onReadyRead. An empty read writes 0 bytes and still counts as
  // written, so the size on disk decides below.
  const bool written = file_->write(reply_->readAll()) >= 0 && file_->flush();
  file_->close();
  if (written && QFileInfo(outputPath_).size() > 0) {
    abort();
    emit finished(outputPath_);
    return;
  }
  qWarning() << "[UpdateDownloader]"
             << "Download produced empty file:" << outputPath_;
  abort();
  emit failed(written ? QStringLiteral("Downloaded file is empty")
                      : QStringLiteral("Cannot write file: ") + outputPath_);
}

}  // namespace Quendal
