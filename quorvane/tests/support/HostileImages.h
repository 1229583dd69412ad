#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QDataStream>
#include <QImage>
#include <QtEndian>

// Small files whose headers ask a decoder for far more than they hold, as an attacker writes
// them: each is a few dozen bytes.
namespace hostile {

inline QByteArray encoded(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return bytes;
}

inline QImage greyImage(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::gray);
  return image;
}

// A whole JPEG of 6 x 4 pixels whose frame header declares the given size.
inline QByteArray jpegDeclaring(int width, int height) {
  QByteArray bytes = encoded(greyImage(6, 4), "JPG");
  const int frame = bytes.indexOf(QByteArray("\xff\xc0", 2));
  qToBigEndian<quint16>(quint16(height), bytes.data() + frame + 5);
  qToBigEndian<quint16>(quint16(width), bytes.data() + frame + 7);
  return bytes;
}

// A JPEG of `width` x `height` cut after `fraction` of its bytes.
inline QByteArray truncatedJpeg(int width, int height, double fraction) {
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) image.setPixel(x, y, qRgb(x * 7 % 256, y * 5 % 256, 90));
  }
  const QByteArray bytes = encoded(image, "JPG");
  return bytes.left(int(bytes.size() * fraction));
}

// A bitmap header of 16000 x 16000 pixels (under the pixel limit) with no pixel data, in 24-bit
// rows or as an RLE8 stream that ends at once.
inline QByteArray bmpDeclaring16000(bool rle) {
  const quint32 headerBytes = 14 + 40 + (rle ? 8 : 0);
  const quint32 dataBytes = rle ? 2 : 43;
  QByteArray bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  out.setByteOrder(QDataStream::LittleEndian);
  out << quint8('B') << quint8('M') << headerBytes + dataBytes << quint32(0) << headerBytes;
  out << quint32(40) << qint32(16000) << qint32(16000) << quint16(1) << quint16(rle ? 8 : 24)
      << quint32(rle ? 1 : 0) << quint32(0) << qint32(2835) << qint32(2835) << quint32(rle ? 2 : 0)
      << quint32(0);
  if (rle) {
    // Black and white, then the end-of-bitmap escape.
    out << quint32(0) << quint32(0x00ffffff) << quint8(0) << quint8(1);
  } else {
    bytes.append(int(dataBytes), '\0');
  }
  return bytes;
}

// A GIF of `frames` frames of 1 x 1 pixel on a logical screen of the given size, which Qt's
// reader reports as 1 x 1 but fills whole for every frame.
inline QByteArray gifOnScreen(int width, int height, int frames) {
  QByteArray bytes("GIF89a");
  char screen[7] = {};
  qToLittleEndian<quint16>(quint16(width), screen);
  qToLittleEndian<quint16>(quint16(height), screen + 2);
  screen[4] = char(0x80);  // a global colour table of two entries
  bytes.append(screen, 7);
  bytes.append("\0\0\0\xff\xff\xff", 6);
  for (int i = 0; i < frames; ++i) {
    bytes.append(",\0\0\0\0\x01\0\x01\0\0", 10);
    bytes.append("\x02\x02\x44\x01\0", 5);
  }
  bytes.append(';');
  return bytes;
}

}  // namespace hostile
