// The one place where finished captures become files: names from the naming rule, prefix and
// running number; image files by output format and book-page kind, rescaled to the resolution
// the user chose; PDF documents, TIFF page series, Excel workbooks and checked OCR files.
// Every file is written under a temporary name and renamed into place; new names are taken
// exclusively, so concurrent saves into one folder never share a name. No lock and no state
// but the virtual-resolution sizes; calls run on the calling thread (GUI or a pool task) and
// report through the signals on that thread.
#pragma once

#include <QImage>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QSize>
#include <QStringList>

#include "services/OutputParams.h"

class ImageProcessingService;
class StagedOutputFile;
struct OutputTarget;

class OutputService : public QObject {
  Q_OBJECT

 public:
  // `processing` is not owned and may be null (then Qt's writers save the images).
  explicit OutputService(ImageProcessingService* processing, QObject* parent = nullptr);

  static int nextSequenceNumber(const QString& folderPath, NamingRule rule, const QString& prefix);
  static QString generateBaseName(NamingRule rule, const QString& prefix, int number);
  // An absolute path at which nothing exists yet; empty when the prefix holds a path
  // separator or "..", or when all 999 numbered alternatives are taken.
  QString generateFilePath(const QString& folder, NamingRule rule, OutputFormat format,
                           const QString& prefix, int number) const;
  static bool ensureDirectoryExists(const QString& folderPath);

  // The written path, or empty. OCR formats (5 to 7) go through exportOcrToFile.
  QString saveImage(const QImage& image, const ImageProcessParams& params, int number);
  // Writes to the given path, replacing a file there.
  bool saveImageToFile(const QImage& image, const QString& filePath, OutputFormat format,
                       int quality);
  QStringList saveImages(const QList<QImage>& images, const ImageProcessParams& params,
                         int startNumber);

  // One PDF document, one page per image.
  bool exportToPdf(const QList<QImage>& images, const QString& filePath, int quality);
  // One TIFF file per image, named from the path: scan.tif gives scan_001.tif, scan_002.tif ...
  // A page name already taken gets the collision suffix; the pages written are reported by
  // imageSaved and in `writtenPaths`.
  bool exportToMultiPageTiff(const QList<QImage>& images, const QString& filePath,
                             QStringList* writtenPaths = nullptr);
  // Appends the rows after the last used row of the workbook's current sheet, or makes a new
  // workbook whose first row holds the headers in bold.
  bool exportToExcel(const QStringList& headers, const QList<QStringList>& rows,
                     const QString& filePath);
  // Recognises the images into one text, Excel or Word file named by the rule and checks it;
  // the verified path, or empty (a file that fails is never left behind).
  QString exportOcrToFile(const QList<QImage>& images, const QString& folder, NamingRule rule,
                          OutputFormat format, const QString& prefix, const QString& languages,
                          int number);
  // True when at least one language is named; otherwise emits saveError.
  bool validateOcrLanguages(const QString& languages);

  QString defaultOutputFolder() const { return defaultFolder_; }
  ImageProcessingService* processingService() const { return processing_; }
  QSize virtualTargetSize() const;
  QSize virtualRealSize() const;

 public slots:
  // The capture resolution the user chose and the size the camera really delivers.
  void setVirtualResolution(const QSize& target, const QSize& real);

 signals:
  void saveProgress(int current, int total);
  void imageSaved(const QString& filePath);
  void batchSaveCompleted(const QStringList& filePaths);
  void saveError(const QString& error);

 private:
  QImage applyVirtualResolution(const QImage& image) const;
  // Writes the image by format and page kind; the path written, or empty.
  QString writeImage(const QImage& image, const OutputTarget& target, OutputFormat format,
                     int quality);
  // The bytes of one image in the temporary file, by format and page kind; failures are
  // reported (with `shownPath` as the file's name).
  bool writeImageBytes(const QImage& image, const QString& temporary, const QString& shownPath,
                       OutputFormat format, int quality);
  bool writeGeneralImage(const QImage& image, const QString& temporary, const QString& shownPath,
                         OutputFormat format, int quality);
  QString writePdf(const QList<QImage>& images, const OutputTarget& target, int quality);
  // Moves a finished temporary file to its target; the final path, or empty.
  QString placeFile(StagedOutputFile& staged, const OutputTarget& target);
  QString folderOrDefault(const QString& folder) const;

  ImageProcessingService* processing_;
  const QString defaultFolder_;
  // Written by the GUI thread's slot, read by every saving thread.
  mutable QMutex resolutionMutex_;
  QSize virtualTarget_;
  QSize virtualReal_;
};
