/*
 * Converts pictures in both directions by describing pixels with a view and copying them.
 * Outbound, a QImage is brought into a layout the SDK has a code for, described by a view on the
 * stack and copied into a new SDK image with a shared owner. Inbound, a view is acquired from the
 * SDK image, its numbers are checked before any pixel is read, and the rows are copied into a
 * QImage. The view is given back before any final format conversion.
 */
#include "utils/TaviskImageBridge.h"

#include <cstdint>
#include <cstring>
#include <limits>

namespace {

constexpr QRgb kOpaqueBlack = 0xFF000000u;
constexpr QRgb kOpaqueWhite = 0xFFFFFFFFu;
constexpr uint64_t kMax31 = 2147483647u;

// Takes over the one reference the caller holds. Should shared_ptr fail to allocate its control
// block, it calls the deleter itself, so the reference is still released.
SharedTaviskImage adopt(tavisk_image* image) {
  if (image == nullptr) return {};
  return SharedTaviskImage(image, [](tavisk_image* held) { tavisk_image_release(held); });
}

// Full 32-bit values are compared, so a table with a translucent black or a near-white does not
// qualify and the image takes the ARGB32 route, which keeps its colours.
bool isPureBlackAndWhite(const QImage& image) {
  const QVector<QRgb> table = image.colorTable();
  return table.size() == 2 && ((table[0] == kOpaqueBlack && table[1] == kOpaqueWhite) ||
                               (table[0] == kOpaqueWhite && table[1] == kOpaqueBlack));
}

// The SDK's layouts: the image converted to one of them, and its format code.
QImage toSdkLayout(const QImage& image, tavisk_image_format& format) {
  switch (image.format()) {
    case QImage::Format_Grayscale8:
      format = TAVISK_IMAGE_GRAY8;
      // Only shares the pixels; the actual copy is made later by copyTaviskImage.
      return image;
    case QImage::Format_RGB32:
      format = TAVISK_IMAGE_RGB;
      // Going to RGB888 drops the unused fourth byte of RGB32, so it is never handed over as
      // alpha.
      return image.convertToFormat(QImage::Format_RGB888);
    case QImage::Format_ARGB32:
      format = TAVISK_IMAGE_BGRA;
      return image;
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
      if (isPureBlackAndWhite(image)) {
        // The SDK's bi-level rows have black as bit 0, whatever the input's table said.
        QImage mono = image.convertToFormat(QImage::Format_Mono);
        if (mono.isNull()) return mono;
        // With white at index 0, a black pixel is bit 1; inverting makes it 0, and the table set
        // next names 0 black. The picture looks the same, only its encoding changes.
        if (mono.color(0) == kOpaqueWhite) mono.invertPixels();
        mono.setColorTable({kOpaqueBlack, kOpaqueWhite});
        format = TAVISK_IMAGE_BITONAL;
        return mono;
      }
      break;
    default:
      break;
  }
  format = TAVISK_IMAGE_BGRA;
  return image.convertToFormat(QImage::Format_ARGB32);
}

struct QtLayout {
  QImage::Format format = QImage::Format_Invalid;
  uint32_t bytesPerPixel = 0;  // 1 for bi-level, as the size checks count it
};

// BGR and RGB share one Qt format, so the caller must swap the bytes of BGR itself. An unknown
// code gives Format_Invalid, which the caller tests before dividing by bytesPerPixel.
QtLayout qtLayoutOf(uint32_t format) {
  switch (format) {
    case TAVISK_IMAGE_BGRA:
      return {QImage::Format_RGB32, 4};
    case TAVISK_IMAGE_BGR:
    case TAVISK_IMAGE_RGB:
      return {QImage::Format_RGB888, 3};
    case TAVISK_IMAGE_GRAY8:
    case TAVISK_IMAGE_BITONAL:
      return {format == TAVISK_IMAGE_GRAY8 ? QImage::Format_Grayscale8 : QImage::Format_Mono, 1};
    default:
      return {};
  }
}

}  // namespace

SharedTaviskImage toTaviskImage(const QImage& image) {
  if (image.isNull()) return {};
  tavisk_image_format format = TAVISK_IMAGE_BGRA;
  const QImage converted = toSdkLayout(image, format);
  if (converted.isNull()) return {};
  tavisk_image_view view{};
  // The view borrows the memory of `converted`, which must therefore live until copyTaviskImage
  // returns.
  view.data = converted.constBits();
  view.size =
      static_cast<size_t>(converted.height()) * static_cast<size_t>(converted.bytesPerLine());
  view.stride = static_cast<size_t>(converted.bytesPerLine());
  view.width = converted.width();
  view.height = converted.height();
  view.format = format;
  return copyTaviskImage(&view);
}

SharedTaviskImage copyTaviskImage(const tavisk_image_view* view) {
  tavisk_image* copy = nullptr;
  if (tavisk_image_create_copy(view, &copy) != 0) return {};
  return adopt(copy);
}

QImage imageFromTaviskView(const tavisk_image_view* view, QImage* target) {
  if (view == nullptr || view->data == nullptr) return {};
  const auto width = static_cast<uint32_t>(view->width);
  const auto height = static_cast<uint32_t>(view->height);
  const auto format = static_cast<uint32_t>(view->format);
  const uint64_t size = view->size;
  const uint64_t stride = view->stride;
  // Zero must go before the checks below, which use height - 1 on an unsigned value.
  if (width == 0 || height == 0) return {};
  const QtLayout layout = qtLayoutOf(format);
  if (layout.format == QImage::Format_Invalid) return {};
  // Keeps a row's byte count within 31 bits: at 4 bytes per pixel the widest image is 536870911
  // pixels.
  if (width > kMax31 / layout.bytesPerPixel || height > kMax31) return {};
  if (stride > kMax31) return {};
  // Bi-level rows round up to whole bytes, so 10 pixels take 2.
  const uint64_t rowBytes = format == TAVISK_IMAGE_BITONAL ? (uint64_t{width} + 7) / 8
                                                           : uint64_t{width} * layout.bytesPerPixel;
  // Since a row has at least one byte, this also rules out a zero stride before the division
  // below.
  if (stride < rowBytes) return {};
  if (height - 1 > (std::numeric_limits<uint64_t>::max() - rowBytes) / stride) return {};
  // The last row needs no padding: 5 RGB pixels with stride 16 and 3 rows need 15 + 2 * 16 = 47
  // bytes, not 48.
  if (size < rowBytes + (height - 1) * stride) return {};

  QImage local;
  QImage& destination = target != nullptr ? *target : local;
  const QSize wanted(static_cast<int>(width), static_cast<int>(height));
  // A result still held from an earlier call shares the target's pixels, so the target is not
  // detached and gets a new buffer; the earlier picture stays unchanged.
  if (destination.size() != wanted || destination.format() != layout.format ||
      !destination.isDetached()) {
    destination = QImage(wanted, layout.format);
  }
  if (destination.isNull()) return {};
  if (format == TAVISK_IMAGE_BITONAL) destination.setColorTable({kOpaqueBlack, kOpaqueWhite});

  // Qt pads rows to 4 bytes: 4 RGB pixels give 12 on both sides and can go in one block, while 5
  // give 15 against 16 and go row by row. BGR needs its bytes swapped in any case.
  if (format != TAVISK_IMAGE_BGR && stride == rowBytes &&
      static_cast<uint64_t>(destination.bytesPerLine()) == rowBytes) {
    // Packed rows on both sides (camera frames): one copy of the whole block.
    std::memcpy(destination.bits(), view->data, rowBytes * height);
    return destination;
  }
  for (uint32_t y = 0; y < height; ++y) {
    const uint8_t* source = view->data + uint64_t{y} * stride;
    uchar* line = destination.scanLine(static_cast<int>(y));
    if (format == TAVISK_IMAGE_BGR) {
      for (uint32_t x = 0; x < width; ++x) {
        line[3 * x] = source[3 * x + 2];
        line[3 * x + 1] = source[3 * x + 1];
        line[3 * x + 2] = source[3 * x];
      }
    } else {
      std::memcpy(line, source, rowBytes);
    }
  }
  return destination;
}

QImage imageFromTaviskImage(tavisk_image* image, QImage::Format wanted) {
  // The caller's reference goes back on every way out, a throwing conversion included.
  const std::unique_ptr<tavisk_image, decltype(&tavisk_image_release)> reference(
      image, &tavisk_image_release);
  if (image == nullptr) return {};
  tavisk_image_view view{};
  if (tavisk_image_acquire_view(image, &view) != 0) return {};
  QImage result = imageFromTaviskView(&view);
  tavisk_image_release_view(&view);
  if (wanted != QImage::Format_Invalid && !result.isNull() && result.format() != wanted) {
    result = result.convertToFormat(wanted);
  }
  return result;
}
