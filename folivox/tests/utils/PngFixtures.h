/*
 * Builds PNG files on disk for tests and reads their chunk layout back. A fixture describes the
 * header, palette, texts and rows, and writeFixturePng turns it into the structures libpng needs,
 * then runs the calls that can fail inside writePngFrame. Files whose header contradicts their
 * data are put together byte by byte instead, since libpng would not write them. The writers
 * report failure by returning false.
 */
#pragma once

// PNG files of any header for the reader's tests, written straight through libpng, and a chunk
// lister for checking a file's layout.

#include <png.h>
#include <zlib.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <cstdio>
#include <utility>
#include <vector>

namespace folivox::testing {

// The defaults describe an 8 x 2 page of 8-bit grey, so a test sets only what it is about. Rows
// given by hand must number exactly the height and be long enough for the width, because libpng
// reads them without checking.
struct PngFixture {
  int width = 8;
  int height = 2;
  int bitDepth = 8;
  int colourType = PNG_COLOR_TYPE_GRAY;
  bool interlaced = false;
  std::vector<png_color> palette;
  bool transparency = false;
  std::vector<std::pair<QByteArray, QByteArray>> texts;  // tEXt chunks
  std::vector<QByteArray> rows;  // packed as libpng expects; zero rows of the right size if empty
};

// Plain frame: libpng's longjmp skips nothing here.
inline bool writePngFrame(png_structp png, png_infop info, FILE* file, const PngFixture& fixture,
                          std::vector<png_text>& texts, std::vector<png_bytep>& rowPointers) {
  // An error inside any libpng call below jumps back here and returns false. The caller then still
  // frees the libpng structures and closes the file.
  if (setjmp(png_jmpbuf(png))) return false;
  png_init_io(png, file);
  png_set_IHDR(png, info, fixture.width, fixture.height, fixture.bitDepth, fixture.colourType,
               fixture.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (!fixture.palette.empty()) {
    png_set_PLTE(png, info, fixture.palette.data(), int(fixture.palette.size()));
  }
  if (fixture.transparency) {
    png_color_16 colour{};
    png_byte alpha = 0;
    // A palette file stores one alpha value, which makes entry 0 fully transparent. Other types
    // store a colour, here zero, that is to be shown as transparent.
    if (fixture.colourType == PNG_COLOR_TYPE_PALETTE) {
      png_set_tRNS(png, info, &alpha, 1, nullptr);
    } else {
      png_set_tRNS(png, info, nullptr, 0, &colour);
    }
  }
  if (!texts.empty()) png_set_text(png, info, texts.data(), int(texts.size()));
  png_write_info(png, info);
  // Goes through the Adam7 passes itself for an interlaced file, so rows are given in full either
  // way.
  png_write_image(png, rowPointers.data());
  png_write_end(png, info);
  return true;
}

// The fixture is a copy because missing rows are filled in here, and because libpng wants writable
// pointers. Those pointers lead into the copy, so its rows must not change once they are
// collected.
inline bool writeFixturePng(const QString& path, PngFixture fixture) {
  const int channels = fixture.colourType == PNG_COLOR_TYPE_RGB          ? 3
                       : fixture.colourType == PNG_COLOR_TYPE_GRAY_ALPHA ? 2
                       : fixture.colourType == PNG_COLOR_TYPE_RGB_ALPHA  ? 4
                                                                         : 1;
  // Rounds up to whole bytes: 16 pixels of 1 bit take 2 bytes, and 8 RGB pixels of 8 bits take 24.
  const size_t rowBytes = (size_t(fixture.width) * channels * fixture.bitDepth + 7) / 8;
  if (fixture.rows.empty()) fixture.rows.assign(size_t(fixture.height), QByteArray(rowBytes, 0));
  std::vector<png_bytep> rowPointers;
  for (QByteArray& row : fixture.rows)
    rowPointers.push_back(reinterpret_cast<png_bytep>(row.data()));
  std::vector<png_text> texts;
  for (auto& [key, value] : fixture.texts) {
    png_text text{};
    text.compression = PNG_TEXT_COMPRESSION_NONE;
    text.key = key.data();
    text.text = value.data();
    text.text_length = size_t(value.size());
    texts.push_back(text);
  }
  FILE* file = std::fopen(QFile::encodeName(path).constData(), "wb");
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  const bool written = writePngFrame(png, info, file, fixture, texts, rowPointers);
  png_destroy_write_struct(&png, &info);
  // The file is closed before the result is looked at, so it is closed after a libpng error too,
  // and a failed flush counts as a failed write.
  return std::fclose(file) == 0 && written;
}

// A tiny PNG whose header declares any size over a few bytes of image data (a hostile file).
inline bool writeDeclaredPng(const QString& path, quint32 width, quint32 height, int bitDepth,
                             int colourType, const QByteArray& textKey = {}) {
  const auto chunk = [](const QByteArray& type, const QByteArray& data) {
    QByteArray bytes;
    // The length counts the data alone, while the checksum covers the type and the data. Both are
    // stored with the high byte first.
    for (int shift = 24; shift >= 0; shift -= 8) bytes.append(char(data.size() >> shift));
    const QByteArray typed = type + data;
    const uLong crc =
        crc32(0, reinterpret_cast<const Bytef*>(typed.constData()), uInt(typed.size()));
    bytes.append(typed);
    for (int shift = 24; shift >= 0; shift -= 8) bytes.append(char(crc >> shift));
    return bytes;
  };
  QByteArray header;
  for (const quint32 value : {width, height}) {
    for (int shift = 24; shift >= 0; shift -= 8) header.append(char(value >> shift));
  }
  // The three zero bytes choose the standard compression and filter methods and no interlacing,
  // which completes the 13 bytes of the header.
  header.append(char(bitDepth)).append(char(colourType)).append(3, '\0');
  QByteArray file("\x89PNG\r\n\x1a\n", 8);
  file += chunk("IHDR", header);
  if (!textKey.isEmpty()) file += chunk("tEXt", textKey + QByteArray(1, '\0') + "1");
  file += chunk("IDAT", qCompress(QByteArray(4096, '\0'), 9).mid(4));  // zlib, less Qt's length
  file += chunk("IEND", {});
  QFile out(path);
  return out.open(QIODevice::WriteOnly) && out.write(file) == file.size();
}

struct PngChunk {
  QByteArray type;
  quint32 length;
};

inline std::vector<PngChunk> listPngChunks(const QString& path) {
  QFile file(path);
  std::vector<PngChunk> chunks;
  if (!file.open(QIODevice::ReadOnly)) return chunks;
  const QByteArray bytes = file.readAll();
  // Starts behind the 8-byte signature and steps over 12 bytes of length, type and checksum plus
  // the data: a 13-byte IHDR at 8 leads to 33. A chunk cut short is still listed with its declared
  // length, and then the loop ends. Checksums are not verified.
  for (qsizetype at = 8; at + 12 <= bytes.size();) {
    const auto* p = reinterpret_cast<const uchar*>(bytes.constData() + at);
    const quint32 length = quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | p[3];
    chunks.push_back({bytes.mid(at + 4, 4), length});
    at += 12 + qsizetype(length);
  }
  return chunks;
}

}  // namespace folivox::testing
