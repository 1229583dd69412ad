// A host program of the page library as a user's program would be: it links libQuorvane.so
// alone and reaches the batch calls through the library's test host.
// quorvane_page_host <photo folder> <output folder> processes every picture of the folder and
// prints "page <output file>" for each page written and "split <photo> <type> <gutter x>" for
// each photo the page splitter sees as two pages.
#include <QApplication>
#include <QDir>
#include <QImage>
#include <cstdio>

#include "BookScanBatchHost.h"
#include "quorvane/PageSplitter.h"

int main(int argc, char** argv) {
  // The stage filters own widget panels.
  QApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: quorvane_page_host <photo folder> <output folder>\n");
    return 2;
  }
  const QString input = QString::fromLocal8Bit(argv[1]);
  const QString output = QString::fromLocal8Bit(argv[2]);

  BookScanAPI api;
  BookScanAPI::ProcessingConfig config;
  config.dpi = 300;
  api.setConfig(config);
  BookScanBatchHost host(api);
  const BookScanAPI::ProcessingResult result = host.processDirectory(input, output);
  if (!result.success) {
    std::fprintf(stderr, "processing failed: %s\n", qPrintable(result.errorMessage));
    return 1;
  }
  for (const QString& file : result.outputFiles) std::printf("page %s\n", qPrintable(file));

  page_splitter::PageSplitter splitter;
  splitter.setDpi(300);
  const QStringList photos = QDir(input).entryList({"*.jpg"}, QDir::Files, QDir::Name);
  for (const QString& name : photos) {
    const QImage photo(QDir(input).filePath(name));
    const page_splitter::SplitResult split = splitter.splitPages(photo, page_splitter::AutoDetect);
    if (!split.valid || split.layoutType != page_splitter::TwoPages) continue;
    std::printf("split %s %d %.1f\n", qPrintable(name), int(split.layoutType),
                splitter.getLeftPageRect(split).right());
  }
  return 0;
}
