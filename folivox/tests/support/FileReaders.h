// Real readers of written files for the tests: poppler's pdfinfo and libtiff's tiffinfo.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

namespace folivox::testing {

// The program's standard output, or an empty text when it failed.
inline QString runReader(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
      process.exitCode() != 0) {
    return {};
  }
  return QString::fromUtf8(process.readAllStandardOutput());
}

// "Pages:" of pdfinfo, or -1 when poppler cannot read the file.
inline int pdfPageCount(const QString& path) {
  const QString info = runReader(QStringLiteral("pdfinfo"), {path});
  for (const QString& line : info.split(QLatin1Char('\n'))) {
    if (line.startsWith(QStringLiteral("Pages:"))) return line.mid(6).trimmed().toInt();
  }
  return -1;
}

}  // namespace folivox::testing
