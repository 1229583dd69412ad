// Reads barcode picture files through the SDK's public barcode functions at the default effort
// and prints every hit as FORMAT:TEXT on a line of its own, as zbarimg does, so that the whole
// command can be timed beside zbarimg on the same files (BarcodeCommandBench.cpp).
// Run: build/bin/tavisk_barcode_read FILE...

#include <cstdio>
#include <opencv2/imgproc.hpp>
#include <string>

#include "picture_files/PictureCodec.h"
#include "tavisk/tavisk.h"

namespace {

// The picture in grey, as zbarimg hands it to its reader; null when the file cannot be read.
tavisk_image* greyImageOf(const char* path) {
  std::string why;
  const cv::Mat bgra =
      tavisk::platform::readPictureBgra(path, tavisk::platform::PictureAlpha::Opaque, &why);
  if (bgra.empty()) {
    std::fprintf(stderr, "%s: %s\n", path, why.c_str());
    return nullptr;
  }
  cv::Mat grey;
  cv::cvtColor(bgra, grey, cv::COLOR_BGRA2GRAY);
  const tavisk_image_view view{grey.data, grey.total(),       grey.step[0], grey.cols,
                               grey.rows, TAVISK_IMAGE_GRAY8, nullptr};
  tavisk_image* image = nullptr;
  return tavisk_image_create_copy(&view, &image) == 0 ? image : nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  const tavisk_barcode_config config = tavisk_create_default_barcode_config();
  int unreadable = 0;
  for (int i = 1; i < argc; ++i) {
    tavisk_image* image = greyImageOf(argv[i]);
    if (image == nullptr) {
      ++unreadable;
      continue;
    }
    tavisk_barcode_results* results = tavisk_scan_barcodes(image, &config);
    for (int k = 0; results != nullptr && k < results->count; ++k) {
      std::printf("%s:%s\n", results->items[k].format, results->items[k].text);
    }
    tavisk_free_barcode_results(results);
    tavisk_image_release(image);
  }
  return unreadable == 0 ? 0 : 1;
}
