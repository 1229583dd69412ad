/*
 * Turns a folder into a short display path and cuts it again whenever the label's size, font or
 * style changes. setFolder() stores the full display form, and elide() starts from that form
 * rather than from the text on show, so widening the label brings hidden folders back.
 */
#include "views/shared/FolderPathLabel.h"

#include <QDir>
#include <QEvent>

FolderPathLabel::FolderPathLabel(QWidget* parent) : QLabel(parent) {
  // The path shortens instead of widening the column it sits in.
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void FolderPathLabel::setFolder(const QString& folder) {
  if (folder.isEmpty()) return;
  folder_ = folder;
  shown_ = shownPath(folder, QDir::homePath());
  setToolTip(QDir::toNativeSeparators(QDir::cleanPath(folder)));
  elide();
}

QString FolderPathLabel::shownPath(const QString& folder, const QString& home) {
  QString path = QDir::cleanPath(folder);
  const QString cleanHome = QDir::cleanPath(home);
  // With "/" as home, the root folder itself would be written as "~".
  if (!cleanHome.isEmpty() && cleanHome != QLatin1String("/")) {
    if (path == cleanHome) {
      path = QStringLiteral("~");
    } else if (path.startsWith(cleanHome + QLatin1Char('/'))) {
      // The slash in the test keeps "/home/user2" from passing as a folder under "/home/user".
      path = QLatin1Char('~') + path.mid(cleanHome.size());
    }
  }
  return QDir::toNativeSeparators(path);
}

QString FolderPathLabel::fitted(const QString& path, const QFontMetrics& metrics, int width) {
  const auto fits = [&](const QString& text) { return metrics.horizontalAdvance(text) <= width; };
  if (fits(path)) return path;
  const QChar separator = QDir::separator();
  const QStringList parts = path.split(separator);
  const QString ellipsis(QChar(0x2026));
  // Drops one more leading folder per round, so the longest fitting form wins: "~/a/b/c" tries
  // "~/…/b/c", then "~/…/c".
  for (int first = 2; first < parts.size(); ++first) {
    const QString candidate = QStringList{parts.first(), ellipsis}.join(separator) + separator +
                              parts.mid(first).join(separator);
    if (fits(candidate)) return candidate;
  }
  return metrics.elidedText(parts.last(), Qt::ElideLeft, width);
}

void FolderPathLabel::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  elide();
}

void FolderPathLabel::changeEvent(QEvent* event) {
  QLabel::changeEvent(event);
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) elide();
}

void FolderPathLabel::elide() {
  const QString text = fitted(shown_, fontMetrics(), contentsRect().width());
  if (text != QLabel::text()) setText(text);
}
