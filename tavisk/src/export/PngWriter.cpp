#include "export/PngWriter.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <new>
#include <vector>

#include "export/ExportRaster.h"
#include "files/StagedFile.h"

namespace tavisk {
namespace {

// How the filtered rows are deflated. Camera pictures carry sensor noise everywhere, which
// defeats long matches: run-length matching at level 1 gives files as small as libpng's full
// match search in a fraction of its time. Clean pictures (synthetic pages, scans without noise)
// keep long matches: the default search with the Up filter on every row is as small as
// libpng's default there, and faster, since it skips the per-row filter trials.
struct PngCoding {
  int level;
  int strategy;
  int filters;
};
constexpr PngCoding kNoisyCoding{1, Z_RLE, PNG_ALL_FILTERS};
constexpr PngCoding kCleanCoding{6, Z_DEFAULT_STRATEGY, PNG_FILTER_UP};

// The rows tried with both codings: eight bands of 16 rows spread over the image (4 % of a
// 3000-row page), enough for the match window to see its usual neighbours.
constexpr int kSampleBands = 8;
constexpr int kSampleBandRows = 16;

std::vector<int32_t> sampleRows(int32_t height) {
  std::vector<int32_t> rows;
  for (int band = 0; band < kSampleBands; ++band) {
    const int32_t first = static_cast<int32_t>(int64_t{band} * height / kSampleBands);
    const int32_t next = static_cast<int32_t>(int64_t{band + 1} * height / kSampleBands);
    for (int32_t y = first; y < std::min(first + kSampleBandRows, next); ++y) rows.push_back(y);
  }
  return rows;
}

void countBytes(png_structp png, png_bytep, png_size_t length) {
  *static_cast<size_t*>(png_get_io_ptr(png)) += length;
}

void flushNothing(png_structp) {}

constexpr int kPngStreamFailed = 1;  // told apart from the codes, which are 0 or negative

// Kept free of C++ objects with destructors: a libpng error long-jumps back into it. Writes the
// image's rows listed in `rows` (all rows when null) to `file`, or only counts the bytes into
// `counted` when `file` is null. `row` holds one exported row.
int encodePng(const tavisk_image& image, const PngCoding& coding, const std::vector<int32_t>* rows,
              FILE* file, size_t* counted, uint8_t* row) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return kExportNoMemory;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    return kExportNoMemory;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return kPngStreamFailed;
  }
  const bool bitonal = image.format == TAVISK_IMAGE_BITONAL;
  const int components = exportComponents(image, AlphaRule::Drop);
  if (file != nullptr) {
    png_init_io(png, file);
  } else {
    png_set_write_fn(png, counted, countBytes, flushNothing);
  }
  if (!bitonal) {
    png_set_compression_level(png, coding.level);
    png_set_compression_strategy(png, coding.strategy);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, coding.filters);
  }
  const int32_t height = rows != nullptr ? static_cast<int32_t>(rows->size()) : image.height;
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(height),
               bitonal ? 1 : 8, components == 1 ? PNG_COLOR_TYPE_GRAY : PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int32_t k = 0; k < height; ++k) {
    exportRow(image, rows != nullptr ? (*rows)[static_cast<size_t>(k)] : k, AlphaRule::Drop, row);
    png_write_row(png, row);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return kExportOk;
}

// The coding that makes the sample rows smaller; ties go to the faster run-length coding.
const PngCoding& codingFor(const tavisk_image& image, uint8_t* row) {
  if (image.format == TAVISK_IMAGE_BITONAL) return kNoisyCoding;  // 1-bit rows keep zlib's own
  const std::vector<int32_t> rows = sampleRows(image.height);
  size_t noisy = 0;
  size_t clean = 0;
  if (encodePng(image, kNoisyCoding, &rows, nullptr, &noisy, row) != kExportOk ||
      encodePng(image, kCleanCoding, &rows, nullptr, &clean, row) != kExportOk) {
    return kNoisyCoding;
  }
  return noisy <= clean ? kNoisyCoding : kCleanCoding;
}

}  // namespace

int writePng(const tavisk_image& image, const std::string& path, int failure) {
  std::vector<uint8_t> row;
  try {
    row.resize(static_cast<size_t>(image.width) *
               static_cast<size_t>(exportComponents(image, AlphaRule::Drop)));
  } catch (const std::bad_alloc&) {
    return kExportNoMemory;
  }
  const PngCoding& coding = codingFor(image, row.data());
  ::platform::files::StagedFile staged(path);
  if (!staged.isOpen()) return failure;
  FILE* file = std::fopen(staged.path().c_str(), "wb");
  if (file == nullptr) return failure;
  const int status = encodePng(image, coding, nullptr, file, nullptr, row.data());
  const bool closed = std::fclose(file) == 0;
  if (status == kPngStreamFailed) return failure;
  if (status != kExportOk) return status;
  return closed && staged.commit() ? kExportOk : failure;
}

}  // namespace tavisk
