/*
 * Derives the paths of a page's files from its output path, each companion under the same file
 * name in its own subfolder. Building the paths creates nothing on disk, so makeFolderFor() must
 * run before a companion is written.
 */
#include "output/PageOutputFiles.h"

#include <QDir>
#include <QFileInfo>

#include "core/OutputFileNamer.h"
#include "core/PageId.h"
#include "output/OutputFileParams.h"

namespace output {

PageOutputFiles::PageOutputFiles(const OutputFileNamer& namer, const PageId& pageId) {
  output = namer.filePathFor(pageId);
  const QFileInfo file(output);
  const QDir folder = file.absoluteDir();
  const QString name = file.fileName();
  foreground = folder.absoluteFilePath("foreground/" + name);
  background = folder.absoluteFilePath("background/" + name);
  originalBackground = folder.absoluteFilePath("original_background/" + name);
  automask = folder.absoluteFilePath("cache/automask/" + name);
  speckles = folder.absoluteFilePath("cache/speckles/" + name);
}

bool PageOutputFiles::matches(const QString& path, const OutputFileParams& record) {
  const QFileInfo file(path);
  // Existence is tested first, so a missing file is never measured.
  return file.exists() && record.matches(OutputFileParams(file));
}

bool PageOutputFiles::makeFolderFor(const QString& path) {
  // A folder that already exists counts as success.
  return QDir().mkpath(QFileInfo(path).absolutePath());
}

}  // namespace output
