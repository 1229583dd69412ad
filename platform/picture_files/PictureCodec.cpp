/*
 * Reads PNG, JPEG and BMP pictures into 8-bit BGRA and writes JPEG and BMP bytes. readPictureBgra
 * loads a whole file and hands the bytes to decodePictureBgra, which picks the decoder by the
 * leading bytes, not by the file name. The decoders share the size limits below, and a failure
 * comes back as an empty picture with an optional reason. The encoders are independent of that
 * path: they fill the caller's vector and return false on failure.
 */
#include "picture_files/PictureCodec.h"

#include <png.h>
#include <turbojpeg.h>

#include <algorithm>
#include <climits>
#include <csetjmp>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <new>

#include "picture_files/BmpDecoder.h"

namespace tavisk::platform {
namespace {

// Pictures larger than this on a side are refused before any pixel memory is taken.
constexpr uint32_t kPictureMaxSide = 1u << 15;
// A header can claim any size; pictures past 2^28 pixels (1 GiB as BGRA) are refused before
// any memory is taken for them.
constexpr uint64_t kPictureMaxPixels = uint64_t{1} << 28;

// Pictures are read whole: only regular files up to 1 GiB (a folder reports a size of its own).
constexpr uint64_t kPictureMaxFileBytes = uint64_t{1} << 30;

bool readPictureFile(const std::string& path, std::vector<uint8_t>& bytes) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return false;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  // The size is tested before the buffer is sized from it, so an empty or oversized file costs no
  // memory.
  if (error || size == 0 || size > kPictureMaxFileBytes) return false;
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  bytes.resize(static_cast<size_t>(size));
  // A file that became shorter since its size was taken fails here, as read() must deliver every
  // byte asked for.
  return static_cast<bool>(
      file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)));
}

struct PngSource {
  const uint8_t* data;
  size_t length;
  // Stays at or below length, so the subtraction in readPngBytes cannot wrap.
  size_t offset;
};

void readPngBytes(png_structp png, png_bytep out, png_size_t length) {
  auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
  if (length > source->length - source->offset) png_error(png, "PNG data cut off");
  std::memcpy(out, source->data + source->offset, length);
  source->offset += length;
}

// A broken file is an ordinary outcome here: no message on stderr, only the jump back.
void failPngQuietly(png_structp png, png_const_charp) { png_longjmp(png, 1); }

// Warnings are dropped and decoding goes on.
void ignorePngWarning(png_structp, png_const_charp) {}

// Kept free of objects with destructors: a libpng error long-jumps back into it. `pixels` is
// made the header's size and filled.
bool decodePngBgra(PngSource& source, PictureAlpha alpha, cv::Mat& pixels) {
  png_structp png =
      png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, failPngQuietly, ignorePngWarning);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return false;
  }
  // Any png_error below returns here a second time, and both structures are freed in this one
  // place. The two pointers are set before setjmp and not changed until the end, so their values
  // still hold after the jump.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_set_read_fn(png, &source, readPngBytes);
  // Makes libpng refuse a longer side while it reads the header.
  png_set_user_limits(png, kPictureMaxSide, kPictureMaxSide);
  png_read_info(png, info);
  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  // Needed besides the side limit: 32768 by 32768 passes that one but is 2^30 pixels, four times
  // what is allowed here.
  if (uint64_t{width} * height > kPictureMaxPixels) png_error(png, "too many pixels");
  png_set_scale_16(png);
  png_set_packing(png);
  png_set_expand(png);  // palettes, grey below 8 bits and transparency chunks
  png_set_gray_to_rgb(png);
  if (alpha == PictureAlpha::Opaque) png_set_strip_alpha(png);
  // The 0xff filler goes only to pictures without alpha. Stripping the file's alpha first
  // therefore makes an opaque picture come out with 255 throughout.
  png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
  png_set_bgr(png);
  // An interlaced picture takes seven passes over the same rows, each filling in more pixels, so
  // the rows must keep their contents between passes.
  const int passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  // Rows are read straight into the matrix, so the conversions must have ended at exactly four
  // bytes a pixel or a row would overrun.
  if (png_get_rowbytes(png, info) != static_cast<size_t>(width) * 4) png_error(png, "layout");
  // cv::Mat::create throws on failure; turned into a libpng error so the structures go.
  bool allocated = false;
  try {
    pixels.create(static_cast<int>(height), static_cast<int>(width), CV_8UC4);
    allocated = true;
  } catch (...) {
  }
  // Raised outside the catch block, because a long jump out of a handler would skip the end of the
  // exception's handling.
  if (!allocated) png_error(png, "no memory");
  for (int pass = 0; pass < passes; ++pass) {
    for (png_uint_32 y = 0; y < height; ++y) {
      png_read_row(png, pixels.ptr(static_cast<int>(y)), nullptr);
    }
  }
  // Reads on to the end of the file, so damage after the last row also fails the picture.
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

cv::Mat decodeJpegBgra(const uint8_t* data, size_t size) {
  // TurboJPEG takes the length as unsigned long, which has only 32 bits on some platforms.
  if (size > ULONG_MAX) return {};
  tjhandle handle = tjInitDecompress();
  if (handle == nullptr) return {};
  cv::Mat pixels;
  int width = 0;
  int height = 0;
  int subsampling = 0;
  int colorspace = 0;
  const auto length = static_cast<unsigned long>(size);
  if (tjDecompressHeader3(handle, data, length, &width, &height, &subsampling, &colorspace) == 0 &&
      width > 0 && height > 0 &&
      static_cast<uint32_t>(std::max(width, height)) <= kPictureMaxSide &&
      uint64_t(width) * uint64_t(height) <= kPictureMaxPixels) {
    try {
      // Cleared first: a decode that stops part way after a warning leaves no stale memory.
      pixels = cv::Mat::zeros(height, width, CV_8UC4);
      // A warning still counts as decoded: a JPEG damaged part way is returned with what could be
      // read. Only other errors release the pixels.
      const bool decoded =
          tjDecompress2(handle, data, length, pixels.data, width, static_cast<int>(pixels.step[0]),
                        height, TJPF_BGRA, 0) == 0 ||
          tjGetErrorCode(handle) == TJERR_WARNING;
      if (!decoded) pixels.release();
    } catch (const std::exception&) {
      pixels.release();
    }
  }
  tjDestroy(handle);
  return pixels;
}

// Low byte first, whatever the host's order: 0x1234 is stored as 34 12.
void putBmpU16(std::vector<uint8_t>& bytes, size_t offset, uint32_t value) {
  bytes[offset] = static_cast<uint8_t>(value);
  bytes[offset + 1] = static_cast<uint8_t>(value >> 8);
}

void putBmpU32(std::vector<uint8_t>& bytes, size_t offset, uint32_t value) {
  putBmpU16(bytes, offset, value & 0xffff);
  putBmpU16(bytes, offset + 2, value >> 16);
}

}  // namespace

cv::Mat decodePictureBgra(const uint8_t* data, size_t size, PictureAlpha alpha, std::string* why) {
  const char* error = nullptr;
  cv::Mat pixels;
  // Each length test comes before the signature bytes are looked at, so very short data falls
  // through to the last branch.
  if (size >= 8 && png_sig_cmp(data, 0, 8) == 0) {
    PngSource source{data, size, 0};
    if (!decodePngBgra(source, alpha, pixels)) error = "PNG data damaged or too large";
  } else if (size >= 3 && data[0] == 0xff && data[1] == 0xd8 && data[2] == 0xff) {
    pixels = decodeJpegBgra(data, size);
    if (pixels.empty()) error = "JPEG data damaged or too large";
  } else if (size >= 2 && data[0] == 'B' && data[1] == 'M') {
    BmpPicture bitmap = decodeBmp(data, size, kPictureMaxSide, alpha);
    pixels = std::move(bitmap.bgra);
    error = bitmap.error;
  } else {
    error = "not a PNG, JPEG or BMP file";
  }
  // Written only on failure; on success the caller's string keeps its old contents.
  if (error != nullptr && why != nullptr) *why = error;
  // A decoder that failed part way may have left pixels behind, so they are dropped here.
  return error == nullptr ? pixels : cv::Mat();
}

cv::Mat readPictureBgra(const std::string& path, PictureAlpha alpha, std::string* why) {
  std::vector<uint8_t> bytes;
  bool read = false;
  try {
    read = readPictureFile(path, bytes);
  } catch (const std::exception&) {
    // Sizing the buffer can throw when memory is short; this is reported like an unreadable file.
    read = false;
  }
  if (!read) {
    if (why != nullptr) *why = "file missing, empty or unreadable";
    return {};
  }
  return decodePictureBgra(bytes.data(), bytes.size(), alpha, why);
}

bool encodeJpeg(const cv::Mat& pixels, int quality, std::vector<uint8_t>& out) {
  if (pixels.empty() || pixels.depth() != CV_8U) return false;
  int format = 0;
  switch (pixels.channels()) {
    case 1:
      format = TJPF_GRAY;
      break;
    case 3:
      format = TJPF_BGR;
      break;
    case 4:
      // The fourth byte is skipped, not blended, so transparent pixels keep their stored colour.
      format = TJPF_BGRX;
      break;
    default:
      return false;
  }
  tjhandle handle = tjInitCompress();
  if (handle == nullptr) return false;
  // Left null so that TurboJPEG allocates the output itself, which is why tjFree must release it.
  unsigned char* encoded = nullptr;
  unsigned long length = 0;
  const int subsampling = pixels.channels() == 1 ? TJSAMP_GRAY : TJSAMP_420;
  const bool done =
      tjCompress2(handle, pixels.data, pixels.cols, static_cast<int>(pixels.step[0]), pixels.rows,
                  format, &encoded, &length, subsampling, std::clamp(quality, 1, 100), 0) == 0;
  bool copied = false;
  if (done) {
    try {
      // A failed copy is caught so that the encoded buffer and the handle are still released
      // below.
      out.assign(encoded, encoded + length);
      copied = true;
    } catch (const std::bad_alloc&) {
    }
  }
  tjFree(encoded);
  tjDestroy(handle);
  return copied;
}

// Takes rows top first, already packed in the file's pixel format, and stores them bottom-up.
bool encodeBmp(const uint8_t* rows, size_t stride, uint32_t width, uint32_t height, int bitCount,
               std::vector<uint8_t>& out) {
  const uint32_t paletteEntries = bitCount == 1 ? 2 : bitCount == 8 ? 256 : 0;
  // 14 bytes of file header and 40 of info header, then four per palette entry: pixels start at 62
  // for 1 bit, 1078 for 8 bits and 54 without a palette.
  const uint32_t pixelOffset = 54 + 4 * paletteEntries;
  const uint64_t rowBytes = (uint64_t{width} * static_cast<uint32_t>(bitCount) + 7) / 8;
  // Rounded up to a multiple of four: 10 pixels of 1 bit take 2 bytes and are padded to 4.
  const uint64_t padded = (rowBytes + 3) & ~uint64_t{3};
  // The file's size field has 32 bits, so headers and pixels together must fit in it.
  if (height == 0 || padded * height > 0xffffffffULL - pixelOffset) return false;
  const auto pixelBytes = static_cast<uint32_t>(padded * height);
  try {
    // Zero filling matters: header fields not set below, such as the compression, and the fourth
    // byte of palette entries rely on it.
    out.assign(pixelOffset + static_cast<size_t>(pixelBytes), 0);
  } catch (const std::bad_alloc&) {
    return false;
  }
  out[0] = 'B';
  out[1] = 'M';
  putBmpU32(out, 2, pixelOffset + pixelBytes);
  putBmpU32(out, 10, pixelOffset);
  putBmpU32(out, 14, 40);
  putBmpU32(out, 18, width);
  // Positive, which tells readers that the rows are stored bottom-up, as the loop below writes
  // them.
  putBmpU32(out, 22, height);
  putBmpU16(out, 26, 1);
  putBmpU16(out, 28, static_cast<uint32_t>(bitCount));
  putBmpU32(out, 34, pixelBytes);
  putBmpU32(out, 46, paletteEntries);
  // Grey palette: entry v is (v, v, v); for 1-bit rows entry 0 black, entry 1 white.
  const uint32_t step = paletteEntries == 2 ? 255 : 1;
  for (uint32_t v = 0; v < paletteEntries; ++v) {
    const size_t entry = 54 + 4 * static_cast<size_t>(v);
    out[entry] = out[entry + 1] = out[entry + 2] = static_cast<uint8_t>(v * step);
  }
  for (uint32_t y = 0; y < height; ++y) {
    uint8_t* row = out.data() + pixelOffset + static_cast<size_t>(height - 1 - y) * padded;
    // Only the used bytes are copied, so the source stride may be wider than a row.
    std::memcpy(row, rows + static_cast<size_t>(y) * stride, static_cast<size_t>(rowBytes));
    // 1-bit padding shows white, as a page's margin does.
    if (bitCount == 1) std::fill(row + rowBytes, row + padded, uint8_t{0xff});
  }
  return true;
}

}  // namespace tavisk::platform
