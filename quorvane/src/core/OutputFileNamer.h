#pragma once

#include <QString>
#include <memory>

#include "core/FileNameDisambiguator.h"
#include "core/PageId.h"

// Names the output TIFF file of a page after its input: scan.tif, scan_1L.tif,
// book_page0003_2R.tif, scan(1).tif for a second input also named scan.
class OutputFileNamer {
 public:
  // layoutDirection 0: pages read left to right; anything else: right to left.
  OutputFileNamer(std::shared_ptr<FileNameDisambiguator> disambiguator, const QString& outDir,
                  int layoutDirection);

  // The page's input should be registered with the disambiguator when the batch is set up
  // (registerFiles); one that is not is registered here, so two inputs never share a file.
  QString fileNameFor(const PageId& page) const;
  QString filePathFor(const PageId& page) const;

 private:
  std::shared_ptr<FileNameDisambiguator> m_disambiguator;
  QString m_outDir;
  int m_layoutDirection;
};
