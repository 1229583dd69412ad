/*
 * Checks the page's markers, prepares everything that may throw or allocate Qt objects, and only
 * then lets libpng write to a temporary file. Pixels take one of two routes: libpng compresses the
 * rows itself, or bands deflated beforehand are written as raw IDAT chunks. writeStampPng narrows
 * the accepted input and calls writeTonePng, which picks the band count for writeTonePngInBands,
 * where the work is done. One state object carries the data between the steps, and the commit
 * comes last, after the file has closed without error.
 */
#include "utils/TonePngWriter.h"

#include <png.h>
#include <zlib.h>

#include <QColorSpace>
#include <QFile>
#include <exception>
#include <thread>
#include <vector>

#include "utils/PageImageKinds.h"
#include "utils/StagedOutputFile.h"
#include "utils/StampDeflate.h"

namespace BinaryImageEncoding {
namespace {

constexpr qint64 kParallelRawBytes = 67108864;

// The writer's state for one file; everything the libpng frame touches lives here, outside it.
struct TonePngWriterState {
  // The member order matters: file needs the path from staged, and on destruction it closes before
  // staged goes. The page is held by reference and must outlive the state.
  explicit TonePngWriterState(const QImage& page, const QString& path)
      : image(page), staged(path), file(staged.temporaryPath()) {}
  const QImage& image;
  StagedOutputFile staged;
  QFile file;  // on the staged file's temporary path
  // These two vectors own the bytes that textRecords points into, so they must not change once the
  // records are built.
  std::vector<QByteArray> textKeys;
  std::vector<QByteArray> textValues;
  QByteArray iccProfile;
  std::vector<png_text> textRecords;
  std::vector<StampDeflateBlock> blocks;
  png_structp png = nullptr;
  png_infop info = nullptr;
};

// Frees libpng's structures on every way out of the writer.
struct PngWriteGuard {
  TonePngWriterState& state;
  // Also covers a half-finished setup: a png without info, or neither, is accepted by the destroy
  // call.
  ~PngWriteGuard() { png_destroy_write_struct(&state.png, &state.info); }
};

bool fail(QString* error, const QString& text) {
  if (error) *error = text;
  return false;
}

// png_error does not return but jumps back to writeInPlainFrame, so this function must not hold an
// object with a destructor either.
void writeToFile(png_structp png, png_bytep data, size_t size) {
  auto* file = static_cast<QFile*>(png_get_io_ptr(png));
  if (file->write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size)) {
    png_error(png, "PNG file write failed");
  }
}

// Must exist although it does nothing: given a null flush function, libpng uses its default, which
// treats the I/O pointer as a FILE*, and here it is a QFile.
void flushNothing(png_structp) {}

void ignoreWriteWarning(png_structp, png_const_charp) {}

// libpng's own error handler would print to the terminal; the caller reports instead.
[[noreturn]] void stopWriting(png_structp png, png_const_charp) { png_longjmp(png, 1); }

void writeChunk(png_structp png, const char* type, const void* data, size_t size) {
  png_write_chunk(png, reinterpret_cast<png_const_bytep>(type), static_cast<png_const_bytep>(data),
                  size);
}

// Every libpng call that can raise an error runs in this frame, which owns no object with a
// destructor: libpng's longjmp back to it skips nothing.
bool writeInPlainFrame(TonePngWriterState& state) {
  png_structp png = state.png;
  png_infop info = state.info;
  // Has to precede the first call that may raise an error, because stopWriting jumps to the point
  // recorded here. png and info do not change afterwards, so they stay valid after a jump.
  if (setjmp(png_jmpbuf(png))) return false;
  const QImage& image = state.image;
  png_set_write_fn(png, &state.file, writeToFile, flushNothing);
  // A colour profile libpng refuses (an RGB profile on a grey page) is left out with a warning
  // rather than failing the page.
  png_set_benign_errors(png, 1);
  const bool grey = image.format() == QImage::Format_Grayscale8;
  png_set_IHDR(png, info, png_uint_32(image.width()), png_uint_32(image.height()), 8,
               grey ? PNG_COLOR_TYPE_GRAY : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // These three settings matter only for rows passed to png_write_row; the bands arrive already
  // compressed.
  png_set_compression_level(png, 1);
  png_set_compression_strategy(png, Z_RLE);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  // Zero or negative means no usable resolution, and a negative value would turn into a huge
  // unsigned one in the cast.
  if (image.dotsPerMeterX() > 0 && image.dotsPerMeterY() > 0) {
    png_set_pHYs(png, info, png_uint_32(image.dotsPerMeterX()), png_uint_32(image.dotsPerMeterY()),
                 PNG_RESOLUTION_METER);
  }
  if (!state.iccProfile.isEmpty()) {
    png_set_iCCP(png, info, "ICC", PNG_COMPRESSION_TYPE_BASE,
                 reinterpret_cast<png_const_bytep>(state.iccProfile.constData()),
                 png_uint_32(state.iccProfile.size()));
  }
  if (!state.textRecords.empty()) {
    png_set_text(png, info, state.textRecords.data(), int(state.textRecords.size()));
  }
  // Profile, resolution and text must be set by now: this call writes them ahead of the pixels,
  // and the band route has no later call that would.
  png_write_info(png, info);

  if (state.blocks.empty()) {
    for (int y = 0; y < image.height(); ++y) png_write_row(png, image.constScanLine(y));
    png_write_end(png, info);
    return true;
  }
  // Readers join consecutive IDAT chunks into one zlib stream, so header, bands and checksum can
  // each have their own chunk, provided this order is kept.
  writeChunk(png, "IDAT", kStampZlibHeader, sizeof kStampZlibHeader);
  for (const StampDeflateBlock& block : state.blocks) {
    writeChunk(png, "IDAT", block.compressed.constData(), size_t(block.compressed.size()));
  }
  const std::uint32_t adler = combinedAdler32(state.blocks);
  // zlib stores the checksum with the high byte first: 0x11223344 becomes 11 22 33 44.
  const png_byte trailer[4] = {png_byte(adler >> 24), png_byte(adler >> 16), png_byte(adler >> 8),
                               png_byte(adler)};
  writeChunk(png, "IDAT", trailer, sizeof trailer);
  // Written by hand because png_write_end raises an error when libpng has not written the image
  // data itself.
  writeChunk(png, "IEND", nullptr, 0);
  return true;
}

void buildTextRecords(TonePngWriterState& state) {
  const QStringList keys = state.image.textKeys();
  for (const QString& key : keys) {
    state.textKeys.push_back(key.toUtf8());
    state.textValues.push_back(state.image.text(key).toUtf8());
  }
  state.textRecords.resize(keys.size());
  // Pointers are taken only now that both vectors have stopped growing.
  for (size_t i = 0; i < state.textRecords.size(); ++i) {
    png_text& record = state.textRecords[i];
    record.compression = PNG_ITXT_COMPRESSION_NONE;
    record.key = state.textKeys[i].data();
    record.text = state.textValues[i].data();
    // For iTXt records the length belongs in itxt_length, and text_length stays 0.
    record.text_length = 0;
    record.itxt_length = size_t(state.textValues[i].size());
    record.lang = nullptr;
    record.lang_key = nullptr;
  }
}

// The stamp marker counts only for RGB888; a grey page qualifies through the picture-tone marker
// alone.
bool isMarkedTonePage(const QImage& image) {
  const bool pictureTone = isKindSet(image, kPictureToneKey);
  if (image.format() == QImage::Format_Grayscale8) return pictureTone;
  return image.format() == QImage::Format_RGB888 &&
         (pictureTone || isKindSet(image, kStampCompositeKey));
}

// The band count the page gets: parallel bands only from 64 MiB of raw pixels.
int plannedBandCount(const QImage& image) {
  const qint64 pixelBytes = image.format() == QImage::Format_Grayscale8 ? 1 : 3;
  // Widened before multiplying. A 5000 x 5000 page has 75000000 bytes in RGB and reaches the limit
  // of 67108864; in grey it has 25000000 and gets 0 bands.
  const qint64 rawBytes = qint64(image.width()) * pixelBytes * image.height();
  if (rawBytes < kParallelRawBytes) return 0;
  return stampBandCount(std::thread::hardware_concurrency());
}

}  // namespace

bool writeTonePngInBands(const QImage& image, const QString& path, QString* error, int bandCount) {
  if (image.isNull() || !isMarkedTonePage(image)) {
    return fail(error, QStringLiteral("Expected marked continuous-tone book pixels"));
  }
  TonePngWriterState state(image, path);
  if (bandCount > 0) {
    try {
      // Runs outside the libpng frame, so an exception can unwind normally and become an error
      // text.
      state.blocks = deflateBands(image, bandCount);
    } catch (const std::exception& failure) {
      return fail(error, QString::fromUtf8(failure.what()));
    }
  }
  if (image.colorSpace().isValid()) state.iccProfile = image.colorSpace().iccProfile();
  // Unbuffered, so a short write shows at the call that made it.
  if (!state.staged.isValid()) return fail(error, state.staged.errorString());
  if (!state.file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
    return fail(error, state.file.errorString());
  }
  buildTextRecords(state);

  {
    // The inner scope frees libpng's structures before the file is closed and committed.
    PngWriteGuard guard{state};
    state.png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, stopWriting, ignoreWriteWarning);
    if (!state.png) return fail(error, QStringLiteral("PNG encoder allocation failed"));
    state.info = png_create_info_struct(state.png);
    if (!state.info) return fail(error, QStringLiteral("PNG metadata allocation failed"));
    if (!writeInPlainFrame(state)) return fail(error, QStringLiteral("Unable to write stamp PNG"));
  }
  state.file.close();
  // Checked after close and before the commit, so a file with a recorded error does not replace
  // the earlier one.
  if (state.file.error() != QFileDevice::NoError) return fail(error, state.file.errorString());
  if (!state.staged.commitReplacing()) return fail(error, state.staged.errorString());
  return true;
}

bool writeTonePng(const QImage& image, const QString& path, QString* error) {
  // An unmarked image gets 0 here and is then refused, with the error text, by
  // writeTonePngInBands.
  const int bandCount = isMarkedTonePage(image) ? plannedBandCount(image) : 0;
  return writeTonePngInBands(image, path, error, bandCount);
}

bool writeStampPng(const QImage& image, const QString& path, QString* error) {
  if (image.format() != QImage::Format_RGB888 || !isKindSet(image, kStampCompositeKey)) {
    return fail(error, QStringLiteral("Expected a marked RGB stamp image"));
  }
  return writeTonePng(image, path, error);
}

}  // namespace BinaryImageEncoding
