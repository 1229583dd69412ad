// libFuzzer target for the files a watermark reads: a TrueType font file (or collection) for a
// text watermark, or the picture file of a picture watermark. A record at the front
// (fuzzinputs::WatermarkInput) picks which and the watermark's settings, the text follows it, the
// rest is the file. The watermark is stamped on a small image as tavisk_watermark_image does.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "FuzzInputs.h"
#include "core/Image.h"
#include "imageops/Watermark.h"

namespace {

// The file the watermark reads; removed when the fuzzer exits.
struct ScratchFile {
  std::string path = "/tmp/tavisk_watermark_fuzz_" + std::to_string(getpid()) + ".bin";
  ~ScratchFile() { std::remove(path.c_str()); }
};

const std::string& scratchFile() {
  static const ScratchFile file;
  return file.path;
}

void writeScratch(const std::vector<uint8_t>& bytes) {
  std::ofstream(scratchFile(), std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzinputs::ByteReader input(data, size);
  fuzzinputs::WatermarkInput record{};
  if (!input.take(record)) return 0;
  const bool text = record.file == 'f';
  std::string words = input.text(record.textLength % 25);
  if (words.empty()) words = "AVA \xe6\xb0\xb4\xe5\x8d\xb0";  // kerned Latin and CJK
  writeScratch(input.rest());

  tavisk_watermark_config config{};
  config.kind = text ? 0 : 1;
  config.text = words.c_str();
  config.fontPath = scratchFile().c_str();
  // Small sizes: the files are what is tried, not the blending of large stamps.
  config.fontSize = record.fontSize % 48 + 1;
  config.color = {record.red, record.green, record.blue, 255};
  config.semiTransparent = record.semiTransparent & 1;
  config.position = record.position % 11;
  config.style = record.style % 3;
  config.margin = record.margin;
  config.imagePath = scratchFile().c_str();
  config.imageScale = (record.imageScale % 100 + 1) / 100.0;
  static const int channels[] = {1, 3, 4};
  tavisk_image* image = tavisk::createImage(96, 64, channels[record.channels % 3]);
  if (image == nullptr) return 0;
  tavisk_image* stamped = tavisk::watermarkImage(image, config);
  if (stamped != nullptr) tavisk_image_release(stamped);
  tavisk_image_release(image);
  return 0;
}
