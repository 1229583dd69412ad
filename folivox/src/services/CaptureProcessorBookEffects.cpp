// The book-page operations of the capture processor: the SDK's book effect renderer, the
// standard 1-bit page, binary pages with coloured stamps, grey pages and the spread seam.
#include <QJsonArray>
#include <QString>
#include <array>
#include <cmath>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <stdexcept>

#include "services/BookScanService.h"
#include "services/CaptureProcessor.h"
#include "tavisk/tavisk_bookscan_effect.hpp"
#include "tavisk/tavisk_bookscan_page_enhancer.hpp"
#include "utils/PageImageKinds.h"

namespace {

using quendal::bookscan::StampBox;

// Only a label for the records; no model is chosen by it.
const char kStampDetector[] = "PP-DocLayout-S";

// A matrix over the pixels of `image` (no copy; valid while the image lives).
cv::Mat wrap(const QImage& image, int type) {
  // The row stride is passed on because QImage pads rows to four bytes: a 5 pixel wide RGB888 row
  // holds 15 bytes but takes 16. Without it each row would start further off.
  return cv::Mat(image.height(), image.width(), type, const_cast<uchar*>(image.constBits()),
                 size_t(image.bytesPerLine()));
}

cv::Mat bgrPlaneOf(const QImage& image) {
  const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
  cv::Mat bgr;
  // cvtColor allocates its own target, so the result outlives the temporary RGB image.
  cv::cvtColor(wrap(rgb, CV_8UC3), bgr, cv::COLOR_RGB2BGR);
  return bgr;
}

// An owned GRAY8 plane; empty for a null image.
cv::Mat grayPlaneOf(const QImage& image) {
  if (image.isNull()) return cv::Mat();
  // The converted image is a temporary that dies at the end of this statement; without the clone
  // the matrix would point at freed pixels.
  return wrap(image.convertToFormat(QImage::Format_Grayscale8), CV_8UC1).clone();
}

QImage imageOfPlane(const cv::Mat& plane) {
  if (plane.empty()) return QImage();
  if (plane.channels() == 3) {
    cv::Mat rgb;
    cv::cvtColor(plane, rgb, cv::COLOR_BGR2RGB);
    // QImage only borrows the matrix memory here, so the copy is needed before the local matrix
    // goes away.
    return QImage(rgb.data, rgb.cols, rgb.rows, int(rgb.step), QImage::Format_RGB888).copy();
  }
  cv::Mat gray = plane;
  // Planes with neither one nor three channels are taken as BGRA.
  if (plane.channels() != 1) cv::cvtColor(plane, gray, cv::COLOR_BGRA2GRAY);
  return QImage(gray.data, gray.cols, gray.rows, int(gray.step), QImage::Format_Grayscale8).copy();
}

// A 1-bit page with the palette black, white; grey values below 128 become black.
QImage toBlackWhite(const QImage& image) {
  if (image.isNull()) return QImage();
  const QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
  QImage mono(gray.size(), QImage::Format_Mono);
  if (mono.isNull()) return QImage();
  mono.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
  for (int y = 0; y < gray.height(); ++y) {
    const uchar* source = gray.constScanLine(y);
    uchar* target = mono.scanLine(y);
    // A new QImage has undefined pixels. Clearing the row first makes every pixel black and sets
    // the padding to zero, so the loop has to set white bits only.
    std::fill(target, target + mono.bytesPerLine(), uchar(0));
    // The leftmost pixel is the highest bit of its byte: x = 10 goes to byte 1 with mask 0x20.
    for (int x = 0; x < gray.width(); ++x)
      if (source[x] >= 128) target[x >> 3] |= uchar(0x80 >> (x & 7));
  }
  return mono;
}

void setPrintResolution(QImage& image) {
  image.setDotsPerMeterX(BinaryImageEncoding::kDotsPerMetre300);
  image.setDotsPerMeterY(BinaryImageEncoding::kDotsPerMetre300);
}

// stampBoxesOf reads these same keys back, so the two functions must change together.
QJsonArray stampBoxesJson(const std::vector<StampBox>& boxes) {
  QJsonArray array;
  for (const StampBox& box : boxes) {
    array.append(QJsonObject{{"x", box.x},
                             {"y", box.y},
                             {"width", box.width},
                             {"height", box.height},
                             {"confidence", double(box.confidence)},
                             {"source_confidence", double(box.source_confidence)},
                             {"enhanced", box.enhanced}});
  }
  return array;
}

std::vector<StampBox> stampBoxesOf(const QJsonArray& array) {
  std::vector<StampBox> boxes;
  for (const QJsonValue& value : array) {
    // Lenient reading: a missing key gives 0 or false, and an entry that is no object becomes an
    // all-zero box instead of an error.
    const QJsonObject box = value.toObject();
    boxes.push_back({box.value("x").toInt(), box.value("y").toInt(), box.value("width").toInt(),
                     box.value("height").toInt(), float(box.value("confidence").toDouble()),
                     float(box.value("source_confidence").toDouble()),
                     box.value("enhanced").toBool()});
  }
  return boxes;
}

// The stamps found earlier on the source photo, handed on so that the SDK need not look again.
void addStampSource(qd_bookscan_effect_request& request, const QImage& stampSource,
                    const QJsonObject& priorStamps) {
  cv::Mat source = grayPlaneOf(stampSource);
  // Without a source image the prior stamps are ignored too; boxes are handed over only together
  // with their mask.
  if (source.empty()) return;
  request.stamp_support.mask = source;
  // The time and boxes use the keys that addStampRecord writes, so the record of an earlier run
  // can serve as the prior stamps of a later one.
  request.stamp_support.elapsed_ms = priorStamps.value("stamp_detection_ms").toDouble(0);
  request.stamp_support.boxes = stampBoxesOf(priorStamps.value("detected_stamps").toArray());
}

qd_bookscan_effect_result render(const qd_bookscan_effect_request& request) {
  qd_bookscan_effect_result result;
  // A non-zero status becomes an exception with the SDK's message, so callers can use a returned
  // result without checking it.
  if (qd_bookscan_render_effect(&request, &result) != 0) throw std::runtime_error(result.message);
  return result;
}

void addStampRecord(QJsonObject& record, const qd_bookscan_effect_result& result,
                    bool hadStampSource) {
  record["detected_stamps"] = stampBoxesJson(result.stamps);
  record["stamp_detection_ms"] = result.stamp_detection_ms;
  record["stamp_detector"] = kStampDetector;
  // Tells a later reader whether a stamp source was given for this page or the page effect had to
  // work without one.
  record["stamp_detection_stage"] = hadStampSource ? "source-before-dewarp" : "page-effect";
}

}  // namespace

QImage CaptureProcessor::toGrayscale(const QImage& image) {
  if (image.isNull()) return QImage();
  const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
  cv::Mat gray;
  cv::cvtColor(wrap(rgb, CV_8UC3), gray, cv::COLOR_RGB2GRAY);
  return imageOfPlane(gray);
}

QImage CaptureProcessor::renderBookPageEffect(const QImage& page, int effect,
                                              const QImage& coverage,
                                              const BookEffectStrengths& strengths,
                                              QJsonObject* record, const QImage& support,
                                              bool preserveStamps, const QImage& stampSource,
                                              const QJsonObject& priorStamps) {
  // The early returns here and the default branch below leave the caller's record untouched; only
  // effects rendered through the request fill it.
  if (page.isNull()) return QImage();
  if (effect == EffectOriginal) return page.copy();
  if (effect == EffectGrayscale) return toGrayscale(page);
  int preset;
  switch (effect) {
    case EffectBookScanColor:
      preset = 0;
      break;
    case EffectBookScanGray:
      preset = 1;
      break;
    case EffectBookScanBinary:
      preset = 2;
      break;
    case EffectBinary:
      preset = 3;
      break;
    case EffectBleachBinary:
      // Keeping stamps is a preset of its own, not an option added to preset 4.
      preset = preserveStamps ? 7 : 4;
      break;
    default:
      // The remaining effects use the ordinary colour modes. They report failure by a null image,
      // not by an exception.
      return applyEffect(page, effect, 128);
  }
  const bool bleach = effect == EffectBleachBinary;

  qd_bookscan_effect_request request;
  request.page = bgrPlaneOf(page);
  // Null coverage and support images turn into empty matrices, which the record below uses to tell
  // whether they were given.
  request.coverage = grayPlaneOf(coverage);
  request.paper_repair_mask = grayPlaneOf(support);
  request.preset = preset;
  // The seal model is named only for the bleached page that keeps its stamps.
  if (bleach && preserveStamps)
    request.seal_model_path = BookScanService::sealModelPath().toStdString();
  const bool hadStampSource = preserveStamps && !stampSource.isNull();
  // This depends on preserveStamps alone, so other book effects also get the earlier stamps,
  // although only the bleached one records them.
  if (preserveStamps) addStampSource(request, stampSource, priorStamps);
  request.faint_ink_retention = strengths.faintInkRetention;
  request.speckle_removal = strengths.speckleRemoval;
  request.bleedthrough_suppression = strengths.bleedthroughSuppression;
  request.repair_strokes = strengths.repairStrokes;
  const qd_bookscan_effect_result result = render(request);

  QImage output = imageOfPlane(result.image);
  QJsonObject described{{"algorithm", QString::fromStdString(result.effect_id)},
                        {"effect", effect},
                        {"coverage_used", !request.coverage.empty()}};
  if (bleach && preserveStamps) addStampRecord(described, result, hadStampSource);
  // The record has two shapes: with valid ink statistics it lists the strengths and pixel counts,
  // otherwise the tone values. Readers must expect either set of keys. Speckle and bleed-through
  // strengths come from the result's configuration, the faint-ink strength from the caller.
  if (result.ink_statistics_valid) {
    described["faint_ink_retention"] = strengths.faintInkRetention;
    described["speckle_removal"] = double(result.config.speckleRemoval);
    described["bleedthrough_suppression"] = double(result.config.bleedthroughSuppression);
    described["repair_strokes"] = result.config.repairStrokes;
    described["width"] = output.width();
    described["height"] = output.height();
    described["character_height"] = double(result.character_height);
    described["stroke_width"] = double(result.stroke_width);
    described["scale_confidence"] = double(result.scale_confidence);
    described["reference_ink_contrast"] = double(result.reference_ink_contrast);
    described["initial_ink_pixels"] = qint64(result.initial_ink_pixels);
    described["removed_ink_pixels"] = qint64(result.removed_ink_pixels);
    described["repaired_ink_pixels"] = qint64(result.repaired_ink_pixels);
    described["uncertain_ink_pixels"] = qint64(result.uncertain_ink_pixels);
    described["elapsed_ms"] = result.elapsed_ms;
  } else {
    described["black_point"] = double(result.tone_black_point);
    described["character_height"] = double(result.tone_character_height);
    // The count is left out when no support image was given, so a recorded 0 means that a mask was
    // there but empty of marks.
    if (!request.paper_repair_mask.empty())
      described["paper_repair_pixels"] = cv::countNonZero(request.paper_repair_mask);
  }

  if (bleach) {
    // A page with found stamps stays as the SDK rendered it, because one bit per pixel would lose
    // their colours. With no stamps to keep, it is packed to 1 bit.
    if (!preserveStamps || result.stamps.empty()) output = toBlackWhite(output);
    // These marks are stored in the image as text, so they travel with it and can be read without
    // the record.
    output.setText(BinaryImageEncoding::kBleachKey, "1");
    output.setText(BinaryImageEncoding::kPreserveStampColorsKey, preserveStamps ? "1" : "0");
    if (preserveStamps)
      output.setText(BinaryImageEncoding::kDetectedStampsKey,
                     QString::number(result.stamps.size()));
    setPrintResolution(output);
    described["preserve_stamp_colors"] = preserveStamps;
  }
  if (record) *record = described;
  return output;
}

QImage CaptureProcessor::packStandardBinary(const QImage& page, QJsonObject* record) {
  if (page.isNull()) return QImage();
  qd_bookscan_effect_request request;
  request.page = grayPlaneOf(page);
  // This preset gets just the grey page: no coverage, stamps or strengths are set.
  request.preset = 6;
  const qd_bookscan_effect_result result = render(request);
  QImage output = toBlackWhite(imageOfPlane(result.image));
  // A null page was answered above with a null image, so a null result here is a real failure and
  // is thrown.
  if (output.isNull()) throw std::runtime_error("Cannot pack standard book binary");
  output.setText(BinaryImageEncoding::kStandardBinaryKey, "1");
  setPrintResolution(output);
  if (record) {
    *record = QJsonObject{{"algorithm", "accepted-standard-binary-v1"},
                          {"binary_quality", "standard"},
                          {"width", output.width()},
                          {"height", output.height()}};
  }
  return output;
}

QImage CaptureProcessor::composeBinaryWithStamps(const QImage& binary, const QImage& page,
                                                 const QImage& coverage, const QImage& stampSource,
                                                 const QJsonObject& priorStamps,
                                                 QJsonObject* record) {
  if (binary.isNull() || page.isNull()) return QImage();
  const int scale = binary.width() / page.width();
  // The division drops any remainder, so the products are checked as well: 8003 over 1000 gives 8,
  // but 8000 is not 8003 and is refused. A binary narrower than the page gives scale 0 and is
  // refused too.
  if ((scale != 1 && scale != 8) || binary.width() != page.width() * scale ||
      binary.height() != page.height() * scale)
    throw std::invalid_argument("Stamp layer must match the native or 8x binary grid");

  qd_bookscan_effect_request request;
  // The stamp layer is rendered at page size even for an 8x binary; the enlargement happens while
  // painting.
  request.page = bgrPlaneOf(page);
  request.preset = 8;
  request.seal_model_path = BookScanService::sealModelPath().toStdString();
  request.coverage = grayPlaneOf(coverage);
  addStampSource(request, stampSource, priorStamps);
  const qd_bookscan_effect_result result = render(request);

  const cv::Mat& layer = result.image;
  // The loops below read three bytes per pixel over the page's size, so any other layout would be
  // read wrongly or out of bounds.
  if (layer.type() != CV_8UC3 || layer.cols != page.width() || layer.rows != page.height())
    throw std::runtime_error("Invalid stamp layer dimensions");
  // A pixel counts as coloured as soon as its channels differ; grey, black and white pixels leave
  // the binary beneath as it is.
  const auto coloured = [](const cv::Vec3b& p) { return p[0] != p[1] || p[1] != p[2]; };
  bool hasColour = false;
  // Looking for colour first lets a page without it stay 1-bit. An 8000x8000 grid takes about 8 MB
  // that way and about 192 MB as RGB.
  for (int y = 0; y < layer.rows && !hasColour; ++y) {
    const cv::Vec3b* row = layer.ptr<cv::Vec3b>(y);
    for (int x = 0; x < layer.cols && !hasColour; ++x) hasColour = coloured(row[x]);
  }

  QImage output = hasColour ? expandBilevelToRgb(binary) : binary.copy();
  if (output.isNull()) throw std::runtime_error("Unable to allocate binary stamp output");
  if (hasColour) {
    // Only blocks under coloured stamp pixels are painted: the 8x grid is 64 times the page.
    for (int y = 0; y < layer.rows; ++y) {
      const cv::Vec3b* row = layer.ptr<cv::Vec3b>(y);
      for (int x = 0; x < layer.cols; ++x) {
        if (!coloured(row[x])) continue;
        // The layer is in BGR order and the output in RGB, so the channels are swapped.
        const uchar rgb[3] = {row[x][2], row[x][1], row[x][0]};
        for (int by = 0; by < scale; ++by) {
          // At scale 8 the layer pixel x = 5, y = 2 covers output rows 16 to 23 and columns 40 to
          // 47, which start at byte 120 of each row.
          uchar* target = output.scanLine(y * scale + by) + size_t(x) * scale * 3;
          for (int bx = 0; bx < scale; ++bx) std::copy(rgb, rgb + 3, target + bx * 3);
        }
      }
    }
  }

  if (record) {
    QJsonObject& r = *record;
    // The record may already describe the base binary. Its algorithm is moved aside before the
    // next line overwrites it; the order matters.
    r["binary_base_algorithm"] = r.value("algorithm");
    r["algorithm"] = "accepted-binary-stamps-v1";
    addStampRecord(r, result, !request.stamp_support.mask.empty());
    r["stamp_coordinate_space"] = "native-page";
    r["stamp_support_width"] = page.width();
    r["stamp_support_height"] = page.height();
    // The factor from page pixels to output pixels, needed to place the stamp boxes on an 8x page.
    r["output_scale"] = scale;
    r["width"] = output.width();
    r["height"] = output.height();
    r["preserve_stamp_colors"] = true;
  }
  output.setText(BinaryImageEncoding::kPreserveStampColorsKey, "1");
  // Tells whether coloured pixels were really painted. Stamps may be detected without any colour,
  // so this can be 0 while the stamp count is not.
  output.setText(BinaryImageEncoding::kStampCompositeKey, hasColour ? "1" : "0");
  output.setText(BinaryImageEncoding::kDetectedStampsKey, QString::number(result.stamps.size()));
  return output;
}

QImage CaptureProcessor::expandBilevelToRgb(const QImage& image) {
  const bool oneBit =
      image.format() == QImage::Format_Mono || image.format() == QImage::Format_MonoLSB;
  const QVector<QRgb> palette = image.colorTable();
  const auto blackWhite = [](QRgb a, QRgb b) {
    return a == qRgba(0, 0, 0, 255) && b == qRgba(255, 255, 255, 255);
  };
  // The fast path needs pure opaque black and white, in either order. Other images, such as 1-bit
  // ones with a tinted palette, take Qt's general conversion.
  if (!oneBit || palette.size() != 2 ||
      !(blackWhite(palette[0], palette[1]) || blackWhite(palette[1], palette[0])))
    return image.convertToFormat(QImage::Format_RGB888);

  QImage output(image.size(), QImage::Format_RGB888);
  if (output.isNull()) return QImage();
  const bool msbFirst = image.format() == QImage::Format_Mono;
  // Every byte maps to its eight pixels of three bytes each.
  std::array<std::array<uchar, 24>, 256> table;
  for (int byte = 0; byte < 256; ++byte) {
    for (int bit = 0; bit < 8; ++bit) {
      // Format_Mono puts the leftmost pixel in the highest bit, Format_MonoLSB in the lowest. With
      // palette black, white the byte 0xA0 gives white pixels 0 and 2 in the first and 5 and 7 in
      // the second.
      const int index = (byte >> (msbFirst ? 7 - bit : bit)) & 1;
      // One channel is enough, since both palette entries are known to be black or white.
      const uchar value = uchar(qRed(palette[index]));
      std::fill_n(table[byte].begin() + bit * 3, 3, value);
    }
  }
  const int width = image.width();
  // Rows can run in parallel because the source and the table are only read and each row is
  // written by one worker.
  cv::parallel_for_(cv::Range(0, image.height()), [&](const cv::Range& rows) {
    for (int y = rows.start; y < rows.end; ++y) {
      const uchar* source = image.constScanLine(y);
      uchar* target = output.scanLine(y);
      for (int x = 0; x < width; x += 8) {
        // The last byte may be partly used: at width 13 the second step copies 5 pixels, 15 bytes,
        // instead of running past the row's pixels.
        const int pixels = std::min(8, width - x);
        std::copy_n(table[source[x >> 3]].begin(), pixels * 3, target + x * 3);
      }
    }
  });
  // The output was built from nothing, so resolution, pixel ratio and text marks have to be
  // carried over by hand. Without this the page would lose the binary and stamp keys set above.
  output.setDotsPerMeterX(image.dotsPerMeterX());
  output.setDotsPerMeterY(image.dotsPerMeterY());
  output.setDevicePixelRatio(image.devicePixelRatio());
  for (const QString& key : image.textKeys()) output.setText(key, image.text(key));
  return output;
}

void CaptureProcessor::blendSpreadSeam(QImage& left, QImage& right) {
  // A seam needs both pages; if one is missing, the other is left as it is.
  if (left.isNull() || right.isNull()) return;
  QImage leftRgb = left.convertToFormat(QImage::Format_RGB888);
  QImage rightRgb = right.convertToFormat(QImage::Format_RGB888);
  cv::Mat leftMat = wrap(leftRgb, CV_8UC3);
  cv::Mat rightMat = wrap(rightRgb, CV_8UC3);
  // The matrices write straight into the two copies.
  leftRgb.bits();
  rightRgb.bits();
  quendal::bookscan::BookPageEnhancer::blendSpreadSeam(leftMat, rightMat);
  // Each page is handed back in the pixel format it came in, so callers need not expect RGB888.
  left = leftRgb.convertToFormat(left.format());
  right = rightRgb.convertToFormat(right.format());
}
