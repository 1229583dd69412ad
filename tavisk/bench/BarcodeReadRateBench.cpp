// Read rate and time per image of the SDK's barcode scan against zbar (the library behind
// zbarimg) on one generated set: QR, EAN-13, Code 128, Data Matrix and PDF417 codes, clean,
// turned, blurred, noisy and printed small, 40 images each. zbar reads neither Data Matrix nor
// (by default) PDF417, so its rate is taken over the other three and the SDK's is given on both.
// A second set, drawn by libzint (RenderedBarcodeSet.h), counts false reads as well: any text
// returned for an image that differs from the code on it.
// Run: build/bin/tavisk_bench --benchmark_filter='BarcodeSet|BarcodeRendered'

#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>
#include <benchmark/benchmark.h>
#include <zbar.h>

#include <opencv2/imgproc.hpp>
#include <random>
#include <string>
#include <vector>

#include "RenderedBarcodeSet.h"
#include "TestImages.h"
#include "tavisk/tavisk_barcode.h"

namespace {

// Draws barcodes with known text, runs two scanners over them and publishes how many each one
// read. Two builders feed four benchmarks: sampleSet makes the staged images for the BarcodeSet
// pair, whose counts go through the free function report, while renderedBarcodeSet feeds the
// BarcodeRendered pair, which count through ReadTally. Both scanners in a pair see the same
// pixels, and the images are fetched before the timed loop starts. Counts restart with every
// iteration, so the published figures describe one pass over the set.
struct Sample {
  cv::Mat gray;
  std::string text;
  bool zbarReadable;  // a symbology zbar reads
};

// Takes the matrix size from the encoder's result, not from the requested width and height. With
// margin 0 the code has no quiet zone of its own; the light desk that stage puts around it serves
// as one.
cv::Mat drawCode(ZXing::BarcodeFormat format, const std::string& text, int width, int height) {
  const auto bits = ZXing::MultiFormatWriter(format).setMargin(0).encode(text, width, height);
  cv::Mat code(bits.height(), bits.width(), CV_8UC1);
  for (int y = 0; y < bits.height(); ++y)
    for (int x = 0; x < bits.width(); ++x) code.at<uint8_t>(y, x) = bits.get(x, y) ? 0 : 255;
  return code;
}

// One code on a 640 x 480 grey desk, changed by variant v (0..39).
cv::Mat stage(const cv::Mat& code, int v, std::mt19937& random) {
  cv::Mat page(480, 640, CV_8UC1, cv::Scalar(235));
  // Size follows v % 8, angle v / 8 and blur or noise v % 5. As 8 and 5 share no factor, each
  // pairing of the two remainders occurs once in 40 variants. For example v = 31 gives scale 0.45
  // (31 % 8 = 7), 25 degrees (31 / 8 = 3) and a blur of 1.2 (31 % 5 = 1).
  const double scale = v % 8 == 7 ? 0.45 : (v % 8 == 6 ? 0.6 : 1.0);  // printed small
  cv::Mat sized;
  cv::resize(code, sized, cv::Size(), scale, scale, cv::INTER_AREA);
  // The rectangle is a view into page with exactly the size of the scaled code, so copyTo writes
  // through to the page. A code larger than 640 x 480 would make the rectangle invalid and OpenCV
  // would throw.
  sized.copyTo(
      page(cv::Rect((640 - sized.cols) / 2, (480 - sized.rows) / 2, sized.cols, sized.rows)));
  const double angles[] = {0, 4, 12, 25, 45, 90, -8, -20};
  const double angle = angles[(v / 8) % 8];
  if (angle != 0) {
    const cv::Mat turn = cv::getRotationMatrix2D({320, 240}, angle, 1.0);
    // Corners uncovered by the turn are filled with the desk's own grey, 235, so no false edges
    // appear there.
    cv::warpAffine(page, page, turn, page.size(), cv::INTER_LINEAR, cv::BORDER_CONSTANT, 235);
  }
  if (v % 5 == 1) cv::GaussianBlur(page, page, {0, 0}, 1.2);
  if (v % 5 == 2) cv::GaussianBlur(page, page, {0, 0}, 2.0);
  if (v % 5 == 3 || v % 5 == 4) {
    // Signed 16-bit keeps the negative half of the noise, and the conversion back clamps to 0..255
    // instead of wrapping round.
    cv::Mat noise(page.size(), CV_16SC1);
    cv::randn(noise, 0, v % 5 == 3 ? 12 : 28);
    cv::Mat wide;
    page.convertTo(wide, CV_16SC1);
    wide += noise;
    wide.convertTo(page, CV_8UC1);
  }
  (void)random;
  return page;
}

const std::vector<Sample>& sampleSet() {
  // Built once, on the first call, and shared by both BarcodeSet benchmarks and report; later
  // calls return the same images.
  static const std::vector<Sample> samples = [] {
    std::vector<Sample> set;
    std::mt19937 random(2026);
    struct Kind {
      ZXing::BarcodeFormat format;
      int width, height;
      bool zbar;
    } const kinds[] = {{ZXing::BarcodeFormat::QRCode, 220, 220, true},
                       {ZXing::BarcodeFormat::EAN13, 330, 120, true},
                       {ZXing::BarcodeFormat::Code128, 360, 110, true},
                       {ZXing::BarcodeFormat::DataMatrix, 200, 200, false},
                       {ZXing::BarcodeFormat::PDF417, 380, 140, false}};
    // Runs on across the kinds, 0 to 199, so no two samples carry the same text.
    int serial = 0;
    for (const Kind& kind : kinds) {
      for (int v = 0; v < 40; ++v, ++serial) {
        std::string text;
        if (kind.format == ZXing::BarcodeFormat::EAN13) {
          // Twelve digits and their check digit.
          std::string digits = std::to_string(400638133000 + serial * 7919);
          // EAN-13 weights the digits 1, 3, 1, 3 from the left. Serial 40 gives 400638449760: 26 +
          // 3 * 25 = 101, so the check digit is 9. The outer % 10 turns a 10 into 0 when the sum
          // is already a multiple of ten.
          int sum = 0;
          for (int i = 0; i < 12; ++i) sum += (digits[i] - '0') * (i % 2 ? 3 : 1);
          text = digits + std::to_string((10 - sum % 10) % 10);
        } else {
          text = "FOLIVOX-" + std::to_string(serial) + "-DOC";
        }
        set.push_back({stage(drawCode(kind.format, text, kind.width, kind.height), v, random), text,
                       kind.zbar});
      }
    }
    return set;
  }();
  return samples;
}

// Needs at least one finished pass, since zbarKinds is a divisor. With this set it is 3 * 40 = 120
// of 200 images, so 90 reads, all among those kinds, give 0.75 for rate_zbar_kinds and 0.45 for
// rate_all.
void report(benchmark::State& state, int readAll, int readZbarKinds, int zbarKinds) {
  const auto& set = sampleSet();
  state.counters["rate_all"] = static_cast<double>(readAll) / set.size();
  state.counters["rate_zbar_kinds"] = static_cast<double>(readZbarKinds) / zbarKinds;
  state.counters["images"] = static_cast<double>(set.size());
}

void BM_BarcodeSetSdk(benchmark::State& state) {
  const auto& set = sampleSet();
  std::vector<tavisk::testing::ImagePtr> images;
  for (const Sample& sample : set) images.push_back(tavisk::testing::imageOf(sample.gray));
  const tavisk_barcode_config config{static_cast<int32_t>(state.range(0)), 0, 0};
  int readAll = 0, readZbarKinds = 0, zbarKinds = 0;
  for (auto _ : state) {
    readAll = readZbarKinds = zbarKinds = 0;
    for (std::size_t i = 0; i < set.size(); ++i) {
      tavisk_barcode_results* results = tavisk_scan_barcodes(images[i].get(), &config);
      bool read = false;
      // A null result counts as an image without a read. One matching text is enough, and wrong
      // texts beside it are not counted here, unlike in ReadTally.
      for (int k = 0; results != nullptr && k < results->count; ++k) {
        read |= set[i].text == results->items[k].text;
      }
      tavisk_free_barcode_results(results);
      readAll += read;
      zbarKinds += set[i].zbarReadable;
      readZbarKinds += read && set[i].zbarReadable;
    }
  }
  report(state, readAll, readZbarKinds, zbarKinds);
}
// One iteration is a pass over the whole set, so the reported time covers 200 images.
BENCHMARK(BM_BarcodeSetSdk)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("try_harder")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void BM_BarcodeSetZbar(benchmark::State& state) {
  const auto& set = sampleSet();
  zbar::ImageScanner scanner;
  scanner.set_config(zbar::ZBAR_NONE, zbar::ZBAR_CFG_ENABLE, 1);
  int readAll = 0, readZbarKinds = 0, zbarKinds = 0;
  for (auto _ : state) {
    readAll = readZbarKinds = zbarKinds = 0;
    for (const Sample& sample : set) {
      // Y800 is one grey byte per pixel with rows packed together, which holds for the pages stage
      // allocates whole.
      zbar::Image image(sample.gray.cols, sample.gray.rows, "Y800", sample.gray.data,
                        sample.gray.total());
      scanner.scan(image);
      bool read = false;
      for (auto symbol = image.symbol_begin(); symbol != image.symbol_end(); ++symbol) {
        read |= symbol->get_data() == sample.text;
      }
      // Lets go of the pixels, which still belong to the sample, before the image object is
      // destroyed.
      image.set_data(nullptr, 0);
      readAll += read;
      zbarKinds += sample.zbarReadable;
      readZbarKinds += read && sample.zbarReadable;
    }
  }
  report(state, readAll, readZbarKinds, zbarKinds);
}
BENCHMARK(BM_BarcodeSetZbar)->Unit(benchmark::kMillisecond)->Iterations(1);

// True and false reads over the rendered set; the label names the images with a false read.
struct ReadTally {
  int read = 0;
  int falseReads = 0;
  std::string falseLabels;

  // One image's reads as (format, text) pairs.
  void add(const tavisk::bench::RenderedCode& code,
           const std::vector<std::pair<std::string, std::string>>& reads) {
    bool found = false;
    for (const auto& [format, text] : reads) {
      // An image adds at most one to read, however often its text is returned, but every wrong
      // text adds to falseReads. One right and two wrong texts give read 1 and falseReads 2; an
      // empty list changes nothing.
      found |= text == code.text;
      if (text == code.text) continue;
      ++falseReads;
      falseLabels += (falseLabels.empty() ? "" : "; ") + code.label + " -> " + format + " " + text;
    }
    read += found;
  }

  void report(benchmark::State& state) const {
    const auto& set = tavisk::bench::renderedBarcodeSet();
    state.counters["read"] = read;
    state.counters["false_reads"] = falseReads;
    state.counters["images"] = static_cast<double>(set.size());
    // The flags multiply the set size by the iterations, divide by the elapsed time and invert the
    // result. The value is in seconds: 2 s for a pass over 400 images gives 0.005.
    state.counters["ms_per_image"] = benchmark::Counter(
        static_cast<double>(set.size()),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.SetLabel(falseLabels);
  }
};

void BM_BarcodeRenderedSdk(benchmark::State& state) {
  const auto& set = tavisk::bench::renderedBarcodeSet();
  std::vector<tavisk::testing::ImagePtr> images;
  for (const auto& code : set) images.push_back(tavisk::testing::imageOf(code.gray));
  const tavisk_barcode_config config{static_cast<int32_t>(state.range(0)), 0, 0};
  ReadTally tally;
  for (auto _ : state) {
    // The library chooses the iteration count here, so without this reset the counts and label
    // would grow with it.
    tally = {};
    for (std::size_t i = 0; i < set.size(); ++i) {
      tavisk_barcode_results* results = tavisk_scan_barcodes(images[i].get(), &config);
      std::vector<std::pair<std::string, std::string>> reads;
      for (int k = 0; results != nullptr && k < results->count; ++k) {
        // Copies format and text into strings, because the results are freed before the tally
        // reads them.
        reads.emplace_back(results->items[k].format, results->items[k].text);
      }
      tavisk_free_barcode_results(results);
      tally.add(set[i], reads);
    }
  }
  tally.report(state);
}
BENCHMARK(BM_BarcodeRenderedSdk)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("try_harder")
    ->Unit(benchmark::kMillisecond);

void BM_BarcodeRenderedZbar(benchmark::State& state) {
  const auto& set = tavisk::bench::renderedBarcodeSet();
  zbar::ImageScanner scanner;
  scanner.set_config(zbar::ZBAR_NONE, zbar::ZBAR_CFG_ENABLE, 1);
  ReadTally tally;
  for (auto _ : state) {
    tally = {};
    for (const auto& code : set) {
      zbar::Image image(code.gray.cols, code.gray.rows, "Y800", code.gray.data, code.gray.total());
      scanner.scan(image);
      std::vector<std::pair<std::string, std::string>> reads;
      for (auto symbol = image.symbol_begin(); symbol != image.symbol_end(); ++symbol) {
        reads.emplace_back(symbol->get_type_name(), symbol->get_data());
      }
      image.set_data(nullptr, 0);
      tally.add(code, reads);
    }
  }
  tally.report(state);
}
BENCHMARK(BM_BarcodeRenderedZbar)->Unit(benchmark::kMillisecond);

}  // namespace
