/*
 * Encodes rows as one PNG through libpng, whose output callbacks forward the bytes to the caller's
 * sink. A sink that reports false is turned into a libpng error, which jumps back to the setjmp in
 * encodePngRows; that branch frees the encoder and returns a failure status.
 */
#include "core/PngRowEncoder.h"

#include <png.h>

#include <csetjmp>
#include <new>
#include <vector>

namespace tavisk {
namespace {

void writeToSink(png_structp png, png_bytep data, png_size_t length) {
  const auto* sink = static_cast<const PngByteSink*>(png_get_io_ptr(png));
  if (!sink->write(sink->context, data, length)) png_error(png, "PNG output write failed");
}

// A sink without flush is allowed; this wrapper is still registered, since libpng would otherwise
// use a default that treats the context as a C file.
void flushSink(png_structp png) {
  const auto* sink = static_cast<const PngByteSink*>(png_get_io_ptr(png));
  if (sink->flush != nullptr && !sink->flush(sink->context))
    png_error(png, "PNG output flush failed");
}

bool writeFile(void* context, const uint8_t* data, size_t length) {
  return std::fwrite(data, 1, length, static_cast<std::FILE*>(context)) == length;
}

bool flushFile(void* context) { return std::fflush(static_cast<std::FILE*>(context)) == 0; }

bool appendBytes(void* context, const uint8_t* data, size_t length) {
  // No exception may cross libpng's frames.
  try {
    auto* bytes = static_cast<std::vector<uint8_t>*>(context);
    bytes->insert(bytes->end(), data, data + length);
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

}  // namespace

// Kept free of objects with destructors: a libpng error long-jumps back into it.
PngEncodeStatus encodePngRows(const PngRows& rows, int compressionLevel, const PngByteSink& sink) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return PngEncodeStatus::kNoEncoder;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    return PngEncodeStatus::kNoEncoder;
  }
  // Any libpng error from here on lands in this branch; bytes already written stay in the sink.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return PngEncodeStatus::kEncodeFailed;
  }
  // libpng keeps only the pointer, so sink must live until the encoding ends.
  png_set_write_fn(png, const_cast<PngByteSink*>(&sink), writeToSink, flushSink);
  png_set_compression_level(png, compressionLevel);
  const bool bgr = rows.colour == PngRowColour::kBgr;
  png_set_IHDR(png, info, rows.width, rows.height, rows.bitDepth,
               bgr ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  // The file stores RGB, so libpng swaps each BGR pixel while writing.
  if (bgr) png_set_bgr(png);
  for (uint32_t y = 0; y < rows.height; ++y)
    png_write_row(png, const_cast<png_bytep>(rows.data + y * rows.stride));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return PngEncodeStatus::kOk;
}

PngByteSink filePngSink(std::FILE* file) { return {file, writeFile, flushFile}; }

// Bytes are appended after whatever the vector already holds, and memory needs no flush.
PngByteSink memoryPngSink(void* bytes) { return {bytes, appendBytes, nullptr}; }

}  // namespace tavisk
