// libFuzzer target for what feeds the OCR page JSON: an engine's word results and the page they
// were read from. The bytes (fuzzinputs::OcrPageInput and its records) script an engine (its
// words with texts as the engine gave them, boxes, confidences and ids, its orientation answer)
// and draw the page (lines on white, as ruled tables are); the page is then analysed through
// tavisk_ocr_analyze_image, with the ruled-table search, and the table export checks run on it.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <opencv2/imgproc.hpp>
#include <string>

#include "FuzzInputs.h"
#include "ScriptedEngine.h"
#include "core/Image.h"
#include "ocr/OCREngineFactory.h"
#include "tavisk/tavisk_ocr.h"

namespace {

tavisk::testing::EngineScript& script() {
  static tavisk::testing::EngineScript engine;
  return engine;
}

cv::Mat drawPage(fuzzinputs::ByteReader& input, const fuzzinputs::OcrPageInput& record, int width,
                 int height) {
  cv::Mat page(height, width, CV_8UC1, cv::Scalar(255));
  fuzzinputs::LineRecord line{};
  for (int i = 0; i < record.lineCount % 25 && input.take(line); ++i) {
    cv::line(page, {line.x1, line.y1}, {line.x2, line.y2}, line.grey, line.thickness % 5 + 1);
  }
  return page;
}

void scriptWords(fuzzinputs::ByteReader& input, const fuzzinputs::OcrPageInput& record) {
  script().words.clear();
  fuzzinputs::WordRecord word{};
  for (int i = 0; i < record.wordCount % 49 && input.take(word); ++i) {
    tavisk::OcrWord result;
    result.confidence = word.confidence;
    result.block_id = word.blockId;
    result.paragraph_id = word.paragraphId;
    result.line_id = word.lineId;
    for (int corner = 0; corner < 4; ++corner) {
      result.box[corner] = {word.box[2 * corner], word.box[2 * corner + 1]};
    }
    result.text = input.text(word.textLength % 13);
    script().words.push_back(result);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  tavisk::replaceOCREngine(std::make_unique<tavisk::testing::ScriptedEngine>(script()));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzinputs::ByteReader input(data, size);
  fuzzinputs::OcrPageInput record{};
  if (!input.take(record)) return 0;
  const int width = record.width % 800 + 1;
  const int height = record.height % 800 + 1;
  static const int channelCounts[] = {1, 3, 4};
  const int channels = channelCounts[record.channels % 3];
  tavisk_ocr_analysis_options options{};
  tavisk_create_default_ocr_analysis_options(&options);
  options.language = "English";
  options.detect_table = record.flags & 1;
  options.detect_orientation = (record.flags >> 1) & 1;
  script().orientationFound = (record.flags & 4) != 0;
  script().rotation = record.rotation;
  script().confidences = {record.confidence};
  const cv::Mat grey = drawPage(input, record, width, height);
  scriptWords(input, record);
  script().text = input.text(256);

  tavisk_image* image = tavisk::createImage(width, height, channels);
  if (image == nullptr) return 0;
  cv::Mat pixels(height, width, CV_8UC(channels), image->data, size_t(image->stride));
  if (channels == 1) {
    grey.copyTo(pixels);
  } else {
    cv::cvtColor(grey, pixels, channels == 3 ? cv::COLOR_GRAY2BGR : cv::COLOR_GRAY2BGRA);
  }
  tavisk_ocr_page* page = nullptr;
  if (tavisk_ocr_analyze_image(image, &options, &page) == 0) {
    tavisk_ocr_page_json(page);
    const std::string workbook = "/tmp/tavisk_ocr_page_fuzz_" + std::to_string(getpid()) + ".xlsx";
    tavisk_ocr_pages_to_table_xlsx(&page, 1, workbook.c_str());
    std::remove(workbook.c_str());
    tavisk_free_ocr_page(page);
  }
  tavisk_image_release(image);
  return 0;
}
