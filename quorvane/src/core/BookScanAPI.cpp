/*
 * Runs scans through the processing stages, either as a batch whose output goes to a folder or as
 * one page returned in a QImage. The setters only store values in Impl, which each processing call
 * hands to a page driver. processImage() and processDirectory() both end in processImages(), while
 * the two processSingleImage() overloads share processSinglePageToImage(). Standard exceptions
 * raised during processing are turned into a result with an error message.
 */
#include "quorvane/BookScanAPI.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMutex>
#include <QSet>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <stdexcept>

#include "core/BookScanAPIImpl.h"
#include "core/FileNameDisambiguator.h"
#include "core/InputImageMetadata.h"
#include "core/OutputFileNamer.h"
#include "core/PageDrivers.h"
#include "core/StageChain.h"

namespace {

// Only the message is filled in; success and the counts keep their defaults.
BookScanAPI::ProcessingResult failedResult(const QString& message) {
  BookScanAPI::ProcessingResult result;
  result.errorMessage = message;
  return result;
}

// For the QImage results: no file is listed in outputFiles because the page is handed back in
// memory.
BookScanAPI::ProcessingResult onePageProcessed() {
  BookScanAPI::ProcessingResult result;
  result.success = true;
  result.totalImages = 1;
  result.processedImages = 1;
  return result;
}

QString readerErrorPrefix(QImageReader::ImageReaderError error) {
  switch (error) {
    case QImageReader::FileNotFoundError:
      return QStringLiteral("File not found: ");
    case QImageReader::DeviceError:
      return QStringLiteral("Device error (I/O): ");
    case QImageReader::UnsupportedFormatError:
      return QStringLiteral("Unsupported format: ");
    case QImageReader::InvalidDataError:
      return QStringLiteral("Invalid or corrupted data: ");
    default:
      return QStringLiteral("Unknown error: ");
  }
}

}  // namespace

BookScanAPI::BookScanAPI() : m_impl(new Impl) { m_impl->initialize(); }

BookScanAPI::~BookScanAPI() { delete m_impl; }

// Replaces the whole configuration, including values from setDpi(), setOutputFormat() and
// enableDebugMode(). The binarization method, threshold adjustment, window size and coefficients
// are kept outside it and survive.
void BookScanAPI::setConfig(const ProcessingConfig& config) { m_impl->config = config; }

const BookScanAPI::ProcessingConfig& BookScanAPI::config() const { return m_impl->config; }

void BookScanAPI::setDpi(int dpi) { m_impl->config.dpi = dpi; }
void BookScanAPI::setOutputFormat(const QString& format) { m_impl->config.outputFormat = format; }
void BookScanAPI::setBinarizationMethod(const QString& method) {
  m_impl->binarizationMethod = method;
}
void BookScanAPI::setThresholdAdjustment(int adjustment) {
  m_impl->thresholdAdjustment = adjustment;
}
void BookScanAPI::setWindowSize(int size) { m_impl->windowSize = size; }
void BookScanAPI::setSauvolaCoef(double coef) { m_impl->sauvolaCoef = coef; }
void BookScanAPI::setWolfCoef(double coef) { m_impl->wolfCoef = coef; }
void BookScanAPI::setProgressCallback(const ProgressCallback& callback) {
  m_impl->progressCallback = callback;
}
void BookScanAPI::enableDebugMode(bool enable) { m_impl->config.debugMode = enable; }

QStringList BookScanAPI::supportedFormats() {
  static QMutex mutex;
  static QStringList formats;
  // The list is filled by the first call and shared afterwards. The lock is held until the return
  // value has been copied, so no caller sees a half-built list.
  const QMutexLocker locker(&mutex);
  if (formats.isEmpty()) {
    for (const QByteArray& format : QImageReader::supportedImageFormats()) {
      formats.append(QString::fromLatin1(format).toUpper());
    }
  }
  return formats;
}

// Judges by the name alone, without opening the file. Taking fileName() first keeps dots in folder
// names out: "a.png/scan" has no suffix and fails, while "scan.v2.Png" is looked up as "PNG".
bool BookScanAPI::isSupportedFormat(const QString& filePath) {
  const QString name = QFileInfo(filePath).fileName();
  const int dot = name.lastIndexOf('.');
  return dot >= 0 && supportedFormats().contains(name.mid(dot + 1).toUpper());
}

BookScanAPI::ProcessingResult BookScanAPI::processImage(const QString& imagePath,
                                                        const QString& outputDir) {
  return processImages(QStringList{imagePath}, outputDir);
}

BookScanAPI::ProcessingResult BookScanAPI::processImages(const QStringList& imagePaths,
                                                         const QString& outputDir) {
  try {
    if (!QDir(outputDir).exists() && !QDir().mkpath(outputDir)) {
      return failedResult("Failed to create output directory: " + outputDir);
    }
    std::vector<PageInfo> pages;
    // A file given twice, under any spelling of its path, is one page.
    QStringList inputs;
    QSet<QString> seen;
    for (const QString& path : imagePaths) {
      // These checks run over the whole list before the first page is processed, so one bad path
      // fails the batch before a page is written.
      if (!QFileInfo::exists(path)) return failedResult("Input file does not exist: " + path);
      if (!isSupportedFormat(path)) return failedResult("Unsupported image format: " + path);
      // The canonical path resolves links and "..", and can be had because the file was just found
      // to exist. The spelling given first is the one processed; three paths with one repeated
      // make totalImages 2.
      const QString file = QFileInfo(path).canonicalFilePath();
      if (seen.contains(file)) continue;
      seen.insert(file);
      inputs.append(path);
      pages.push_back(inputPage(path, readInputImageMetadata(path, m_impl->config.dpi)));
    }
    ProcessingResult result;
    result.totalImages = int32_t(pages.size());
    // An empty list is a success with zero images, though the output directory exists by now.
    if (pages.empty()) {
      result.success = true;
      return result;
    }
    // A file left by an earlier run is not this run's when the chain stops before the output.
    const bool writesFiles = StageChain::reachesOutput(StageChain::enabledStages(*m_impl));
    m_impl->setUpWorkDir(outputDir);
    if (writesFiles && !QFileInfo(m_impl->workDir).isDir()) {
      return failedResult("Failed to create the work folder: " + m_impl->workDir);
    }
    // One namer for the whole batch, its inputs registered in input order, so that inputs
    // sharing a base name never write one file.
    auto disambiguator = std::make_shared<FileNameDisambiguator>();
    disambiguator->registerFiles(inputs);
    const OutputFileNamer namer(disambiguator, m_impl->workDir, 0);
    // A page that fails ends the batch with nothing reported processed.
    ProcessingResult stopped;
    stopped.totalImages = result.totalImages;
    QStringList written;
    const int total = int(pages.size());
    for (int i = 0; i < total; ++i) {
      const PageInfo& page = pages[size_t(i)];
      // The message goes straight into stopped. If page 3 of 5 fails, the caller gets totalImages
      // 5 and no outputFiles, while nothing here removes the files the first two pages wrote.
      if (!processBatchPage(*m_impl, page, namer, stopped.errorMessage)) return stopped;
      if (writesFiles) written.append(namer.filePathFor(page.id()));
      // Each finished page counts 6 steps: with 3 pages the callback gets 6, 12 and 18 of 18.
      if (m_impl->progressCallback) m_impl->progressCallback((i + 1) * 6, total * 6, "Completed");
    }
    result.success = true;
    result.processedImages = result.totalImages;
    result.outputFiles = written;
    return result;
  } catch (const std::exception& e) {
    // Reached for instance when a preset throws, which processBatchPage() does not catch; unlike
    // stopped, this result carries no totalImages.
    return failedResult(QStringLiteral("Processing error: %1").arg(e.what()));
  }
}

BookScanAPI::ProcessingResult BookScanAPI::processDirectory(const QString& inputDir,
                                                            const QString& outputDir) {
  const QDir dir(inputDir);
  if (!dir.exists()) return failedResult("Input directory does not exist: " + inputDir);
  QStringList filters;
  // QDir matches name filters without regard to case by default, so "*.png" also finds "SCAN.PNG".
  // Subfolders are not searched.
  for (const QString& format : supportedFormats()) filters.append("*." + format.toLower());
  const QFileInfoList files = dir.entryInfoList(filters, QDir::Files, QDir::NoSort);
  if (files.isEmpty()) {
    return failedResult("No supported image files found in directory: " + inputDir);
  }
  QStringList paths;
  for (const QFileInfo& file : files) paths.append(file.absoluteFilePath());
  return processImages(paths, outputDir);
}

BookScanAPI::ProcessingResult BookScanAPI::processSingleImage(const QImage& input, QImage& output,
                                                              bool binarize) {
  if (input.isNull()) return failedResult(QStringLiteral("Input QImage is null"));
  try {
    // The constructor has called initialize() already; this repeats it only while the flag is
    // unset.
    if (!m_impl->initialized) m_impl->initialize();
    // In a folder of its own that only this user can enter, under a name made when the file is
    // created exclusively: no other user can foresee, replace or read the copy. Both go however
    // this call ends.
    const QTemporaryDir privateFolder(QDir::tempPath() + QStringLiteral("/Quorvane-XXXXXX"));
    // The driver is given a page by file path, so the image is written out first. Declared after
    // the folder, the file is removed before it.
    QTemporaryFile tempInput(privateFolder.filePath(QStringLiteral("temp_input_XXXXXX.png")));
    // The folder is tested first, and the flush puts buffered data in the file before it is read
    // by name.
    if (!privateFolder.isValid() || !tempInput.open() || !input.save(&tempInput, "PNG") ||
        !tempInput.flush()) {
      return failedResult(QStringLiteral("Failed to save input QImage to temporary file"));
    }
    const PageInfo page = inputPage(
        tempInput.fileName(), readInputImageMetadata(tempInput.fileName(), m_impl->config.dpi));
    if (!processSinglePageToImage(*m_impl, page, output, binarize)) {
      return failedResult(QStringLiteral("Failed to process QImage input"));
    }
    return onePageProcessed();
  } catch (const std::exception& e) {
    return failedResult(QStringLiteral("Exception during QImage processing: %1").arg(e.what()));
  }
}

BookScanAPI::ProcessingResult BookScanAPI::processSingleImage(const QString& imagePath,
                                                              QImage& output, bool binarize) {
  if (!QFileInfo::exists(imagePath)) return failedResult("Input file does not exist: " + imagePath);
  if (!isSupportedFormat(imagePath)) return failedResult("Unsupported file format: " + imagePath);
  try {
    QFile file(imagePath);
    if (file.open(QIODevice::ReadOnly)) {
      QImageReader reader(&file);
      // Looks at the file before the stages run, so that the caller learns the reader's specific
      // reason instead of the general failure below.
      if (!reader.canRead()) {
        const ProcessingResult result =
            failedResult(readerErrorPrefix(reader.error()) + reader.errorString());
        file.close();
        return result;
      }
      file.close();
    }
    if (!m_impl->initialized) m_impl->initialize();
    const PageInfo page =
        inputPage(imagePath, readInputImageMetadata(imagePath, m_impl->config.dpi));
    if (!processSinglePageToImage(*m_impl, page, output, binarize)) {
      return failedResult("Failed to process image: " + imagePath);
    }
    return onePageProcessed();
  } catch (const std::exception& e) {
    return failedResult(QStringLiteral("Exception during processing: %1").arg(e.what()));
  }
}
