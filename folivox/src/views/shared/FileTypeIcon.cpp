/*
 * Picks an SVG resource by the file name's suffix and paints it, or draws a badge when there is no
 * icon or the SVG does not load. Only the name decides; the file itself is not opened.
 */
#include "views/shared/FileTypeIcon.h"

#include <QFileInfo>
#include <QFont>
#include <QPainter>
#include <QSvgRenderer>
#include <algorithm>
#include <cmath>

QString fileTypeIconPath(const QString& filePath) {
  // Only the part after the last dot counts, in any case: "a.b.PDF" gives "pdf".
  const QString suffix = QFileInfo(filePath).suffix().toLower();
  if (suffix == QLatin1String("pdf")) return QStringLiteral(":/images/pdf.svg");
  if (suffix == QLatin1String("xls") || suffix == QLatin1String("xlsx") ||
      suffix == QLatin1String("csv")) {
    return QStringLiteral(":/images/excel.svg");
  }
  if (suffix == QLatin1String("doc") || suffix == QLatin1String("docx")) {
    return QStringLiteral(":/images/word.svg");
  }
  if (suffix == QLatin1String("txt")) return QStringLiteral(":/images/text.svg");
  static const QStringList kVideo = {"mp4", "avi", "mov", "mkv", "wmv", "flv"};
  if (kVideo.contains(suffix)) return QStringLiteral(":/images/video.svg");
  return QString();
}

void paintFileTypeIcon(QPainter& painter, const QString& filePath, const QRectF& rect) {
  painter.save();
  const QString icon = fileTypeIconPath(filePath);
  if (!icon.isEmpty()) {
    QSvgRenderer renderer(icon);
    if (renderer.isValid()) {
      renderer.render(&painter, rect);
      painter.restore();
      return;
    }
  }
  const QString suffix = QFileInfo(filePath).suffix();
  // Presentations have no icon above, so "ppt" and "PPTX" both arrive here and get the orange
  // badge; other suffixes get the grey one.
  const bool slides = suffix.startsWith(QLatin1String("ppt"), Qt::CaseInsensitive);
  painter.fillRect(rect, slides ? QColor(208, 90, 42) : QColor(120, 130, 145));
  painter.setPen(Qt::white);
  QFont font = painter.font();
  font.setWeight(75);
  // A fifth of the height, but at least 10 px: 100 gives 20, while 30 would give 6 and is raised
  // to 10.
  font.setPixelSize(std::max(10, static_cast<int>(std::lround(0.2 * rect.height()))));
  painter.setFont(font);
  painter.drawText(rect, Qt::AlignCenter,
                   suffix.isEmpty() ? QStringLiteral("FILE") : suffix.toUpper().left(4));
  painter.restore();
}
