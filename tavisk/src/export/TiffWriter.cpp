/*
 * Writes a list of page images into one multi-page TIFF through libtiff. writeTiff checks the
 * arguments first, then opens a staged file and has writePage set the tags and stream the rows of
 * each page in turn. Directories are finished between pages, and the last one by the flush and
 * close at the end. The staged file is committed only after all of that succeeds, so every earlier
 * return leaves it uncommitted.
 */
#include "export/TiffWriter.h"

#include <tiffio.h>

#include <memory>
#include <vector>

#include "files/StagedFile.h"
#include "tavisk/tavisk_image_export.h"

namespace tavisk {
namespace {

constexpr int kJpegQuality = 85;

struct TiffCloser {
  void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};
using TiffFile = std::unique_ptr<TIFF, TiffCloser>;

// The default branch also takes unknown codes, but writeTiff has refused those before any page is
// written.
uint16_t compressionTag(int compression) {
  switch (compression) {
    case TAVISK_TIFF_LZW:
      return COMPRESSION_LZW;
    case TAVISK_TIFF_JPEG:
      return COMPRESSION_JPEG;
    case TAVISK_TIFF_DEFLATE:
      return COMPRESSION_DEFLATE;
    default:
      return COMPRESSION_NONE;
  }
}

int writePage(TIFF* tiff, const tavisk_image& page, int compression, TiffLayout layout) {
  const bool bitonal = page.format == TAVISK_IMAGE_BITONAL;
  const AlphaRule alpha = compression == TAVISK_TIFF_JPEG ? AlphaRule::OverWhite : layout.alpha;
  const int components = exportComponents(page, alpha);
  const uint32_t width = static_cast<uint32_t>(page.width);
  // One-bit rows are rounded up to whole bytes: a width of 9 gives (9 + 7) / 8 = 2 bytes.
  const size_t rowBytes = bitonal ? (static_cast<size_t>(width) + 7) / 8
                                  : static_cast<size_t>(width) * static_cast<size_t>(components);
  std::vector<uint8_t> row;
  try {
    row.resize(rowBytes);
  } catch (const std::bad_alloc&) {
    return bitonal ? kExportNoMemory : kExportRasterNoMemory;
  }
  TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, width);
  TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(page.height));
  TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, static_cast<uint16_t>(components));
  TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, static_cast<uint16_t>(bitonal ? 1 : 8));
  if (bitonal) TIFFSetField(tiff, TIFFTAG_FILLORDER, static_cast<uint16_t>(FILLORDER_MSB2LSB));
  TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, static_cast<uint16_t>(PLANARCONFIG_CONTIG));
  TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC,
               static_cast<uint16_t>(components == 1 ? PHOTOMETRIC_MINISBLACK : PHOTOMETRIC_RGB));
  // RGB accounts for three samples, so the fourth has to be declared, here as alpha not multiplied
  // into the colours.
  if (components == 4) {
    const uint16_t extra[] = {EXTRASAMPLE_UNASSALPHA};
    TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, static_cast<uint16_t>(1), extra);
  }
  TIFFSetField(tiff, TIFFTAG_COMPRESSION, compressionTag(compression));
  // Quality and predictor tags belong to the codec, so libtiff accepts them only once the
  // compression tag is set.
  if (compression == TAVISK_TIFF_JPEG) TIFFSetField(tiff, TIFFTAG_JPEGQUALITY, kJpegQuality);
  const bool differencing = layout.predictor && !bitonal &&
                            (compression == TAVISK_TIFF_LZW || compression == TAVISK_TIFF_DEFLATE);
  if (differencing)
    TIFFSetField(tiff, TIFFTAG_PREDICTOR, static_cast<uint16_t>(PREDICTOR_HORIZONTAL));
  TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP,
               TIFFDefaultStripSize(tiff, static_cast<uint32_t>(components) * width));

  // Rows go top to bottom, since libtiff cannot write compressed scanlines in random order.
  for (int32_t y = 0; y < page.height; ++y) {
    // libtiff may difference the row in place, so it gets a fresh copy each time.
    exportRow(page, y, alpha, row.data());
    if (TIFFWriteScanline(tiff, row.data(), static_cast<uint32_t>(y), 0) < 0) {
      return kExportCannotWrite;
    }
  }
  return kExportOk;
}

}  // namespace

int writeTiff(const tavisk_image* const* pages, int count, const std::string& path, int compression,
              TiffLayout layout) {
  if (pages == nullptr || count <= 0 || path.empty()) return kExportBadArgument;
  // Every page is checked before a file is created, so a bad third page is refused before the
  // first is written.
  for (int i = 0; i < count; ++i) {
    if (pages[i] == nullptr) return kExportBadArgument;
    if (pages[i]->format == TAVISK_IMAGE_BITONAL && compression == TAVISK_TIFF_JPEG) {
      return kExportBitonalRefused;
    }
  }
  if (compression < TAVISK_TIFF_NONE || compression > TAVISK_TIFF_DEFLATE) {
    return kExportBadArgument;
  }

  ::platform::files::StagedFile staged(path);
  if (!staged.isOpen()) return kExportCannotCreate;
  // Declared after the staged file, so an early return closes the TIFF handle before the staged
  // file is destroyed.
  TiffFile tiff(TIFFOpen(staged.path().c_str(), "w"));
  if (!tiff) return kExportCannotCreate;
  for (int i = 0; i < count; ++i) {
    const int status = writePage(tiff.get(), *pages[i], compression, layout);
    if (status != kExportOk) return status;
    // Three pages make two calls here.
    if (i + 1 < count && !TIFFWriteDirectory(tiff.get())) return kExportCannotWrite;
  }
  // Closing writes the last directory; a file that cannot be flushed is no good page.
  if (!TIFFFlush(tiff.get())) return kExportCannotWrite;
  // Closed before the commit, which needs the finished file.
  tiff.reset();
  return staged.commit() ? kExportOk : kExportCannotCreate;
}

}  // namespace tavisk
