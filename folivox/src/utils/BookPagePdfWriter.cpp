/*
 * Draws each image over a full PDF page and puts the result in place only when the whole document
 * has been written without error. writePdf checks all pages first, then sends the PDF writer's
 * output through a checking device into a staged file. For each page the helpers choose the stored
 * form (packed bi-level, JPEG round trip or the page as it is) and the resolution that fixes the
 * paper size.
 */
#include "utils/BookPagePdfWriter.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include "utils/PageImageKinds.h"
#include "utils/StagedOutputFile.h"

namespace BinaryImageEncoding {
namespace {

constexpr int kWriterDpi = 300;

// The PDF engine ignores short writes (a full disk), and a file device reports only errors,
// not short counts: this device remembers any write that fell short.
class CheckedOutput : public QIODevice {
 public:
  // The target is held by reference, so it must outlive this device and be open before the first
  // write.
  explicit CheckedOutput(QIODevice& target) : target_(target) { open(QIODevice::WriteOnly); }
  bool failed() const { return failed_; }

 protected:
  qint64 writeData(const char* data, qint64 size) override {
    const qint64 written = target_.write(data, size);
    // Never cleared, so one short write on an early page is still seen after the last.
    if (written != size) failed_ = true;
    return written;
  }
  qint64 readData(char*, qint64) override { return -1; }

 private:
  QIODevice& target_;
  bool failed_ = false;
};

bool pdfFailure(QString* error, const char* text) {
  if (error) *error = QString::fromLatin1(text);
  return false;
}

// A JPEG round trip at the export quality, so the PDF stores what the user asked for; the page
// itself when either step fails.
QImage jpegRoundTrip(const QImage& page, int quality) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  if (!buffer.open(QIODevice::WriteOnly) || !page.save(&buffer, "JPEG", quality)) return page;
  QImage decoded;
  if (!decoded.loadFromData(bytes, "JPEG")) return page;
  return decoded;
}

QImage pageImageFor(const QImage& page, int jpegQuality) {
  // The packed form is tried first, so a page that can be packed never goes through JPEG, whatever
  // the quality.
  QImage packed = toPackedBinary(page);
  if (!packed.isNull()) return packed;
  if (jpegQuality < 100 && !isKindSet(page, kStampCompositeKey)) {
    return jpegRoundTrip(page, jpegQuality);
  }
  return page;
}

int pageDpi(const QImage& page) {
  if (isKindSet(page, kSolidBinary600Key)) return 600;
  if (isKindSet(page, kNativeBilevel8Key)) return 2400;
  return kWriterDpi;
}

}  // namespace

bool writePdf(const QList<QImage>& pages, const QString& path, QString* error, int jpegQuality,
              const PdfProgress& progress) {
  if (pages.isEmpty()) return pdfFailure(error, "No pages");
  for (const QImage& page : pages) {
    if (page.isNull()) return pdfFailure(error, "Empty page");
  }
  StagedOutputFile staged(path);
  QFile file(staged.temporaryPath());
  if (!staged.isValid() || !file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    return pdfFailure(error, "Cannot create PDF");
  }
  CheckedOutput output(file);
  QPdfWriter writer(&output);
  writer.setResolution(kWriterDpi);
  writer.setTitle(QStringLiteral("Folivox Export"));
  writer.setCreator(QStringLiteral("Folivox"));
  QPainter painter;

  const int pageCount = pages.size();
  for (int i = 0; i < pageCount; ++i) {
    const QImage& page = pages[i];
    if (progress) progress(i + 1, pageCount);
    const QImage image = pageImageFor(page, jpegQuality);
    const double dpi = pageDpi(page);
    // 2480 pixels at 300 dpi give 2480 * 72 / 300 = 595.2 points; at 600 dpi the same width takes
    // 4960 pixels.
    const QSizeF points(image.width() * 72.0 / dpi, image.height() * 72.0 / dpi);
    // Size and margins are set before begin or newPage, because the page those calls start takes
    // the layout in force.
    writer.setPageSize(QPageSize(points, QPageSize::Point, QString(), QPageSize::FuzzyMatch));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    if (i == 0) {
      if (!painter.begin(&writer)) return pdfFailure(error, "Cannot create PDF");
    } else if (!writer.newPage()) {
      painter.end();
      return pdfFailure(error, "Cannot create PDF page");
    }
    const bool lossless = image.depth() == 1 || isKindSet(page, kStampCompositeKey);
    painter.setRenderHint(QPainter::LosslessImageRendering, lossless);
    painter.drawImage(QRect(0, 0, writer.width(), writer.height()), image);
  }
  if (!painter.end()) return pdfFailure(error, "Cannot create PDF");
  file.close();
  // The commit stands last in the condition: after a short write or a file error it is not
  // reached, and the target stays as it was.
  if (output.failed() || file.error() != QFileDevice::NoError || !staged.commitReplacing()) {
    return pdfFailure(error, "Cannot create PDF");
  }
  return true;
}

}  // namespace BinaryImageEncoding
