#include "export/ImageFileWriter.h"

#include <opencv2/imgproc.hpp>
#include <vector>

#include "core/ImageMat.h"
#include "export/ExportRaster.h"
#include "export/PngWriter.h"
#include "export/TiffWriter.h"
#include "files/StagedFile.h"
#include "picture_files/PictureCodec.h"
#include "tavisk/tavisk_image_export.h"

namespace tavisk {
namespace {

int writeBitonalBmp(const tavisk_image& image, const std::string& path) {
  std::vector<uint8_t> file;
  if (!platform::encodeBmp(image.data, image.stride, static_cast<uint32_t>(image.width),
                           static_cast<uint32_t>(image.height), 1, file)) {
    return kExportNoMemory;
  }
  return ::platform::files::writeFileBytes(path, file.data(), file.size())
             ? kExportOk
             : kExportBitonalWriteFailed;
}

// Grey as 8-bit rows with a grey palette, colour as 24-bit BGR rows.
bool encodeImageBmp(const cv::Mat& bgrOrGrey, std::vector<uint8_t>& out) {
  return platform::encodeBmp(
      bgrOrGrey.data, bgrOrGrey.step[0], static_cast<uint32_t>(bgrOrGrey.cols),
      static_cast<uint32_t>(bgrOrGrey.rows), bgrOrGrey.channels() == 1 ? 8 : 24, out);
}

}  // namespace

int saveImageFile(const tavisk_image& image, const std::string& path, int type, int quality) {
  if (type != TAVISK_FILE_BMP && type != TAVISK_FILE_PNG && type != TAVISK_FILE_JPEG &&
      type != TAVISK_FILE_TIFF) {
    return kExportBadArgument;
  }
  if (image.channels < 1) return kExportBadArgument;
  // PNG and TIFF stream their rows into the file; alpha is dropped, not composited.
  if (type == TAVISK_FILE_PNG) {
    return writePng(image, path, kExportBadArgument) == kExportOk ? kExportOk : kExportBadArgument;
  }
  if (type == TAVISK_FILE_TIFF) {
    const tavisk_image* pages[] = {&image};
    const TiffLayout layout{AlphaRule::Drop, true};
    return writeTiff(pages, 1, path, TAVISK_TIFF_LZW, layout) == kExportOk ? kExportOk
                                                                           : kExportBadArgument;
  }
  try {
    const cv::Mat pixels = matOverImage(image);
    cv::Mat bgr;
    if (image.format == TAVISK_IMAGE_BGRA) {
      cv::cvtColor(pixels, bgr, cv::COLOR_BGRA2BGR);  // alpha dropped, not composited
    } else if (image.format == TAVISK_IMAGE_RGB) {
      cv::cvtColor(pixels, bgr, cv::COLOR_RGB2BGR);
    } else {
      bgr = pixels;
    }
    std::vector<uint8_t> encoded;
    const bool done = type == TAVISK_FILE_JPEG ? platform::encodeJpeg(bgr, quality, encoded)
                                               : encodeImageBmp(bgr, encoded);
    if (!done) return kExportBadArgument;
    return ::platform::files::writeFileBytes(path, encoded.data(), encoded.size())
               ? kExportOk
               : kExportBadArgument;
  } catch (const std::exception&) {
    return kExportBadArgument;
  }
}

int saveBitonalImage(const tavisk_image& image, const std::string& path, int type) {
  switch (type) {
    case TAVISK_FILE_TIFF: {
      const tavisk_image* pages[] = {&image};
      return writeTiff(pages, 1, path, TAVISK_TIFF_LZW);
    }
    case TAVISK_FILE_PNG:
      return writePng(image, path, kExportBitonalWriteFailed);
    case TAVISK_FILE_BMP:
      return writeBitonalBmp(image, path);
    default:
      return kExportBitonalRefused;
  }
}

}  // namespace tavisk
