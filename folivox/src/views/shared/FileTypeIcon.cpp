#include "views/shared/FileTypeIcon.h"

#include <QFileInfo>
#include <QFont>
#include <QHash>
#include <QPainter>
#include <QSvgRenderer>
#include <memory>
#include <unordered_map>

namespace {

// Parsed once per thread: the icons are painted for every visible row on each repaint, and
// thumbnail workers paint them on pool threads.
QSvgRenderer* rendererFor(const QString& resource) {
  thread_local std::unordered_map<std::u16string, std::unique_ptr<QSvgRenderer>> renderers;
  std::unique_ptr<QSvgRenderer>& renderer = renderers[resource.toStdU16String()];
  if (!renderer) renderer = std::make_unique<QSvgRenderer>(resource);
  return renderer->isValid() ? renderer.get() : nullptr;
}

}  // namespace

QString fileTypeIconPath(const QString& path) {
  static const QHash<QString, QString> icons{
      {"pdf", ":/images/pdf.svg"},   {"xls", ":/images/excel.svg"}, {"xlsx", ":/images/excel.svg"},
      {"csv", ":/images/excel.svg"}, {"doc", ":/images/word.svg"},  {"docx", ":/images/word.svg"},
      {"txt", ":/images/text.svg"},  {"mp4", ":/images/video.svg"}, {"avi", ":/images/video.svg"},
      {"mov", ":/images/video.svg"}, {"mkv", ":/images/video.svg"}, {"wmv", ":/images/video.svg"},
      {"flv", ":/images/video.svg"},
  };
  return icons.value(QFileInfo(path).suffix().toLower());
}

void paintFileTypeIcon(QPainter& painter, const QString& path, const QRectF& rect) {
  painter.save();
  const QString resource = fileTypeIconPath(path);
  if (QSvgRenderer* renderer = resource.isEmpty() ? nullptr : rendererFor(resource)) {
    renderer->render(&painter, rect);
    painter.restore();
    return;
  }
  const QString suffix = QFileInfo(path).suffix();
  const bool slides = suffix.startsWith(QLatin1String("ppt"), Qt::CaseInsensitive);
  painter.fillRect(rect, slides ? QColor(208, 90, 42) : QColor(120, 130, 145));
  painter.setPen(Qt::white);
  QFont font = painter.font();
  font.setWeight(75);
  font.setPixelSize(std::max(10, qRound(0.2 * rect.height())));
  painter.setFont(font);
  painter.drawText(rect, Qt::AlignCenter,
                   suffix.isEmpty() ? QStringLiteral("FILE") : suffix.toUpper().left(4));
  painter.restore();
}
