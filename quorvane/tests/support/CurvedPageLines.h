#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QPointF>
#include <QString>
#include <vector>

// The true centre line of every text line of tools/make_curved_page.py's photo, in photo
// pixels, each from its left end to its right end ("curved_page_curves.txt" in its folder).
inline std::vector<std::vector<QPointF>> curvedPageTrueLines(const QString& folder) {
  QFile file(folder + "/curved_page_curves.txt");
  std::vector<std::vector<QPointF>> lines;
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
    return lines;
  }
  for (const QByteArray& row : file.readAll().split('\n')) {
    const QList<QByteArray> numbers = row.simplified().split(' ');
    std::vector<QPointF> line;
    for (int i = 0; i + 1 < numbers.size(); i += 2) {
      line.emplace_back(numbers[i].toDouble(), numbers[i + 1].toDouble());
    }
    if (line.size() >= 2) {
      lines.push_back(std::move(line));
    }
  }
  return lines;
}
