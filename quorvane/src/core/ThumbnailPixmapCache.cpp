/*
 * Answers thumbnail requests from memory, or loads them on a worker thread that reads the small
 * PNG from disk or makes it from the source image. loadRequest queues an item and wakes the
 * Loader; processLoadQueue does the slow file work without the lock and posts a LoadResult back.
 * customEvent then runs in the thread that constructed the cache, stores the pixmap and calls the
 * waiting handlers. The item lists, counters and folder are shared between the threads under one
 * mutex. Thumbnail files can also be written directly, without going through the queue.
 */
#include "core/ThumbnailPixmapCache.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QMutex>
#include <QThread>
#include <algorithm>
#include <list>
#include <new>
#include <unordered_map>
#include <vector>

#include "core/ImageLoader.h"
#include "core/OutOfMemoryHandler.h"
#include "core/PayloadEvent.h"
#include "core/RemappablePath.h"
#include "core/SafeFileWriter.h"
#include "imaging/GrayImage.h"
#include "imaging/ScaleToGray.h"

namespace {

// The digest covers the whole path, so equally named files from different folders get different
// thumbnails. The URL-safe alphabet keeps "/" out of the name. Page index 2 of "a.b.tif" at width
// 200 gives "a.b_2_", the digest, then "_q200.png".
QString thumbnailName(const QString& dir, const QSize& maxSize, const ImageId& id) {
  const QByteArray digest =
      QCryptographicHash::hash(id.filePath().toUtf8(), QCryptographicHash::Md5)
          .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
  return dir + "/" + QFileInfo(id.filePath()).completeBaseName() + "_" +
         QString::number(id.zeroBasedPage()) + "_" + QString::fromLatin1(digest) + "_q" +
         QString::number(maxSize.width()) + ".png";
}

struct LoadResult {
  enum Outcome { Loaded = 0, LoadFailed = 1, RequestExpired = 2 };

  ImageId imageId;
  QImage image;
  Outcome outcome;
};

using LoadResultEvent = PayloadEvent<LoadResult>;

}  // namespace

// Lives in the cache's thread and works through the load queue whenever it is woken.
class ThumbnailPixmapCache::Loader : public QObject {
 public:
  explicit Loader(Impl& impl) : m_impl(impl) {}

  bool event(QEvent* event) override;

 private:
  Impl& m_impl;
};

// The cache's thread; as a QObject it stays in the constructing thread and applies results.
class ThumbnailPixmapCache::Impl : public QThread {
 public:
  Impl(const QString& thumbDir, const QSize& maxThumbSize, int pixmapCacheLimit,
       int evictionThreshold);
  ~Impl() override;

  void processLoadQueue();

 protected:
  void run() override;
  void customEvent(QEvent* event) override;

 public:
  // An item goes from Queued to InProgress and then to Loaded or LoadFailed; an expired one is
  // removed instead. LoadFailed lasts until rewriteThumbnail removes the item.
  enum ItemStatus { Queued = 0, InProgress = 1, Loaded = 2, LoadFailed = 3 };

  struct Item {
    ImageId imageId;
    QPixmap pixmap;
    // Weak, so a requester that has gone away is skipped.
    std::vector<std::weak_ptr<CompletionHandler>> completionHandlers;
    // Value of m_totalLoadAttempts when the request was made; the difference to the current value
    // is the request's age.
    int precedingLoadAttempts;
    ItemStatus status;
    // Lets the item be moved or erased without a search; std::list splicing keeps it valid.
    std::list<Item*>::iterator loadQueuePosition;
  };
  using RemovalQueue = std::list<Item>;

  void removeItem(RemovalQueue::iterator item);
  void postResult(const ImageId& imageId, const QImage& image, LoadResult::Outcome outcome);

  QMutex m_mutex;  // guards everything below
  Loader m_loader;
  // Three views of one store: the removal queue owns the items, loaded ones first (oldest at
  // the front); the load queue has the queued items before all others; the hash finds them.
  RemovalQueue m_removalQueue;
  // Plain pointers into m_removalQueue, whose list nodes do not move in memory.
  std::list<Item*> m_loadQueue;
  std::unordered_map<ImageId, RemovalQueue::iterator, ImageIdHash> m_items;
  // The first item that is not loaded, or end() when there is none; loaded items are inserted just
  // before it.
  RemovalQueue::iterator m_endOfLoadedItems;
  QString m_thumbDir;
  QSize m_maxThumbSize;
  int m_pixmapCacheLimit;
  int m_evictionThreshold;
  int m_numQueuedItems = 0;
  int m_numLoadedItems = 0;
  // Serves as the clock for expiry; setThumbDir also pushes it forward.
  int m_totalLoadAttempts = 0;
  bool m_threadStarted = false;
  bool m_shuttingDown = false;
};

bool ThumbnailPixmapCache::Loader::event(QEvent* event) {
  if (event->type() != QEvent::User) {
    return QObject::event(event);
  }
  m_impl.processLoadQueue();
  return true;
}

ThumbnailPixmapCache::Impl::Impl(const QString& thumbDir, const QSize& maxThumbSize,
                                 int pixmapCacheLimit, int evictionThreshold)
    : m_loader(*this),
      m_endOfLoadedItems(m_removalQueue.end()),
      m_thumbDir(RemappablePath::normalize(thumbDir)),
      m_maxThumbSize(maxThumbSize),
      m_pixmapCacheLimit(pixmapCacheLimit),
      m_evictionThreshold(evictionThreshold) {
  // Events posted to the loader are thereby handled in the worker thread, while this object's own
  // events stay in the constructing thread.
  m_loader.moveToThread(this);
}

ThumbnailPixmapCache::Impl::~Impl() {
  {
    QMutexLocker locker(&m_mutex);
    if (m_threadStarted) m_shuttingDown = true;
  }
  // m_shuttingDown stops the queue loop after the load in hand, and quit ends the event loop. The
  // wait is needed because the worker uses the members that are destroyed next.
  quit();
  wait();
}

void ThumbnailPixmapCache::Impl::run() {
  // Handles what was queued before the event loop existed; later requests arrive as events.
  processLoadQueue();
  exec();
}

void ThumbnailPixmapCache::Impl::postResult(const ImageId& imageId, const QImage& image,
                                            LoadResult::Outcome outcome) {
  QCoreApplication::postEvent(this, new LoadResultEvent(LoadResult{imageId, image, outcome}));
}

void ThumbnailPixmapCache::Impl::processLoadQueue() {
  for (;;) {
    try {
      ImageId imageId;
      QString dir;
      QSize maxSize;
      {
        QMutexLocker locker(&m_mutex);
        if (m_shuttingDown || m_loadQueue.empty()) return;
        Item* item = m_loadQueue.front();
        if (item->status != Queued) return;  // Queued items come first: none is left.
        item->status = InProgress;
        --m_numQueuedItems;
        // Moved behind the remaining queued items to keep those at the front, which the early
        // return above relies on.
        m_loadQueue.splice(m_loadQueue.end(), m_loadQueue, item->loadQueuePosition);
        // New requests go to the front, so old ones can wait long. With a threshold of 10, a
        // request made at count 4 expires once the count reaches 15.
        if (m_totalLoadAttempts - item->precedingLoadAttempts > m_evictionThreshold) {
          // Posting under the lock cannot deadlock: the event is only queued here and handled
          // later in the other thread.
          postResult(item->imageId, QImage(), LoadResult::RequestExpired);
          continue;
        }
        ++m_totalLoadAttempts;
        imageId = item->imageId;
        dir = m_thumbDir;
        maxSize = m_maxThumbSize;
      }
      const QString path = thumbnailName(dir, maxSize, imageId);
      // The thumbnail on disk is tried first; the full-size source is decoded only when that file
      // is missing or unreadable.
      QImage image = loadImage(path, 0);
      if (image.isNull()) {
        const QImage source = loadImage(imageId);
        if (!source.isNull()) {
          image = makeThumbnail(source, maxSize);
          // The result is not checked: the image in memory is delivered either way.
          image.save(path, "png");
        }
      }
      postResult(imageId, image, image.isNull() ? LoadResult::LoadFailed : LoadResult::Loaded);
    } catch (const std::bad_alloc&) {
      OutOfMemoryHandler::instance().reportOutOfMemory();
    }
  }
}

void ThumbnailPixmapCache::Impl::removeItem(RemovalQueue::iterator item) {
  if (item->status == Queued) --m_numQueuedItems;
  if (item->status == Loaded) --m_numLoadedItems;
  // The marker must step off the item before the erase, or it would be left dangling.
  if (item == m_endOfLoadedItems) ++m_endOfLoadedItems;
  // The item itself goes last, since its queue position and id are still read here.
  m_loadQueue.erase(item->loadQueuePosition);
  m_items.erase(item->imageId);
  m_removalQueue.erase(item);
}

void ThumbnailPixmapCache::Impl::customEvent(QEvent* event) {
  auto* resultEvent = dynamic_cast<LoadResultEvent*>(event);
  if (!resultEvent) return;
  LoadResult& result = resultEvent->payload();
  // Converted here rather than in the worker because pixmaps belong to the GUI thread.
  const QPixmap pixmap = QPixmap::fromImage(result.image);
  result.image = QImage();

  std::vector<std::weak_ptr<CompletionHandler>> handlers;
  {
    QMutexLocker locker(&m_mutex);
    const auto found = m_items.find(result.imageId);
    // The item may have been removed since the load began; its result is then dropped.
    if (m_shuttingDown || found == m_items.end()) return;
    const RemovalQueue::iterator item = found->second;
    if (!(result.outcome == LoadResult::Loaded && pixmap.isNull())) item->pixmap = pixmap;
    handlers.swap(item->completionHandlers);
    switch (result.outcome) {
      case LoadResult::Loaded:
        // The oldest loaded pixmap makes room (never the item itself, which is not loaded).
        if (m_numLoadedItems > 0 && m_numLoadedItems >= m_pixmapCacheLimit) {
          removeItem(m_removalQueue.begin());
        }
        item->status = Loaded;
        ++m_numLoadedItems;
        // With loaded items L1, L2 and then P1, P2, finishing P1 only moves the marker to P2.
        // Finishing P2 first instead moves it in front of P1, and the marker stays on P1.
        if (item == m_endOfLoadedItems) {
          ++m_endOfLoadedItems;
        } else {
          m_removalQueue.splice(m_endOfLoadedItems, m_removalQueue, item);
        }
        m_loadQueue.splice(m_loadQueue.end(), m_loadQueue, item->loadQueuePosition);
        break;
      case LoadResult::LoadFailed:
        item->status = LoadFailed;
        m_loadQueue.splice(m_loadQueue.end(), m_loadQueue, item->loadQueuePosition);
        break;
      case LoadResult::RequestExpired:
        // Removed rather than marked as failed, so the next request for the image queues a new
        // load.
        removeItem(item);
        break;
    }
  }
  // Called after the lock is released, because a handler may call loadRequest, which takes the
  // same non-recursive mutex.
  for (const std::weak_ptr<CompletionHandler>& weak : handlers) {
    if (const std::shared_ptr<CompletionHandler> handler = weak.lock()) (*handler)(pixmap);
  }
}

ThumbnailPixmapCache::ThumbnailPixmapCache(const QString& thumbDir, const QSize& maxThumbSize,
                                           int pixmapCacheLimit, int evictionThreshold)
    : m_impl(std::make_unique<Impl>(thumbDir, maxThumbSize, pixmapCacheLimit, evictionThreshold)) {
  // Makes the last folder of the path only; the parent must already exist.
  QDir().mkdir(m_impl->m_thumbDir);
}

// Defined here, where Impl is complete, as unique_ptr needs for deleting it.
ThumbnailPixmapCache::~ThumbnailPixmapCache() = default;

void ThumbnailPixmapCache::setThumbDir(const QString& thumbDir) {
  const QString normalized = RemappablePath::normalize(thumbDir);
  QMutexLocker locker(&m_impl->m_mutex);
  if (normalized == m_impl->m_thumbDir) return;
  m_impl->m_thumbDir = normalized;
  // Pushes the clock far enough to expire every request made so far. With a threshold of 10, a
  // count of 6 and an item from count 4, the count becomes 15, and 15 - 4 exceeds 10. Later
  // requests start from 15 and are not affected.
  for (const Impl::Item* item : m_impl->m_loadQueue) {
    m_impl->m_totalLoadAttempts = std::max(
        m_impl->m_totalLoadAttempts, m_impl->m_evictionThreshold + item->precedingLoadAttempts + 1);
  }
}

QString ThumbnailPixmapCache::thumbDir() const {
  QMutexLocker locker(&m_impl->m_mutex);
  return m_impl->m_thumbDir;
}

QString ThumbnailPixmapCache::thumbnailPath(const ImageId& imageId) const {
  QMutexLocker locker(&m_impl->m_mutex);
  return thumbnailName(m_impl->m_thumbDir, m_impl->m_maxThumbSize, imageId);
}

QImage ThumbnailPixmapCache::makeThumbnail(const QImage& image, const QSize& maxSize) {
  // For a limit of 200 x 200, a 150 x 100 image is returned as it is, 1000 x 500 becomes 200 x
  // 100, and 150 x 300 becomes 100 x 200 because one side is too long.
  if (image.width() < maxSize.width() && image.height() < maxSize.height()) {
    return image;
  }
  const QSize target = image.size().scaled(maxSize, Qt::KeepAspectRatio);
  if (image.format() == QImage::Format_Indexed8 && image.isGrayscale()) {
    return imageproc::scaleToGray(imageproc::GrayImage(image), target).toQImage();
  }
  return image.scaled(target, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

void ThumbnailPixmapCache::writeThumbnailIfMissing(const ImageId& imageId, const QImage& image) {
  writeThumbnail(imageId, image, true);
}

void ThumbnailPixmapCache::rewriteThumbnail(const ImageId& imageId, const QImage& image) {
  writeThumbnail(imageId, image, false);
}

void ThumbnailPixmapCache::writeThumbnail(const ImageId& imageId, const QImage& image,
                                          bool onlyIfMissing) {
  if (image.isNull()) {
    return;
  }
  QString path;
  QSize maxSize;
  {
    // Held just long enough to copy the folder and size, so that slow file work does not block
    // requests.
    QMutexLocker locker(&m_impl->m_mutex);
    if (m_impl->m_shuttingDown) return;
    path = thumbnailName(m_impl->m_thumbDir, m_impl->m_maxThumbSize, imageId);
    maxSize = m_impl->m_maxThumbSize;
  }
  if (onlyIfMissing && QFileInfo::exists(path)) {
    return;
  }
  // Encoding happens outside the lock, and a failed write leaves the old file in place.
  SafeFileWriter writer;
  QIODevice* device = writer.beginWrite(path);
  if (!device || !QImageWriter(device, "png").write(makeThumbnail(image, maxSize)) ||
      !writer.commit()) {
    return;
  }
  if (onlyIfMissing) return;
  // The next request loads the new file.
  QMutexLocker locker(&m_impl->m_mutex);
  const auto found = m_impl->m_items.find(imageId);
  // These two states would go on answering from the old file. A queued item needs no change, since
  // it has yet to read the file.
  if (found != m_impl->m_items.end() &&
      (found->second->status == Impl::Loaded || found->second->status == Impl::LoadFailed)) {
    m_impl->removeItem(found->second);
  }
}

// Fills pixmap only when it returns LOADED; otherwise the caller's pixmap is left alone.
ThumbnailPixmapCache::Status ThumbnailPixmapCache::loadRequest(
    const ImageId& imageId, QPixmap& pixmap, const std::weak_ptr<CompletionHandler>& handler) {
  QMutexLocker locker(&m_impl->m_mutex);
  if (m_impl->m_shuttingDown) return LOAD_FAILED;
  const auto found = m_impl->m_items.find(imageId);
  if (found != m_impl->m_items.end()) {
    const Impl::RemovalQueue::iterator item = found->second;
    switch (item->status) {
      case Impl::Loaded:
        pixmap = item->pixmap;
        // Now the most recently used: the last to be dropped.
        m_impl->m_removalQueue.splice(m_impl->m_endOfLoadedItems, m_impl->m_removalQueue, item);
        return LOADED;
      case Impl::LoadFailed:
        return LOAD_FAILED;
      case Impl::Queued:
      case Impl::InProgress:
        // One load serves all requesters of the same image; each handler is kept until the result
        // arrives.
        item->completionHandlers.push_back(handler);
        return QUEUED;
    }
  }

  m_impl->m_removalQueue.push_back(
      Impl::Item{imageId, QPixmap(), {handler}, m_impl->m_totalLoadAttempts, Impl::Queued, {}});
  const Impl::RemovalQueue::iterator item = std::prev(m_impl->m_removalQueue.end());
  // No unloaded item existed before, so this one becomes the boundary after the loaded items.
  if (m_impl->m_endOfLoadedItems == m_impl->m_removalQueue.end()) {
    m_impl->m_endOfLoadedItems = item;
  }
  // The newest request is served first.
  m_impl->m_loadQueue.push_front(&*item);
  item->loadQueuePosition = m_impl->m_loadQueue.begin();
  m_impl->m_items.emplace(imageId, item);
  ++m_impl->m_numQueuedItems;

  if (!m_impl->m_threadStarted) {
    // The thread starts with the first request. The new thread waits for the lock held here, so it
    // finds the item already queued.
    m_impl->start();
    m_impl->m_threadStarted = true;
  }
  // Wakes the loader if it is idle in its event loop; a wake-up that finds nothing queued just
  // returns.
  QCoreApplication::postEvent(&m_impl->m_loader, new QEvent(QEvent::User));
  return QUEUED;
}
