/*
 * Builds an output name from the input's base name plus suffixes that keep apart inputs of the
 * same name, images within a file and halves of a spread.
 */
#include "core/OutputFileNamer.h"

#include <QDir>
#include <QFileInfo>

OutputFileNamer::OutputFileNamer(std::shared_ptr<FileNameDisambiguator> disambiguator,
                                 const QString& outDir, int layoutDirection)
    : m_disambiguator(std::move(disambiguator)),
      m_outDir(outDir),
      m_layoutDirection(layoutDirection) {}

QString OutputFileNamer::fileNameFor(const PageId& page) const {
  const QString& path = page.imageId().filePath();
  QString name = QFileInfo(path).completeBaseName();
  // Label 0 means that the name needs no suffix.
  if (const int label = m_disambiguator->registerFile(path); label != 0) {
    name += QStringLiteral("(%1)").arg(label);
  }
  if (page.imageId().page() > 0) {
    name += QStringLiteral("_page%1").arg(page.imageId().page(), 4, 10, QLatin1Char('0'));
  }
  if (page.subPage() != PageId::Single) {
    const bool left = page.subPage() == PageId::Left;
    const bool leftFirst = m_layoutDirection == 0;
    // The digit is the reading position, so names sort in reading order: right to left gives _1R
    // before _2L.
    name += QStringLiteral("_%1%2").arg(left == leftFirst ? 1 : 2).arg(left ? 'L' : 'R');
  }
  return name + QStringLiteral(".tif");
}

QString OutputFileNamer::filePathFor(const PageId& page) const {
  return QDir(m_outDir).absoluteFilePath(fileNameFor(page));
}
