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

}  // namespace folivox::testing
