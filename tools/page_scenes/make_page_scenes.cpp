// Writes page scenes as PNG files: make_page_scenes <folder> [count], scenes at 300, 150 and
// 72 dpi in turn, with each scene's skew, sheet and content box in scenes.txt.
#include <QDir>
#include <QGuiApplication>
#include <QTextStream>
#include <cstdio>

#include "PageScene.h"

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: make_page_scenes <folder> [count]\n");
    return 2;
  }
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  const int count = argc > 2 ? std::atoi(argv[2]) : 40;
  if (!folder.mkpath(".") || count <= 0) {
    std::fprintf(stderr, "cannot write to %s\n", argv[1]);
    return 1;
  }
  QFile list(folder.filePath("scenes.txt"));
  if (!list.open(QIODevice::WriteOnly | QIODevice::Text)) return 1;
  QTextStream out(&list);
  const int dpis[] = {300, 150, 72};
  for (int i = 0; i < count; ++i) {
    const page_scenes::PageScene scene = page_scenes::makePageScene(i, dpis[i % 3]);
    const QString name = QString("scene_%1.png").arg(i, 2, 10, QChar('0'));
    if (!scene.image.save(folder.filePath(name))) return 1;
    const QRectF& s = scene.sheetRect;
    const QRectF& c = scene.contentRect;
    out << name << ' ' << scene.dpi << ' ' << scene.skewDegrees << ' ' << s.left() << ' ' << s.top()
        << ' ' << s.width() << ' ' << s.height() << ' ' << c.left() << ' ' << c.top() << ' '
        << c.width() << ' ' << c.height() << '\n';
  }
  return 0;
}
