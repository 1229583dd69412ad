// The image list over 1000 saved camera photos (4000 x 3000 JPEG): one row's thumbnail from
// the source file (scaled decode, thumbnail file written) and from its thumbnail file, against
// a plain full decode and scale of the same file as the peer; then scrolling the whole list
// page by page, each page painted and its thumbnails loaded by the widget's own two-thread
// loader, with the thumbnail files missing (first start) and present (every later start).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListView>
#include <QPainter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>

#include "utils/AppPaths.h"
#include "viewmodels/shared/ImageListViewModel.h"
#include "viewmodels/shared/MediaFiles.h"
#include "views/shared/ImageListThumbnails.h"
#include "views/shared/ImageListWidget.h"

namespace {

constexpr int kFiles = 1000;
const QSize kBox(160, 120);

// A photo-like 4000 x 3000 page: shaded paper with lines of dark "text", so the decoder has
// real work; one file, hard-linked under 1000 names (the decode reads each name's bytes).
struct PhotoFolder {
  QTemporaryDir home;
  QString folder;
  QString first;

  PhotoFolder() {
    // Thumbnail files go to the scratch home, not the user's.
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath("data")));
    folder = home.filePath("photos");
    QDir().mkpath(folder);
    QImage photo(4000, 3000, QImage::Format_RGB32);
    QPainter painter(&photo);
    QLinearGradient paper(0, 0, 4000, 3000);
    paper.setColorAt(0, QColor(236, 232, 220));
    paper.setColorAt(1, QColor(200, 196, 186));
    painter.fillRect(photo.rect(), paper);
    painter.setPen(QPen(QColor(40, 40, 48), 9));
    for (int y = 300; y < 2800; y += 60) {
      for (int x = 300; x < 3700; x += 140) painter.drawLine(x, y, x + 90 + (x * y) % 40, y);
    }
    painter.end();
    first = folder + "/IMG_0000.jpg";
    photo.save(first, "JPEG", 90);
    for (int i = 1; i < kFiles; ++i) {
      const QString name = folder + QString("/IMG_%1.jpg").arg(i, 4, 10, QChar('0'));
      if (::link(QFile::encodeName(first).constData(), QFile::encodeName(name).constData()) != 0)
        QFile::copy(first, name);
    }
  }
};

PhotoFolder& photos() {
  static PhotoFolder folder;
  return folder;
}

ImageListViewModel::ImageItem itemFor(const QString& path) {
  ImageListViewModel::ImageItem item;
  item.filePath = path;
  item.thumbnailPath = MediaFiles::thumbnailPathFor(path);
  return item;
}

void BM_RowThumbnailFromSource(benchmark::State& state) {
  const ImageListViewModel::ImageItem item = itemFor(photos().first);
  for (auto _ : state) {
    state.PauseTiming();
    QFile::remove(item.thumbnailPath);
    state.ResumeTiming();
    benchmark::DoNotOptimize(loadThumbnailImage(item, kBox));
  }
}

void BM_RowThumbnailFromThumbnailFile(benchmark::State& state) {
  const ImageListViewModel::ImageItem item = itemFor(photos().first);
  loadThumbnailImage(item, kBox);  // writes the thumbnail file
  for (auto _ : state) benchmark::DoNotOptimize(loadThumbnailImage(item, kBox));
}

// The peer: what a list without scaled decoding and thumbnail files does per row.
void BM_RowFullDecodeAndScalePeer(benchmark::State& state) {
  for (auto _ : state) {
    const QImage full(photos().first);
    benchmark::DoNotOptimize(full.scaled(2 * kBox, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  }
}

void waitIdle(ImageListWidget& list) {
  while (list.inFlightLoads() > 0 || list.loadTimer()->isActive())
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// Scrolls the whole list a page at a time; every page is painted and loaded before the next.
void BM_ImageListScroll1000Files(benchmark::State& state) {
  const bool thumbnailFilesPresent = state.range(0) != 0;
  ImageListViewModel vm;
  vm.loadFromDirectory(photos().folder);
  if (vm.count() != kFiles) {
    state.SkipWithError("photo folder incomplete");
    return;
  }
  int64_t pages = 0;
  for (auto _ : state) {
    state.PauseTiming();
    QDir(AppPaths::thumbnailDir()).removeRecursively();
    if (thumbnailFilesPresent) {
      QImage blank(200, 150, QImage::Format_RGB32);
      blank.fill(Qt::lightGray);
      for (int i = 0; i < vm.count(); ++i) {
        const QString path = vm.itemAt(i).filePath;
        MediaFiles::writeThumbnail(blank, MediaFiles::thumbnailPathFor(path));
      }
    }
    ImageListWidget list;
    list.resize(320, 960);
    list.setViewModel(&vm);
    list.show();
    QScrollBar* bar = list.listView()->verticalScrollBar();
    state.ResumeTiming();
    waitIdle(list);
    while (true) {
      list.listView()->viewport()->repaint();
      ++pages;
      if (bar->value() >= bar->maximum()) break;
      bar->setValue(bar->value() + bar->pageStep());
      waitIdle(list);
    }
  }
  state.SetItemsProcessed(state.iterations() * kFiles);
  state.counters["pages"] = benchmark::Counter(double(pages) / state.iterations());
}

}  // namespace

BENCHMARK(BM_RowThumbnailFromSource)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RowThumbnailFromThumbnailFile)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RowFullDecodeAndScalePeer)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ImageListScroll1000Files)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
