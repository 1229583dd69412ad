/*
 * Translates between Qt types and the SDK's C interface for OCR. Language names come back as
 * signals, while exportBatch answers its caller directly with a bool and logs the reason for a
 * failure. Each public method asks the SDK whether OCR is available before using it, and no state
 * is kept between calls.
 */
#include "services/OcrWorker.h"

#include <QDebug>
#include <QFileInfo>
#include <QThread>
#include <vector>

#include "tavisk/tavisk_ocr.h"
#include "utils/TaviskImageBridge.h"

// Each name is copied into a QString before the SDK's array is released. A null array gives an
// empty list, and null entries are skipped.
QStringList OcrWorker::readLanguages() {
  int count = 0;
  char** names = tavisk_get_ocr_languages(&count);
  QStringList languages;
  for (int i = 0; names != nullptr && i < count; ++i) {
    if (names[i] != nullptr) languages << QString::fromUtf8(names[i]);
  }
  tavisk_free_ocr_languages(names, count);
  return languages;
}

void OcrWorker::checkAndLoadLanguages() {
  const bool available = tavisk_is_ocr_available() != 0;
  emit availabilityChecked(available);
  if (available) emit languagesLoaded(readLanguages());
}

void OcrWorker::loadLanguages() {
  if (tavisk_is_ocr_available() != 0) emit languagesLoaded(readLanguages());
}

bool OcrWorker::exportBatch(const QList<QImage>& images, const QString& path, int format,
                            const QString& language) {
  qInfo() << "[OCR][Worker] exportBatch thread=" << QThread::currentThread()
          << "images=" << images.size() << "format=" << format << "language=" << language
          << "path=" << path;
  if (images.isEmpty()) {
    qWarning() << "[OCR][Worker] empty images";
    return false;
  }
  if (tavisk_is_ocr_available() == 0) {
    qWarning() << "[OCR][Worker] tavisk_is_ocr_available=false";
    return false;
  }
  // The shared handles keep every SDK image alive until the call has returned.
  std::vector<SharedTaviskImage> held;
  std::vector<const tavisk_image*> pointers;
  for (const QImage& image : images) {
    SharedTaviskImage converted = toTaviskImage(image);
    // An image that cannot be converted is left out and the rest go on: of three images with one
    // failure, two reach the SDK. The export stops only when none is left.
    if (!converted) {
      qWarning() << "[OCR][Worker] makeOcrImage failed size=" << image.size()
                 << "format=" << image.format();
      continue;
    }
    // The raw pointer is taken before the handle is moved into the list, because afterwards the
    // local handle no longer has to hold the image.
    pointers.push_back(converted.get());
    held.push_back(std::move(converted));
  }
  if (pointers.empty()) {
    qWarning() << "[OCR][Worker] no valid TAVISK images";
    return false;
  }
  // These byte arrays must outlive the SDK call, since the config and the path argument point into
  // their buffers.
  const QByteArray languageText = language.toUtf8();
  const QByteArray pathText = QFile::encodeName(path);
  tavisk_ocr_config config{};
  // Defaults come first, so that they cannot replace the three fields set below.
  tavisk_create_default_ocr_config(&config);
  config.language = languageText.constData();
  config.format = format;
  config.reserved = 1;
  const int status = tavisk_ocr_batch_to_file(pointers.data(), static_cast<int>(pointers.size()),
                                              pathText.constData(), &config);
  if (status != 0) {
    qWarning() << "[OCR][Worker] tavisk_ocr_batch_to_file failed result=" << status;
    return false;
  }
  const QFileInfo output(path);
  if (output.exists() && output.isFile() && output.size() > 0) {
    qInfo() << "[OCR][Worker] tavisk_ocr_batch_to_file verified path=" << path
            << "size=" << output.size();
    return true;
  }
  qWarning() << "[OCR][Worker] SDK returned success but output is invalid path=" << path
             << "exists=" << output.exists() << "isFile=" << output.isFile()
             << "size=" << output.size();
  return false;
}
