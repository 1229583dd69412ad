// White pages with codes drawn by the barcode library's own writer, for the tests that read them.
#pragma once

#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

#include <QImage>
#include <QPainter>
#include <string>
#include <type_traits>

namespace folivox::testing {

// A code drawn black on white into `page` at (x, y); wide texts are encoded as UTF-8.
template <typename Text>
void drawCode(QImage& page, ZXing::BarcodeFormat format, const Text& text, int x, int y, int width,
              int height) {
  ZXing::MultiFormatWriter writer(format);
  writer.setMargin(0);
  if constexpr (std::is_same_v<Text, std::wstring>) writer.setEncoding(ZXing::CharacterSet::UTF8);
  const ZXing::BitMatrix bits = writer.encode(text, width, height);
  QPainter painter(&page);
  for (int row = 0; row < bits.height(); ++row)
    for (int column = 0; column < bits.width(); ++column)
      if (bits.get(column, row)) painter.fillRect(x + column, y + row, 1, 1, Qt::black);
}

inline QImage whitePage(int width, int height) {
  QImage page(width, height, QImage::Format_RGB32);
  page.fill(Qt::white);
  return page;
}

// A QR code printed large on a sheet lying on a desk lit from one side, as a camera sees it:
// dark grey ink on light paper over a desk that grades from dim to bright. Its modules are wide
// enough for a black-and-white effect to hollow them.
inline QImage qrCodeOnADesk(const std::string& text) {
  QImage photo(1280, 960, QImage::Format_RGB32);
  for (int y = 0; y < photo.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(photo.scanLine(y));
    for (int x = 0; x < photo.width(); ++x) {
      const int level = 150 + 50 * x / photo.width() + 20 * y / photo.height();
      row[x] = qRgb(level, level, level);
    }
  }
  QImage sheet(456, 456, QImage::Format_RGB32);
  sheet.fill(QColor(225, 225, 225));
  drawCode(sheet, ZXing::BarcodeFormat::QRCode, text, 60, 60, 336, 336);
  QPainter painter(&photo);
  painter.drawImage(412, 252, sheet);
  painter.end();
  // The ink is no deeper than a printer's black under a lamp.
  for (int y = 252; y < 252 + 456; ++y) {
    auto* row = reinterpret_cast<QRgb*>(photo.scanLine(y));
    for (int x = 412; x < 412 + 456; ++x)
      if (qGray(row[x]) == 0) row[x] = qRgb(40, 40, 40);
  }
  return photo;
}

}  // namespace folivox::testing
