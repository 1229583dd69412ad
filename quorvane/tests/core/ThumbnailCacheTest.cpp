/*
 * Exercises the thumbnail cache on disk and in memory with real files in temporary folders. Static
 * and direct calls check sizes, file names and writing; the fixture tests send load requests,
 * whose results come back as events and so need processThumbnailEventsUntil() to arrive. Where a
 * test depends on requests waiting in the queue, LoaderGate stops the loader at a known point, the
 * test sets up its case, and release() lets the work go on.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <functional>
#include <vector>

#include "TestApplication.h"
#include "core/ThumbnailPixmapCache.h"

namespace {

QImage rgb(int w, int h, QRgb color) {
  QImage image(w, h, QImage::Format_RGB32);
  // A new QImage holds uninitialised pixels, so the fill is what makes the colour checks
  // repeatable.
  image.fill(color);
  return image;
}

struct SizeCase {
  QSize source;
  QSize thumbnail;
};

TEST(ThumbnailCacheTest, ThumbnailSizes) {
  const SizeCase cases[] = {{{150, 100}, {150, 100}},
                            {{400, 300}, {200, 150}},
                            {{200, 100}, {200, 100}},
                            {{100, 800}, {25, 200}}};
  for (const SizeCase& c : cases) {
    // The image is fitted into 200 x 200 with its proportions kept, and never enlarged here. 400 x
    // 300 is halved to 200 x 150, 100 x 800 shrinks by four to 25 x 200, and 150 x 100 stays as it
    // is.
    EXPECT_EQ(ThumbnailPixmapCache::makeThumbnail(rgb(c.source.width(), c.source.height(), 0),
                                                  QSize(200, 200))
                  .size(),
              c.thumbnail);
  }
  // A paletted source must give a paletted thumbnail, although scaling could easily turn it into
  // full colour.
  QImage gray = rgb(400, 300, 0).convertToFormat(QImage::Format_Indexed8);
  EXPECT_EQ(ThumbnailPixmapCache::makeThumbnail(gray, QSize(200, 200)).format(),
            QImage::Format_Indexed8);
}

TEST(ThumbnailCacheTest, NamesSharePagesZeroAndOneAndTellFoldersApart) {
  QTemporaryDir dir;
  const ThumbnailPixmapCache cache(dir.path() + "/thumbs", QSize(200, 200), 100, 50);
  EXPECT_TRUE(QFileInfo(dir.path() + "/thumbs").isDir());
  const QString page0 = cache.thumbnailPath(ImageId("/scans/a/page.tif", 0));
  // The number in the name is the page less one, but not below 0: pages 0 and 1 give 0, page 2
  // gives 1.
  EXPECT_EQ(page0, cache.thumbnailPath(ImageId("/scans/a/page.tif", 1)));
  EXPECT_TRUE(cache.thumbnailPath(ImageId("/scans/a/page.tif", 2)).contains("/page_1_"));
  EXPECT_TRUE(page0.startsWith(dir.path() + "/thumbs/page_0_"));
  EXPECT_TRUE(page0.endsWith("_q200.png"));
  // Equal file names in different folders must not share a thumbnail, so the folder takes part in
  // the name.
  EXPECT_NE(page0, cache.thumbnailPath(ImageId("/scans/b/page.tif", 0)));
  EXPECT_FALSE(page0.contains('='));
}

TEST(ThumbnailCacheTest, WriteOnceRewriteAlwaysAndNullImagesWriteNothing) {
  QTemporaryDir dir;
  ThumbnailPixmapCache cache(dir.path(), QSize(200, 200), 100, 50);
  const ImageId id("/scans/page.png", 0);
  cache.writeThumbnailIfMissing(id, QImage());
  EXPECT_FALSE(QFileInfo::exists(cache.thumbnailPath(id)));

  cache.writeThumbnailIfMissing(id, rgb(400, 300, qRgb(255, 0, 0)));
  EXPECT_EQ(QImage(cache.thumbnailPath(id)).size(), QSize(200, 150));
  // The blue image is ignored because a file exists: the pixel stays red until rewriteThumbnail()
  // replaces it.
  cache.writeThumbnailIfMissing(id, rgb(40, 30, qRgb(0, 0, 255)));
  EXPECT_EQ(QImage(cache.thumbnailPath(id)).pixel(0, 0), qRgb(255, 0, 0));
  cache.rewriteThumbnail(id, rgb(40, 30, qRgb(0, 0, 255)));
  EXPECT_EQ(QImage(cache.thumbnailPath(id)).pixel(0, 0), qRgb(0, 0, 255));

  // The path is tidied as text: the ".." cancels "other", a folder the test never creates.
  cache.setThumbDir(dir.path() + "/other/../moved");
  EXPECT_EQ(cache.thumbDir(), dir.path() + "/moved");
}

// Records the pixmaps a request is answered with.
class Answers : public ThumbnailPixmapCache::CompletionHandler {
 public:
  // Null pixmaps are recorded too, so a failed or expired request can be told from one not
  // answered yet.
  void operator()(const QPixmap& pixmap) override { pixmaps.push_back(pixmap); }
  std::vector<QPixmap> pixmaps;
};

// Delivers the loader's results; a generous limit only guards against a hang.
void processThumbnailEventsUntil(const std::function<bool()>& done) {
  QDeadlineTimer limit(30000);
  // The condition is tested before events are processed and is not called again once true;
  // LoaderGate relies on this because its condition opens a descriptor. Reaching the limit is not
  // reported, so callers must check the outcome themselves.
  while (!done() && !limit.hasExpired()) {
    testApplication().processEvents(QEventLoop::AllEvents, 20);
  }
}

// GoogleTest builds a new fixture for each test, so the tests do not see each other's files.
class ThumbnailPixmapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Comes first because a QPixmap cannot be used without a GUI application.
    testApplication();
    ASSERT_TRUE(m_dir.isValid());
  }

  ImageId source(const QString& name, int w, int h, QRgb color) {
    const QString path = m_dir.path() + "/" + name;
    EXPECT_TRUE(rgb(w, h, color).save(path));
    return ImageId(path, 0);
  }

  // Requests the thumbnail and waits for the answer.
  QPixmap load(ThumbnailPixmapCache& cache, const ImageId& id) {
    QPixmap pixmap;
    // Held here until the answer arrives: the cache skips handlers whose owners have let them go,
    // and the wait would then run to its limit.
    auto answers = std::make_shared<Answers>();
    if (cache.loadRequest(id, pixmap, answers) == ThumbnailPixmapCache::QUEUED) {
      processThumbnailEventsUntil([&] { return !answers->pixmaps.empty(); });
      EXPECT_EQ(answers->pixmaps.size(), 1u);
      pixmap = answers->pixmaps.empty() ? QPixmap() : answers->pixmaps[0];
    }
    return pixmap;
  }

  // Outlives the caches, which are locals of the test bodies, so the folder is removed only after
  // they are gone.
  QTemporaryDir m_dir;
};

// Holds the cache's loader inside its read of one thumbnail file, made a pipe, until released,
// so that whatever is requested meanwhile is queued whatever the threads' timing. Make the
// source images first: Qt's image plugins are locked while the loader reads.
class LoaderGate {
 public:
  // The folder must exist and the name be free, so make the gate after the cache and before
  // requesting that thumbnail.
  explicit LoaderGate(const QString& thumbnailPath) : m_pipe(thumbnailPath.toLocal8Bit()) {
    EXPECT_EQ(mkfifo(m_pipe.constData(), 0600), 0);
  }
  // Frees the loader when a failed assertion leaves the test early. The tests declare the gate
  // after the cache, so this runs before the cache is destroyed.
  ~LoaderGate() { release(); }
  LoaderGate(const LoaderGate&) = delete;
  LoaderGate& operator=(const LoaderGate&) = delete;

  // True once the loader holds the reading end (the pipe opens for writing only then).
  bool waitForLoader() {
    processThumbnailEventsUntil([&] {
      // Without O_NONBLOCK this open would block the main thread until a reader came. With it the
      // call fails while nobody reads, and the surrounding loop tries again.
      m_writer = open(m_pipe.constData(), O_WRONLY | O_NONBLOCK);
      return m_writer >= 0;
    });
    return m_writer >= 0;
  }
  // The loader reads an empty file, makes the thumbnail from its source and saves it under the
  // pipe's name, which is free again.
  void release() {
    // An empty name marks the gate as released, which makes the destructor's second call harmless.
    if (m_pipe.isEmpty()) return;
    // The name goes before the writer is closed. Closing gives the loader its end of file, and
    // from then on it may save under this name, which must no longer be the pipe.
    unlink(m_pipe.constData());
    if (m_writer >= 0) close(m_writer);
    m_writer = -1;
    m_pipe.clear();
  }

 private:
  QByteArray m_pipe;
  int m_writer = -1;
};

TEST_F(ThumbnailPixmapTest, LoadedPixmapsAreKeptAndFailuresRemembered) {
  ThumbnailPixmapCache cache(m_dir.path() + "/thumbs", QSize(200, 200), 100, 50);
  const ImageId id = source("page.png", 400, 300, qRgb(255, 0, 0));
  const QPixmap pixmap = load(cache, id);
  EXPECT_EQ(pixmap.size(), QSize(200, 150));
  EXPECT_EQ(QImage(cache.thumbnailPath(id)).size(), QSize(200, 150));  // Made and saved.

  QPixmap again;
  // A kept pixmap is returned at once, so no handler is needed. The equal cache key shows it is
  // the same pixmap, not one read again from disk.
  EXPECT_EQ(cache.loadRequest(id, again, {}), ThumbnailPixmapCache::LOADED);
  EXPECT_EQ(again.cacheKey(), pixmap.cacheKey());

  const ImageId missing(m_dir.path() + "/missing.png", 0);
  EXPECT_TRUE(load(cache, missing).isNull());
  // The failure is answered directly the second time; a forgotten one would give QUEUED.
  EXPECT_EQ(cache.loadRequest(missing, again, {}), ThumbnailPixmapCache::LOAD_FAILED);
}

TEST_F(ThumbnailPixmapTest, HandlersThatAreGoneAreSkippedAndOthersCalledInOrder) {
  ThumbnailPixmapCache cache(m_dir.path(), QSize(200, 200), 100, 50);
  const ImageId id = source("page.png", 40, 30, qRgb(0, 255, 0));
  std::vector<int> calls;
  class Note : public ThumbnailPixmapCache::CompletionHandler {
   public:
    Note(std::vector<int>& calls, int n) : m_calls(calls), m_n(n) {}
    void operator()(const QPixmap&) override { m_calls.push_back(m_n); }

   private:
    std::vector<int>& m_calls;
    int m_n;
  };
  auto first = std::make_shared<Note>(calls, 1);
  auto gone = std::make_shared<Note>(calls, 2);
  auto third = std::make_shared<Note>(calls, 3);
  LoaderGate gate(cache.thumbnailPath(id));
  QPixmap pixmap;
  // The braced list holds copies of the pointers, but they end with the loop. The reset below
  // therefore drops the last owner of handler 2, unless the cache kept one, and the expected {1,
  // 3} rules that out.
  for (const auto& handler : {first, gone, third}) {
    EXPECT_EQ(cache.loadRequest(id, pixmap, handler), ThumbnailPixmapCache::QUEUED);
  }
  gone.reset();
  // While the loader is held no answer can arrive, so handler 2 is certain to be gone before the
  // handlers are called.
  ASSERT_TRUE(gate.waitForLoader());
  gate.release();
  processThumbnailEventsUntil([&] { return calls.size() == 2; });
  EXPECT_EQ(calls, (std::vector<int>{1, 3}));
}

TEST_F(ThumbnailPixmapTest, RewrittenThumbnailIsLoadedAgain) {
  ThumbnailPixmapCache cache(m_dir.path(), QSize(200, 200), 100, 50);
  const ImageId id = source("page.png", 40, 30, qRgb(255, 0, 0));
  EXPECT_EQ(load(cache, id).toImage().pixel(0, 0), qRgb(255, 0, 0));
  cache.rewriteThumbnail(id, rgb(40, 30, qRgb(0, 0, 255)));
  QPixmap pixmap;
  // Rewriting must also drop the pixmap kept in memory, or this load would return the red one
  // without looking at the new file.
  EXPECT_EQ(load(cache, id).toImage().pixel(0, 0), qRgb(0, 0, 255));
}

TEST_F(ThumbnailPixmapTest, OldestLoadedPixmapMakesRoom) {
  // The 2 is the number of loaded pixmaps kept, so the third image has to push one out.
  ThumbnailPixmapCache cache(m_dir.path(), QSize(200, 200), 2, 50);
  const ImageId a = source("a.png", 40, 30, 0), b = source("b.png", 40, 30, 0),
                c = source("c.png", 40, 30, 0);
  load(cache, a);
  load(cache, b);
  QPixmap pixmap;
  EXPECT_EQ(cache.loadRequest(a, pixmap, {}), ThumbnailPixmapCache::LOADED);  // a is newest now.
  load(cache, c);
  // a and c are asked for first, since asking for b starts a load that would push one of them out.
  EXPECT_EQ(cache.loadRequest(a, pixmap, {}), ThumbnailPixmapCache::LOADED);
  EXPECT_EQ(cache.loadRequest(c, pixmap, {}), ThumbnailPixmapCache::LOADED);
  EXPECT_EQ(cache.loadRequest(b, pixmap, {}), ThumbnailPixmapCache::QUEUED);  // Dropped.
  // Waits for b by asking again until it is kept, as the request above had no handler to report
  // through.
  processThumbnailEventsUntil(
      [&] { return cache.loadRequest(b, pixmap, {}) == ThumbnailPixmapCache::LOADED; });
}

TEST_F(ThumbnailPixmapTest, RequestsQueuedBeforeAFolderChangeExpire) {
  ThumbnailPixmapCache cache(m_dir.path() + "/old", QSize(200, 200), 100, 50);
  const ImageId blocker = source("blocker.png", 40, 30, 0);
  std::vector<ImageId> queued;
  for (const char* name : {"a.png", "b.png", "c.png"}) queued.push_back(source(name, 40, 30, 0));
  LoaderGate gate(cache.thumbnailPath(blocker));
  auto blockerAnswers = std::make_shared<Answers>();
  QPixmap pixmap;
  ASSERT_EQ(cache.loadRequest(blocker, pixmap, blockerAnswers), ThumbnailPixmapCache::QUEUED);
  // From here the blocker is being loaded and no longer waiting, which is why the folder change
  // must not expire it.
  ASSERT_TRUE(gate.waitForLoader());

  std::vector<std::shared_ptr<Answers>> answers;
  for (const ImageId& id : queued) {
    answers.push_back(std::make_shared<Answers>());
    ASSERT_EQ(cache.loadRequest(id, pixmap, answers.back()), ThumbnailPixmapCache::QUEUED);
  }
  // The folder changes while the loader is still held. Releasing it first could let some of the
  // three load before they expire.
  cache.setThumbDir(m_dir.path() + "/new");
  gate.release();

  processThumbnailEventsUntil([&] {
    return !blockerAnswers->pixmaps.empty() &&
           std::all_of(answers.begin(), answers.end(),
                       [](const auto& a) { return !a->pixmaps.empty(); });
  });
  // Expired requests are answered too, once and with a null pixmap, so that nobody waits for them
  // forever.
  for (const auto& a : answers) {
    ASSERT_EQ(a->pixmaps.size(), 1u);
    EXPECT_TRUE(a->pixmaps[0].isNull());
  }
  EXPECT_FALSE(blockerAnswers->pixmaps.at(0).isNull());  // Was loading already: it completes.
  // An expired request leaves nothing behind: asking again loads it.
  EXPECT_EQ(load(cache, queued[0]).size(), QSize(40, 30));
}

TEST_F(ThumbnailPixmapTest, CacheGoesWithRequestsPending) {
  auto answers = std::make_shared<Answers>();
  {
    ThumbnailPixmapCache cache(m_dir.path(), QSize(200, 200), 100, 50);
    QPixmap pixmap;
    for (int i = 0; i < 5; ++i) {
      // The status is not checked, as it could depend on timing. No events are processed in this
      // scope, so no answer can be delivered before the cache is destroyed.
      cache.loadRequest(source(QString("p%1.png").arg(i), 400, 300, 0), pixmap, answers);
    }
  }
  // Gives any result still in the event queue its chance to arrive. The handler is alive, so only
  // the end of the cache can have kept it from being called.
  testApplication().processEvents();
  EXPECT_TRUE(answers->pixmaps.empty());
}

}  // namespace
