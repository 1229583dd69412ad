// Captures of a module that could not be saved (a full disk, a folder gone), kept until one of
// the module's later captures saves them: as PNG files in a folder of the module's cache, so
// they outlive a restart, or in memory when that folder cannot take them either. The module's
// capture tasks run one at a time; any thread may call.
#pragma once

#include <QImage>
#include <QList>
#include <QMutex>
#include <QPair>
#include <QString>
#include <functional>

class UnsavedCaptures {
 public:
  // Captures kept in memory at most: a capture beyond them is lost, and the caller says so.
  static constexpr int kMostInMemory = 16;

  // Takes over the captures an earlier run kept in `folder`.
  explicit UnsavedCaptures(const QString& folder);

  // False when the capture could be kept neither in the folder nor in memory.
  bool keep(const QImage& image);
  // Saves the kept captures, oldest first, with `save` (the path written, or empty) until one
  // fails; that one and the rest stay kept. The saved images with their paths, in order.
  QList<QPair<QImage, QString>> saveKept(const std::function<QString(const QImage&)>& save);
  int count() const;
  QString folder() const { return folder_; }

 private:
  struct Kept {
    QImage image;  // null until read back from `file`
    QString file;  // empty: in memory only
  };
  QString writeFile(const QImage& image) const;
  static QImage imageOf(const Kept& kept);

  const QString folder_;
  mutable QMutex mutex_;  // guards kept_
  QList<Kept> kept_;
};
