// Writes page scenes as PNG files: make_page_scenes <folder> [count], scenes at 300, 150 and
// 72 dpi in turn, with each scene's skew, sheet and content box in scenes.txt; and as many
// split scenes (spreads and offcut pages), with each one's kind, dpi, quarter turns, cut x and
// offcut side in split_scenes.txt; and two text scenes (DejaVu text under uneven light above a
// photo) with their text in text_NN.txt and the text block and photo in text_scenes.txt.
// make_page_scenes --photos <folder> [count] writes photographed pages instead (photo_NN.jpg,
// 4 by default: flat, curved and spread), their text in photo_NN.txt and each one's kind,
// skew, gutter x and width in photos.txt.
#include <QDir>
#include <QGuiApplication>
#include <QTextStream>
#include <cstdio>

#include "PageScene.h"
#include "PhotoScene.h"
#include "SplitScene.h"
#include "TextScene.h"

namespace {

int writePhotoScenes(const QDir& folder, int count) {
  QFile list(folder.filePath("photos.txt"));
  if (!list.open(QIODevice::WriteOnly | QIODevice::Text)) return 1;
  QTextStream out(&list);
  for (int i = 0; i < count; ++i) {
    const page_scenes::PhotoScene scene = page_scenes::makePhotoScene(i);
    const QString name = QString("photo_%1").arg(i, 2, 10, QChar('0'));
    if (!scene.image.save(folder.filePath(name + ".jpg"), "JPEG", 92)) return 1;
    QFile text(folder.filePath(name + ".txt"));
    if (!text.open(QIODevice::WriteOnly | QIODevice::Text)) return 1;
    text.write(scene.lines.join('\n').toUtf8() + '\n');
    out << name << ".jpg " << int(scene.kind) << ' ' << scene.skewDegrees << ' ' << scene.gutterX
        << ' ' << scene.image.width() << '\n';
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc >= 3 && QByteArray(argv[1]) == "--photos") {
    const QDir photos(QString::fromLocal8Bit(argv[2]));
    const int count = argc > 3 ? std::atoi(argv[3]) : 4;
    if (!photos.mkpath(".") || count <= 0) {
      std::fprintf(stderr, "cannot write to %s\n", argv[2]);
      return 1;
    }
    return writePhotoScenes(photos, count);
  }
  if (argc < 2) {
    std::fprintf(stderr, "usage: make_page_scenes [--photos] <folder> [count]\n");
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
  QFile splitList(folder.filePath("split_scenes.txt"));
  if (!splitList.open(QIODevice::WriteOnly | QIODevice::Text)) return 1;
  QTextStream splitOut(&splitList);
  for (int i = 0; i < count; ++i) {
    const page_scenes::SplitScene scene = page_scenes::makeSplitScene(i);
    const QString name = QString("split_%1.png").arg(i, 2, 10, QChar('0'));
    if (!scene.image.save(folder.filePath(name))) return 1;
    splitOut << name << ' ' << int(scene.kind) << ' ' << scene.dpi << ' ' << scene.quarterTurns
             << ' ' << scene.cutX << ' ' << (scene.offcutOnLeft ? "left" : "right") << '\n';
  }
  QFile textList(folder.filePath("text_scenes.txt"));
  if (!textList.open(QIODevice::WriteOnly | QIODevice::Text)) return 1;
  QTextStream textOut(&textList);
  for (int i = 0; i < 2; ++i) {
    const page_scenes::TextScene scene = page_scenes::makeTextScene(i);
    const QString name = QString("text_%1").arg(i, 2, 10, QChar('0'));
    if (!scene.image.save(folder.filePath(name + ".png"))) return 1;
    QFile text(folder.filePath(name + ".txt"));
    if (!text.open(QIODevice::WriteOnly | QIODevice::Text)) return 1;
    text.write(scene.lines.join('\n').toUtf8() + '\n');
    const QRect& t = scene.textRect;
    const QRect& p = scene.photoRect;
    textOut << name << ".png " << t.x() << ' ' << t.y() << ' ' << t.width() << ' ' << t.height()
            << ' ' << p.x() << ' ' << p.y() << ' ' << p.width() << ' ' << p.height() << '\n';
  }
  return 0;
}
