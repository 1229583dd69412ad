/*
 * Encodes grey and 1-bit page rasters as PNG files that appear under their final name only when
 * complete. The two public PNG writers check their matrix and then share one path: open a staged
 * temporary file, encode the rows, close the stream, turn any failure into an exception, and
 * commit the file last. The encoder itself returns a status instead of throwing, because libpng
 * unwinds with a long jump. The function that writes a whole set of outputs insists on creating
 * its directory itself.
 */
#include "bookscan/ToneOutputFiles.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "files/StagedFile.h"

namespace quendal::bookscan {
namespace {

namespace fs = std::filesystem;

// Moves the finished temporary file into place; a failed move leaves the target as it was.
void commit(::platform::files::StagedFile& staged, const fs::path& file) {
  if (staged.commit()) return;
  throw fs::filesystem_error("rename", staged.path(), file,
                             std::error_code(staged.error(), std::generic_category()));
}

// Failures travel as values so that the caller can close the stream first and then throw with the
// wording of its kind of page.
enum class PngStatus { kOk, kNoEncoder, kEncodeFailed };

void writeToFile(png_structp png, png_bytep data, png_size_t length) {
  auto* file = static_cast<FILE*>(png_get_io_ptr(png));
  // png_error does not return: it jumps to the setjmp point in encodeGray, so a short write ends
  // as kEncodeFailed.
  if (std::fwrite(data, 1, length, file) != length) png_error(png, "PNG output write failed");
}

void flushFile(png_structp png) {
  auto* file = static_cast<FILE*>(png_get_io_ptr(png));
  if (std::fflush(file) != 0) png_error(png, "PNG output flush failed");
}

// Grey rows of `bitDepth` 1 (packed) or 8, deflated at level 4. Kept free of objects with
// destructors: a libpng error long-jumps back into it.
PngStatus encodeGray(FILE* file, const uint8_t* rows, size_t stride, png_uint_32 width,
                     png_uint_32 height, int bitDepth) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return PngStatus::kNoEncoder;
  png_infop info = png_create_info_struct(png);
  // The write struct already exists here and has to be released before leaving.
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    return PngStatus::kNoEncoder;
  }
  // This must be armed before the first call that can raise a libpng error. Neither pointer
  // changes after this point, so both are still valid for the clean-up when control jumps back.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return PngStatus::kEncodeFailed;
  }
  png_set_write_fn(png, file, writeToFile, flushFile);
  png_set_compression_level(png, 4);
  png_set_IHDR(png, info, width, height, bitDepth, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  // The stride is the matrix's own row step, so rows with padding between them are read correctly.
  for (png_uint_32 y = 0; y < height; ++y) png_write_row(png, rows + y * stride);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return PngStatus::kOk;
}

// The errors one kind of page file reports.
struct GrayPngMessages {
  const char* cannotOpen;
  const char* noEncoder;
  const char* cannotEncode;
  const char* cannotFinish;
};

// Streams the rows into the temporary file that replaces `file`.
void writeGrayPng(const fs::path& file, const cv::Mat& rows, int width, int bitDepth,
                  const GrayPngMessages& messages) {
  ::platform::files::StagedFile staged(file);
  FILE* out = staged.isOpen() ? std::fopen(staged.path().c_str(), "wb") : nullptr;
  if (out == nullptr) throw std::runtime_error(messages.cannotOpen);
  const PngStatus status =
      encodeGray(out, rows.data, rows.step[0], static_cast<png_uint_32>(width),
                 static_cast<png_uint_32>(rows.rows), bitDepth);
  // The stream is closed before any status is looked at, so no throw below leaks it. Closing also
  // flushes buffered bytes, which is why its failure counts even after a successful encode.
  const bool closed = std::fclose(out) == 0;
  if (status == PngStatus::kNoEncoder) throw std::runtime_error(messages.noEncoder);
  if (status == PngStatus::kEncodeFailed) throw std::runtime_error(messages.cannotEncode);
  if (!closed) throw std::runtime_error(messages.cannotFinish);
  commit(staged, file);
}

}  // namespace

void writeCleanGrayPng(const fs::path& file, const cv::Mat& tone) {
  if (tone.empty() || tone.type() != CV_8UC1) throw std::runtime_error("Cannot encode clean gray");
  writeGrayPng(file, tone, tone.cols, 8,
               {"Cannot save clean gray", "Cannot encode clean gray", "Cannot encode clean gray",
                "Cannot save clean gray"});
}

// Columns of `packed` are bytes, not pixels, so the width comes separately: 10 pixels need (10 +
// 7) / 8 = 2 columns.
void writeBilevelPng(const fs::path& file, const cv::Mat& packed, int width) {
  // Every row must hold the bytes libpng reads for `width` pixels.
  if (packed.type() != CV_8UC1 || width < 0 || packed.cols < (width + 7) / 8)
    throw std::invalid_argument("Invalid packed bilevel page");
  writeGrayPng(file, packed, width, 1,
               {"Cannot open binary output", "Cannot allocate PNG encoder",
                "Cannot encode 1-bit PNG", "Cannot finish 1-bit PNG"});
}

void writeToneOutputs(const ToneAndBilevel& outputs, const fs::path& directory, int scale) {
  std::error_code error;
  // An existing directory gives false without an error code, so the two outcomes are told apart
  // below.
  const bool created = fs::create_directory(directory, error);
  if (error) throw fs::filesystem_error("create_directory", directory, error);
  if (!created) throw std::runtime_error("Use a new output directory");
  writeCleanGrayPng(directory / "tone.png", outputs.tone);
  // A scale of 0 means no bilevel page; at scale 2 a tone page 1000 pixels wide gives 2000 pixels.
  if (scale != 0)
    writeBilevelPng(directory / "binary.png", outputs.bilevel, scale * outputs.tone.cols);
}

}  // namespace quendal::bookscan
