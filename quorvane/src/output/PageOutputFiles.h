#pragma once

#include <QString>

class OutputFileNamer;
class PageId;

namespace output {

class OutputFileParams;

// The files of one page in the output folder: the output file and, named like it, its
// companions in their subfolders.
struct PageOutputFiles {
  PageOutputFiles(const OutputFileNamer& namer, const PageId& pageId);

  QString output;
  QString foreground;
  QString background;
  QString originalBackground;
  QString automask;
  QString speckles;

  // The file exists and has the recorded size.
  static bool matches(const QString& path, const OutputFileParams& record);
  // Creates the file's folder with any missing parent; false when it cannot.
  static bool makeFolderFor(const QString& path);
};

}  // namespace output
