// One page through the SDK's OCR as a program of its own, so that its whole-process peak memory
// compares with the tesseract program's:
//     tavisk_ocr_page PAGE LANGUAGE OUTPUT [grey]
// reads the picture file PAGE as a caller's BGR image, or with "grey" as its 8-bit grey image
// (decoded with the SDK's own reader, then only the SDK's copy kept), recognises it in LANGUAGE
// ("English") and writes the text to OUTPUT.
// Exit status 0 when the text was written.

#include <cstdio>
#include <opencv2/imgproc.hpp>
#include <string_view>

#include "picture_files/PictureCodec.h"
#include "tavisk/tavisk.h"

namespace {

tavisk_image* sdkImageOfPage(const char* path, bool grey) {
  cv::Mat pixels;
  {
    // Freed before the SDK copies the page: the caller's decoding is no part of the measure.
    const cv::Mat decoded =
        tavisk::platform::readPictureBgra(path, tavisk::platform::PictureAlpha::Opaque);
    if (decoded.empty()) return nullptr;
    cv::cvtColor(decoded, pixels, grey ? cv::COLOR_BGRA2GRAY : cv::COLOR_BGRA2BGR);
  }
  const tavisk_image_view view{
      pixels.data, pixels.total() * pixels.elemSize(),           pixels.step[0], pixels.cols,
      pixels.rows, grey ? TAVISK_IMAGE_GRAY8 : TAVISK_IMAGE_BGR, nullptr};
  tavisk_image* image = nullptr;
  return tavisk_image_create_copy(&view, &image) == 0 ? image : nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  const bool grey = argc == 5 && std::string_view(argv[4]) == "grey";
  if (argc != 4 && !grey) {
    std::fprintf(stderr, "usage: %s PAGE LANGUAGE OUTPUT [grey]\n", argv[0]);
    return 2;
  }
  tavisk_image* image = sdkImageOfPage(argv[1], grey);
  if (image == nullptr) {
    std::fprintf(stderr, "cannot read %s\n", argv[1]);
    return 1;
  }
  const tavisk_ocr_config config{argv[2], TAVISK_OCR_FORMAT_TEXT, 1};
  tavisk_ocr_result* result = tavisk_ocr_image(image, &config);
  tavisk_image_release(image);
  int status = 1;
  if (result != nullptr && result->success == 1) {
    if (FILE* out = std::fopen(argv[3], "w"); out != nullptr) {
      status = std::fputs(result->text, out) >= 0 ? 0 : 1;
      if (std::fclose(out) != 0) status = 1;
    }
  }
  tavisk_free_ocr_result(result);
  tavisk_uninitialize();
  return status;
}
