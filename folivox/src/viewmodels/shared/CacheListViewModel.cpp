#include "viewmodels/shared/CacheListViewModel.h"

#include <QDir>
#include <QtConcurrent>

#include "viewmodels/shared/MediaFiles.h"

CacheListViewModel::~CacheListViewModel() { shutdownAndWait(); }

void CacheListViewModel::setCacheDirectory(const QString& folder) {
  folder_ = folder;
  QDir().mkpath(folder);
}

void CacheListViewModel::setMaxCount(int count) {
  maxCount_ = std::max(0, count);
  replaceItems(items_);
}

void CacheListViewModel::replaceItems(QStringList items) {
  if (maxCount_ > 0 && items.size() > maxCount_) items = items.mid(0, maxCount_);
  if (items == items_) return;
  items_ = items;
  emit itemsChanged();
}

void CacheListViewModel::reloadFromDisk() { replaceItems(MediaFiles::listNewestFirst(folder_)); }

void CacheListViewModel::reloadFromDiskAsync() {
  if (isStopping() || folder_.isEmpty()) return;
  const QString folder = folder_;
  // The destructor waits for this task, so `this` outlives it.
  trackFuture(QtConcurrent::run([this, folder] {
    const QStringList items = MediaFiles::listNewestFirst(folder);
    QMetaObject::invokeMethod(
        this, [this, items] { replaceItems(items); }, Qt::QueuedConnection);
  }));
}
