#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "imaging/BinaryImage.h"
#include "imaging/Grayscale.h"

namespace imageproc::test {

// The call throws exactly this exception type with exactly this text.
template <typename Exception, typename Call>
void expectThrowWithText(Call call, const char* text) {
  try {
    call();
    ADD_FAILURE() << "expected \"" << text << "\"";
  } catch (const Exception& e) {
    EXPECT_STREQ(e.what(), text);
  }
}

// Random pixels, padding bits included, so no test depends on them being clean.
inline BinaryImage randomImage(int width, int height, unsigned seed) {
  BinaryImage image(width, height);
  std::mt19937 random(seed);
  uint32_t* words = image.data();
  for (int i = 0; i < height * image.wordsPerLine(); ++i) {
    words[i] = random();
  }
  return image;
}

// About one pixel in `oneIn` black (a power of two), padding bits random too: sparse enough
// that growing operations do not simply blacken everything.
inline BinaryImage sparseRandomImage(int width, int height, unsigned seed, int oneIn) {
  BinaryImage image(width, height);
  std::mt19937 random(seed);
  uint32_t* words = image.data();
  for (int i = 0; i < height * image.wordsPerLine(); ++i) {
    uint32_t word = ~uint32_t{0};
    for (int n = 1; n < oneIn; n *= 2) {
      word &= random();
    }
    words[i] = word;
  }
  return image;
}

// The image one pixel at a time, as a reference for the word-level code.
inline std::vector<int> pixels(const BinaryImage& image) {
  std::vector<int> result;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      result.push_back(image.getPixel(x, y));
    }
  }
  return result;
}

inline BinaryImage imageFromRows(const std::vector<std::string>& rows) {
  BinaryImage image(int(rows[0].size()), int(rows.size()), WHITE);
  for (int y = 0; y < int(rows.size()); ++y) {
    for (int x = 0; x < int(rows[y].size()); ++x) {
      if (rows[y][x] == 'X') {
        image.fill(QRect(x, y, 1, 1), BLACK);
      }
    }
  }
  return image;
}

inline std::vector<std::string> rowsOf(const BinaryImage& image) {
  std::vector<std::string> rows;
  for (int y = 0; y < image.height(); ++y) {
    std::string row;
    for (int x = 0; x < image.width(); ++x) {
      row += image.getPixel(x, y) == BLACK ? 'X' : '.';
    }
    rows.push_back(row);
  }
  return rows;
}

// An 8-bit grey image (grey palette) of random levels.
inline QImage randomGrayImage(int width, int height, unsigned seed) {
  QImage image(width, height, QImage::Format_Indexed8);
  QVector<QRgb> palette(256);
  for (int i = 0; i < 256; ++i) {
    palette[i] = qRgb(i, i, i);
  }
  image.setColorTable(palette);
  std::mt19937 random(seed);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      image.scanLine(y)[x] = uint8_t(random());
    }
  }
  return image;
}

// The levels of an 8-bit image, row by row.
inline std::vector<int> levels(const QImage& image) {
  std::vector<int> result;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      result.push_back(image.constScanLine(y)[x]);
    }
  }
  return result;
}

// An 8-bit grey image (grey palette) of one level.
inline QImage grayIndexed(int width, int height, int level) {
  QImage image(width, height, QImage::Format_Indexed8);
  image.setColorTable(grayPalette());
  image.fill(level);
  return image;
}

}  // namespace imageproc::test
